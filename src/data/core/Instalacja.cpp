/*
 * Keeps the installation's paths, its connection strings and the two program-wide connections.
 * ZbudujPolaczenia has to run once opcje().SciezkaBazowa is set and before OtworzBazeTerminale or
 * OtworzBazeKlucze, which take their strings from stanInstalacji(). The program folder, the
 * password and both connections are function-local statics shared by all callers;
 * ResetujStanInstalacji restores the first two and closes the connections.
 */
#include "core/Instalacja.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/WykonajSQL.h"
#include "db/ConnectionString.h"
#include "db/DbError.h"
#include "files/WinPath.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"

#include <QCoreApplication>

using platform::db::Connection;
using platform::db::DbError;

namespace {

// The database password of the installation. The databases supplied with an
// installation carry it, so it is a setting of the installation, kept here
// and nowhere else; it is never shown, logged or written anywhere.
const QString kHasloBazyInstalacji = QStringLiteral("kav#Konfig");

const QString kCzescDostawcy = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=false");
// This part and the next begin with the semicolon that ends the part before them, so they are
// joined as they stand.
const QString kCzescHasla = QStringLiteral(";Jet OLEDB:Database Password=");
const QString kCzescZrodla = QStringLiteral(";Data Source=");

QString& folderProgramuUstawiony()
{
    static QString folder;
    return folder;
}

QString& hasloBazy()
{
    static QString haslo = kHasloBazyInstalacji;
    return haslo;
}

}  // namespace

QString FolderProgramu()
{
    if (!folderProgramuUstawiony().isEmpty())
        return folderProgramuUstawiony();
    return QCoreApplication::applicationDirPath();
}

void UstawFolderProgramu(const QString& folder)
{
    folderProgramuUstawiony() = folder;
}

QString SciezkaWBazie(const QString& relative)
{
    return platform::files::underBase(opcje().SciezkaBazowa, relative);
}

// Affects only strings built afterwards: those already in stanInstalacji() keep the former
// password until ZbudujPolaczenia runs again.
void UstawHasloBazy(const QString& haslo)
{
    hasloBazy() = haslo;
}

QString PolaczenieDoBazy(const QString& sciezka)
{
    // Quoted when it must be, so that the path read back is exactly this one.
    return kCzescDostawcy + kCzescHasla + hasloBazy() + kCzescZrodla
           + platform::db::connectionstring::quotedValue(sciezka);
}

void ZbudujPolaczenia()
{
    StanInstalacji& stan = stanInstalacji();
    stan.FolderZdjec = SciezkaWBazie(QStringLiteral("\\zdjecia"));
    stan.FolderNotatek = SciezkaWBazie(QStringLiteral("\\notatki\\"));
    stan.SciezkaTerminale = SciezkaWBazie(QStringLiteral("\\bazy\\terminale.mdb"));
    stan.SciezkaZdarzenia = SciezkaWBazie(QStringLiteral("\\bazy\\zdarzenia.mdb"));
    stan.HasloBazy = kCzescHasla + hasloBazy();

    // Uses a path stored above, as PolaczenieTerminale does below, so the path fields must be
    // filled first.
    stan.PolaczenieZdarzenia = PolaczenieDoBazy(stan.SciezkaZdarzenia);
    stan.PolaczenieKonfig = PolaczenieDoBazy(SciezkaWBazie(QStringLiteral("\\bazy\\konfig.mdb")));
    stan.PolaczenieKlucze = PolaczenieDoBazy(SciezkaWBazie(QStringLiteral("\\Monitor\\klucze.mdb")));
    stan.PolaczenieTerminale = PolaczenieDoBazy(stan.SciezkaTerminale);
    stan.PolaczenieMonitora = PolaczenieDoBazy(SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb")));
    stan.PolaczenieTerminaleKopia = stan.PolaczenieTerminale;
}

Connection& BazaTerminale()
{
    static Connection polaczenie;
    return polaczenie;
}

Connection& BazaKlucze()
{
    static Connection polaczenie;
    return polaczenie;
}

void ZamknijPolaczeniaProgramu()
{
    BazaTerminale().close();
    BazaKlucze().close();
    ZamknijPolaczeniaWykonawcow();
}

bool OtworzBazeTerminale()
{
    try {
        // Closing first lets the same call reopen the connection after ZwolnijBazeTerminale. Only
        // a DbError becomes false; another exception would reach the caller.
        BazaTerminale().close();
        BazaTerminale().open(stanInstalacji().PolaczenieTerminale);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void ZwolnijBazeTerminale()
{
    // BazaKlucze stays open, unlike in ZamknijPolaczeniaProgramu, since it belongs to another
    // database file.
    BazaTerminale().close();
    ZamknijPolaczeniaWykonawcow();
}

void OtworzBazeKlucze()
{
    Connection& klucze = BazaKlucze();
    try {
        klucze.close();
        // Set between close and open, so that it is already in place when the connection opens.
        klucze.setReadUncommitted(true);
        klucze.open(stanInstalacji().PolaczenieKlucze);
        // Runs at each opening, and a DbError from it ends in the same handler as a failed open,
        // so the caller can't tell the two apart.
        WykonajZmianeSchematu(klucze, QStringLiteral("ALTER TABLE klucze ALTER Nazwa CHAR(20)"));
    } catch (const DbError&) {
        // The mailbox accessor opens the connection again before each row access.
    }
}

std::unique_ptr<Connection> OtworzPolaczenie(const QString& polaczenie, int limitCzasuSekund)
{
    auto baza = std::make_unique<Connection>();
    baza->setReadUncommitted(true);
    baza->setCommandTimeout(limitCzasuSekund);
    // When this throws, the unique_ptr frees the connection and the caller gets the exception, so
    // a returned pointer is never null.
    baza->open(polaczenie);
    return baza;
}

void ResetujStanInstalacji()
{
    ZamknijPolaczeniaProgramu();
    // The Connection object outlives its closing, so the setting made by OtworzBazeKlucze has to
    // be taken back separately.
    BazaKlucze().setReadUncommitted(false);
    UstawFolderProgramu({});
    UstawHasloBazy(kHasloBazyInstalacji);
}
