#include "core/NowaInstalacja.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlText.h"
#include "files/SharedAccess.h"
#include "files/WinPath.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

using platform::db::Connection;
using platform::db::DbError;

namespace {

// The databases an installation is supplied with, by the schema each is made
// from. The empty template holds the event table as the event database does.
struct BazaInstalacji {
    const char* plik;
    const char* schemat;
};
constexpr BazaInstalacji kBazy[] = {
    {"terminale.mdb", "terminale"},
    {"zdarzenia.mdb", "zdarzenia"},
    {"konfig.mdb", "konfig"},
    {"pusta.mdb", "zdarzenia"},
};

// The first operator: the first person ID, every rights bit.
constexpr int kIdPierwszegoOperatora = 1;
const QString kNazwaPierwszegoOperatora = QStringLiteral("Administrator");
const QString kWszystkieUprawnienia = QStringLiteral("255");

// The statements of a schema file: each ends with ';' at the end of a line.
QStringList poleceniaSchematu(const QString& tekst)
{
    static const QRegularExpression koniec(QStringLiteral(";[ \\t]*\\r?(\\n|$)"));
    QStringList polecenia;
    for (const QString& czesc : platform::db::sqltext::withoutComments(tekst).split(koniec)) {
        if (!platform::db::sqltext::firstKeyword(czesc).isEmpty())
            polecenia.append(czesc.trimmed());
    }
    return polecenia;
}

QString wczytajSchemat(const QString& schemat)
{
    QFile plik(QStringLiteral(":/schema/%1.sql").arg(schemat));
    if (!plik.open(QIODevice::ReadOnly))
        throw BladNowejInstalacji(QStringLiteral("No schema '%1'.").arg(schemat));
    return QString::fromUtf8(plik.readAll());
}

// A PIN of four digits drawn from the system's random source.
QString losowyPin()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(10000), 4, 10, QLatin1Char('0'));
}

// The first operator in the configuration database; returns the login entry.
QString dodajPierwszegoOperatora(const QString& sciezkaTerminale)
{
    const QString wpis = QStringLiteral("%1").arg(kIdPierwszegoOperatora, 5, 10, QLatin1Char('0')) + losowyPin();
    Connection baza(PolaczenieDoBazy(sciezkaTerminale));
    baza.execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Pin, Nowy, Aktywny, DostepDoProgramu, "
                                "Uprawnienia) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {kIdPierwszegoOperatora, kNazwaPierwszegoOperatora, wpis, true, true, true, kWszystkieUprawnienia});
    return wpis;
}

// Removes the files this call made when a later step fails, so that the
// folder can be tried again.
class SprzatanieNieudanej {
public:
    void dodaj(const QString& sciezka) { pliki_.append(sciezka); }
    void zatwierdz() { pliki_.clear(); }
    ~SprzatanieNieudanej()
    {
        for (const QString& plik : pliki_)
            QFile::remove(plik);
    }

private:
    QStringList pliki_;
};

}  // namespace

void UtworzBazeZeSchematu(const QString& sciezka, const QString& schemat)
{
    const QStringList polecenia = poleceniaSchematu(wczytajSchemat(schemat));
    try {
        Connection::createDatabase(sciezka);
        platform::files::shareWithGroup(sciezka);
        Connection baza(PolaczenieDoBazy(sciezka));
        baza.beginTrans();
        for (const QString& polecenie : polecenia)
            baza.execute(polecenie);
        baza.commitTrans();
    } catch (const DbError& blad) {
        throw BladNowejInstalacji(QStringLiteral("%1: %2").arg(sciezka, blad.description()));
    }
}

QString UtworzNowaInstalacje(const QString& folder)
{
    const QString bazy = platform::files::underBase(folder, QStringLiteral("\\bazy"));
    const auto sciezka = [&bazy](const char* plik) { return bazy + u'/' + QLatin1String(plik); };
    if (QFileInfo::exists(sciezka("terminale.mdb")))
        throw BladNowejInstalacji(QStringLiteral("%1 exists already.").arg(sciezka("terminale.mdb")));
    // The installation is shared by the operators' group and the reader
    // program only: every folder made here is 02770, of its parent's group.
    if (!platform::files::makeSharedFolder(bazy))
        throw BladNowejInstalacji(QStringLiteral("Can't create the folder %1.").arg(bazy));
    platform::files::shareWithGroup(bazy);

    SprzatanieNieudanej sprzatanie;
    for (const BazaInstalacji& b : kBazy) {
        if (QFileInfo::exists(sciezka(b.plik)))
            throw BladNowejInstalacji(QStringLiteral("%1 exists already.").arg(sciezka(b.plik)));
        sprzatanie.dodaj(sciezka(b.plik));
        UtworzBazeZeSchematu(sciezka(b.plik), QLatin1String(b.schemat));
    }
    // The mailbox is made from konfig.mdb at the first start; until then
    // its part of the upgrade finds no database and does nothing.
    AktualizujStrukturyBaz(PolaczenieDoBazy(sciezka("terminale.mdb")),
                           PolaczenieDoBazy(platform::files::underBase(folder, QStringLiteral("\\Monitor\\klucze.mdb"))),
                           PolaczenieDoBazy(sciezka("zdarzenia.mdb")));
    QString wpis;
    try {
        wpis = dodajPierwszegoOperatora(sciezka("terminale.mdb"));
    } catch (const DbError& blad) {
        throw BladNowejInstalacji(QStringLiteral("%1: %2").arg(sciezka("terminale.mdb"), blad.description()));
    }
    sprzatanie.zatwierdz();
    return wpis;
}
