// The backup of the configuration database and the restore of a chosen
// backup, on a test installation: the names, the folder, what is shown and
// journalled, two backups in one minute, files that are refused, and copies
// that fail.

#include "core/DataJezyka.h"
#include "core/Instalacja.h"
#include "core/KopiaKonfiguracji.h"
#include "db/Connection.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/TestInstallation.h"
#include "support/UszkodzonaBaza.h"
#include "tables/Terminale.h"
#include "time/Clock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <memory>

using platform::db::Connection;
using platform::ui::MsgIcon;

namespace {

const QDateTime Teraz{QDate(2024, 3, 14), QTime(10, 0, 0)};

class KopiaKonfiguracjiTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::time::setFixedTime(Teraz);
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        dodajUrzadzenie(installation->path("\\bazy\\terminale.mdb"), "0012", "Magazyn");
    }

    QString kopie(const QString& plik = {}) const { return installation->path("\\KopieBaz") + u'/' + plik; }
    QString terminale() const { return stanInstalacji().SciezkaTerminale; }

    static void dodajUrzadzenie(const QString& baza, const QString& numer, const QString& nazwa)
    {
        Connection(PolaczenieDoBazy(baza))
            .execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa) VALUES (?, ?)"), {numer, nazwa});
    }

    // The device numbers a database file holds, in order.
    static QStringList urzadzenia(const QString& baza)
    {
        Connection polaczenie(PolaczenieDoBazy(baza));
        QStringList numery;
        for (int i = 0;; ++i) {
            const QVariant numer =
                polaczenie.scalar(QStringLiteral("SELECT Numer FROM Terminale ORDER BY Numer LIMIT 1 OFFSET ?"), {i});
            if (!numer.isValid())
                return numery;
            numery << numer.toString();
        }
    }

    // The device's name as the program connection reads it.
    static QString nazwa(const QString& numer)
    {
        const std::optional<Urzadzenie> u = CzytajUrzadzenie(numer);
        return u ? u->Nazwa.trimmed() : QString();
    }

    int wpisyKopii() const
    {
        return installation->zdarzenia()
            ->scalar(QStringLiteral("SELECT count(*) FROM Dane WHERE KodZd = 519 AND IdTerm = '    ' AND "
                                    "Opis = 'Kopia konfiguracji' AND IdOsoby = 17"))
            .toInt();
    }

    // A backup as the program makes them: the database as it is now.
    QString kopiaTeraz(const QString& nazwa) const
    {
        QDir().mkpath(kopie());
        Connection::copyDatabase(terminale(), kopie(nazwa));
        return kopie(nazwa);
    }

    static QByteArray zawartosc(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString komunikatKopii(const QString& plik) const
    {
        return QStringLiteral("Kopia konfiguracji ") + plik + QStringLiteral("\rzostala wykonana.");
    }

    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(KopiaKonfiguracjiTest, NamesFollowTheClockAndATakenNameGetsACounter)
{
    struct Przypadek {
        QDateTime czas;
        const char* nazwa;
    };
    const Przypadek przypadki[] = {
        {{QDate(2024, 3, 7), QTime(9, 5)}, "Konfig2403070905.mdb"},
        {{QDate(2024, 3, 14), QTime(14, 30, 59)}, "Konfig2403141430.mdb"},
        {{QDate(2024, 12, 31), QTime(23, 59)}, "Konfig2412312359.mdb"},
        {{QDate(2000, 1, 1), QTime(0, 0)}, "Konfig0001010000.mdb"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(NazwaKopiiKonfiguracji(p.czas), kopie(QString::fromLatin1(p.nazwa)));
    }

    QDir().mkpath(kopie());
    for (const char* zajeta : {"Konfig2403141000.mdb", "Konfig2403141000_2.mdb"}) {
        QFile f(kopie(QString::fromLatin1(zajeta)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(NazwaKopiiKonfiguracji(Teraz), kopie("Konfig2403141000_3.mdb"));
}

TEST_F(KopiaKonfiguracjiTest, ABackupGoesIntoAFolderMadeWhenMissingAndIsJournalled)
{
    ASSERT_FALSE(QFileInfo::exists(kopie()));

    const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(std::nullopt);

    const QString plik = kopie("Konfig2403141000.mdb");
    EXPECT_EQ(wynik.plikKopii, plik);
    EXPECT_FALSE(wynik.przywrocono);
    ASSERT_EQ(wynik.wiadomosci.size(), 1u);
    EXPECT_EQ(wynik.wiadomosci[0].tekst, komunikatKopii(plik));
    EXPECT_EQ(wynik.wiadomosci[0].ikona, MsgIcon::None);
    EXPECT_EQ(urzadzenia(plik), QStringList{"0012"});
    EXPECT_EQ(wpisyKopii(), 1);
    // The program connection is back, on the same database.
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_EQ(nazwa("0012"), QStringLiteral("Magazyn"));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(KopiaKonfiguracjiTest, TwoBackupsInOneMinuteKeepBoth)
{
    const WynikKopiiKonfiguracji pierwsza = KopiujBazeKonfiguracji(std::nullopt);
    dodajUrzadzenie(terminale(), "0020", "Brama");
    const WynikKopiiKonfiguracji druga = KopiujBazeKonfiguracji(std::nullopt);

    EXPECT_EQ(pierwsza.plikKopii, kopie("Konfig2403141000.mdb"));
    EXPECT_EQ(druga.plikKopii, kopie("Konfig2403141000_2.mdb"));
    EXPECT_EQ(urzadzenia(pierwsza.plikKopii), QStringList{"0012"});
    EXPECT_EQ(urzadzenia(druga.plikKopii), QStringList({"0012", "0020"}));
    ASSERT_EQ(druga.wiadomosci.size(), 1u);
    EXPECT_EQ(druga.wiadomosci[0].tekst, komunikatKopii(druga.plikKopii));
    EXPECT_EQ(wpisyKopii(), 2);
}

TEST_F(KopiaKonfiguracjiTest, AFailedBackupIsShownNotJournalledAndRestoresNothing)
{
    const QString doPrzywrocenia = installation->path("\\starsza.mdb");
    Connection::copyDatabase(terminale(), doPrzywrocenia);
    dodajUrzadzenie(doPrzywrocenia, "0099", "Stara");
    // A file where the folder should be: the folder can't be made.
    QFile zawalidroga(kopie().chopped(1));
    ASSERT_TRUE(zawalidroga.open(QIODevice::WriteOnly));
    zawalidroga.close();

    const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(doPrzywrocenia);

    EXPECT_TRUE(wynik.plikKopii.isEmpty());
    EXPECT_FALSE(wynik.przywrocono);
    ASSERT_EQ(wynik.wiadomosci.size(), 1u);
    EXPECT_EQ(wynik.wiadomosci[0].ikona, MsgIcon::Critical);
    EXPECT_FALSE(wynik.wiadomosci[0].tekst.trimmed().isEmpty());
    EXPECT_EQ(wpisyKopii(), 0);
    EXPECT_EQ(urzadzenia(terminale()), QStringList{"0012"});
    EXPECT_TRUE(BazaTerminale().isOpen());
}

// The message of a backup that can't be made says the system's reason in
// the interface language, as the rest of the program's messages: the backup
// folder is a file.
TEST_F(KopiaKonfiguracjiTest, AFailedBackupSaysWhyInTheInterfaceLanguage)
{
    QFile zawalidroga(kopie().chopped(1));
    ASSERT_TRUE(zawalidroga.open(QIODevice::WriteOnly));
    zawalidroga.close();
    const std::pair<int, const char*> jezyki[] = {
        {1000, "Nie jest katalogiem"}, {3000, "Ist kein Verzeichnis"}, {2000, "Not a directory"}};
    for (const auto& [bazaJezyka, powod] : jezyki) {
        SCOPED_TRACE(bazaJezyka);
        opcje().BazaJezyka = bazaJezyka;
        UstawJezykInterfejsu();

        const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(std::nullopt);

        ASSERT_EQ(wynik.wiadomosci.size(), 1u);
        EXPECT_EQ(wynik.wiadomosci[0].ikona, MsgIcon::Critical);
        EXPECT_TRUE(wynik.wiadomosci[0].tekst.contains(QString::fromUtf8(powod)))
            << wynik.wiadomosci[0].tekst.toStdString();
    }
}

TEST_F(KopiaKonfiguracjiTest, ARestoreWritesTheChosenBackupIntoTheSameFileAfterAFreshBackup)
{
    const QString starsza = kopiaTeraz("Konfig2401010800.mdb");
    dodajUrzadzenie(starsza, "0001", "Z kopii");
    dodajUrzadzenie(terminale(), "0020", "Brama");
    // A second name of the database file: whatever is written into the file
    // itself shows through it; a file put in its place would not.
    const QString dowiazanie = installation->path("\\bazy\\dowiazanie.mdb");
    std::filesystem::create_hard_link(terminale().toStdString(), dowiazanie.toStdString());
    const QByteArray wybrana = zawartosc(starsza);

    const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(starsza);

    EXPECT_TRUE(wynik.przywrocono);
    ASSERT_EQ(wynik.wiadomosci.size(), 2u);
    EXPECT_EQ(wynik.wiadomosci[0].tekst, komunikatKopii(wynik.plikKopii));
    EXPECT_EQ(wynik.wiadomosci[1].tekst, QStringLiteral("Pobrano dane z ") + starsza);
    EXPECT_EQ(wynik.wiadomosci[1].ikona, MsgIcon::None);
    // The fresh backup holds the database as it was before.
    EXPECT_EQ(urzadzenia(wynik.plikKopii), QStringList({"0012", "0020"}));
    EXPECT_EQ(urzadzenia(terminale()), QStringList({"0001", "0012"}));
    EXPECT_EQ(urzadzenia(dowiazanie), QStringList({"0001", "0012"}));
    EXPECT_EQ(zawartosc(starsza), wybrana) << "the chosen backup is only read";
    // The program connection reads the restored data.
    EXPECT_EQ(nazwa("0001"), QStringLiteral("Z kopii"));
    EXPECT_FALSE(CzytajUrzadzenie(QStringLiteral("0020")).has_value());
    EXPECT_EQ(wpisyKopii(), 1);
}

TEST_F(KopiaKonfiguracjiTest, AFileThatIsNoConfigurationDatabaseIsRefused)
{
    struct Przypadek {
        const char* opis;
        QString plik;
        std::function<void(const QString&)> utworz;  // what is made under that name; nothing when empty
    };
    const Przypadek przypadki[] = {
        {"a text file", installation->path("\\notatki\\Konfig.txt"),
         [](const QString& plik) {
             QFile f(plik);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("0012 to nie jest baza\r\n");
         }},
        {"a database without Terminale", installation->path("\\KopieBaz\\Konfig2401010800.mdb"),
         [this](const QString& plik) {
             QDir().mkpath(kopie());
             Connection::createDatabase(plik);
             Connection(PolaczenieDoBazy(plik)).execute(QStringLiteral("CREATE TABLE Dane (KodZd INTEGER)"));
         }},
        {"no such file", installation->path("\\KopieBaz\\Konfig9999.mdb"), {}},
        // Each holds a table Terminale.
        {"the monitor database", installation->path("\\Monitor\\BazaMonitora.mdb"), {}},
        {"the mailbox template", installation->path("\\bazy\\konfig.mdb"), {}},
        {"a backup with a damaged page", installation->path("\\KopieBaz\\Konfig2401010900.mdb"),
         [this](const QString& plik) {
             kopiaTeraz(QFileInfo(plik).fileName());
             kavtest::uszkodzTabele(plik, QStringLiteral("Osoby"));
             ASSERT_EQ(urzadzenia(plik), QStringList{"0012"}) << "Terminale reads";
         }},
        // Every page sound, but a person is not found by its ID: a new
        // person would be given the same ID.
        {"a backup whose index of person IDs misses a row", installation->path("\\KopieBaz\\Konfig2401011000.mdb"),
         [this](const QString& plik) {
             kopiaTeraz(QFileInfo(plik).fileName());
             {
                 Connection kopia(PolaczenieDoBazy(plik));
                 kopia.execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (5, 'Nowak', TRUE), "
                                              "(6, 'Kowal', TRUE)"));
             }
             kavtest::usunZIndeksu(plik, QStringLiteral("kav_osoby_id"), QStringLiteral("IdOsoby = 5"));
             Connection kopia(PolaczenieDoBazy(plik));
             ASSERT_EQ(kopia.scalar(QStringLiteral("SELECT count(*) FROM Osoby WHERE IdOsoby = 5")).toInt(), 0);
             ASSERT_EQ(kopia.scalar(QStringLiteral("SELECT count(*) FROM Osoby NOT INDEXED WHERE IdOsoby = 5")).toInt(), 1);
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        if (p.utworz)
            p.utworz(p.plik);
        const QByteArray przed = zawartosc(p.plik);
        const QByteArray bazaPrzed = zawartosc(terminale());

        const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(p.plik);

        EXPECT_FALSE(wynik.plikKopii.isEmpty()) << "the backup is made all the same";
        EXPECT_FALSE(wynik.przywrocono);
        ASSERT_EQ(wynik.wiadomosci.size(), 2u);
        EXPECT_EQ(wynik.wiadomosci[1].tekst, QStringLiteral("To nie jest właściwy plik.\r") + p.plik);
        EXPECT_EQ(wynik.wiadomosci[1].ikona, MsgIcon::Critical);
        EXPECT_EQ(zawartosc(terminale()), bazaPrzed);
        EXPECT_EQ(zawartosc(p.plik), przed);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(p.plik).path() + u'/' + QFileInfo(p.plik).completeBaseName() +
                                       QStringLiteral(".ldb")));
        EXPECT_TRUE(BazaTerminale().isOpen());
        EXPECT_EQ(nazwa("0012"), QStringLiteral("Magazyn"));
    }
}

// The database's header: whether the engine opens it in WAL mode.
bool WTrybieWal(const QByteArray& plik)
{
    return plik.size() > 18 && plik.at(18) == 2;
}

// A restore leaves the configuration database in its own journal mode,
// whatever the backup's: a backup kept in WAL mode, with a device still in
// its journal beside it, is read as the engine would read it (the device
// restored); a database in WAL mode stays in it. Nothing is made beside the
// chosen backup, and nothing there changes.
TEST_F(KopiaKonfiguracjiTest, ARestoreKeepsTheDatabasesJournalModeAndMakesNothingBesideTheBackup)
{
    const struct {
        const char* opis;
        bool bazaWWal;
        bool kopiaWWal;
    } przypadki[] = {
        {"a backup in WAL mode", false, true},
        {"a database in WAL mode", true, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString wybrana = kopie("Konfig2401010800.mdb");
        const QString zrodlo = kopiaTeraz(QStringLiteral("zrodlo.mdb"));
        Connection kopia(PolaczenieDoBazy(zrodlo));
        if (p.kopiaWWal) {
            ASSERT_EQ(kopia.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
            kopia.execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        }
        kopia.execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa) VALUES ('0001', 'Z kopii')"));
        // The backup as a copy of the files while its database is open: in
        // WAL mode the device is only in the journal beside it.
        for (const QString& obok : {QString(), QStringLiteral("-wal")}) {
            if (QFileInfo::exists(zrodlo + obok)) {
                ASSERT_TRUE(QFile::copy(zrodlo + obok, wybrana + obok));
            }
        }
        kopia.close();
        QFile::remove(zrodlo);
        ASSERT_EQ(QFileInfo::exists(wybrana + QStringLiteral("-wal")), p.kopiaWWal);
        ASSERT_EQ(WTrybieWal(zawartosc(wybrana)), p.kopiaWWal);
        if (p.bazaWWal) {
            ASSERT_EQ(installation->terminale()->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
                      QStringLiteral("wal"));
        }
        const QStringList obokPrzed = QDir(kopie()).entryList(QDir::Files);
        const QByteArray wybranaPrzed = zawartosc(wybrana);
        const QByteArray dziennikPrzed = zawartosc(wybrana + QStringLiteral("-wal"));

        const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(wybrana);

        EXPECT_TRUE(wynik.przywrocono);
        EXPECT_EQ(nazwa("0001"), QStringLiteral("Z kopii"));
        EXPECT_EQ(WTrybieWal(zawartosc(terminale())), p.bazaWWal);
        EXPECT_EQ(QDir(kopie()).entryList(QDir::Files), obokPrzed + QStringList{QFileInfo(wynik.plikKopii).fileName()});
        EXPECT_EQ(zawartosc(wybrana), wybranaPrzed);
        EXPECT_EQ(zawartosc(wybrana + QStringLiteral("-wal")), dziennikPrzed);

        TearDown();
        SetUp();
    }
}

// A configuration database whose pages are twice the size of the
// configuration database's: the layer's copy can't write it into a database
// kept in WAL mode.
void BazaZInnymRozmiaremStron(const QString& plik)
{
    sqlite3* baza = nullptr;
    ASSERT_EQ(sqlite3_open(plik.toUtf8().constData(), &baza), SQLITE_OK);
    const int rc = sqlite3_exec(baza,
                                "PRAGMA page_size = 8192; CREATE TABLE Terminale (Numer CHAR(4), Nazwa CHAR(20)); "
                                "CREATE TABLE Osoby (IdOsoby LONG); CREATE TABLE OsobyWTerminalu (IdOsoby LONG); "
                                "CREATE TABLE Harmonogram (IdOsoby LONG); "
                                "INSERT INTO Terminale VALUES ('0001', 'Z kopii');",
                                nullptr, nullptr, nullptr);
    sqlite3_close(baza);
    ASSERT_EQ(rc, SQLITE_OK);
}

TEST_F(KopiaKonfiguracjiTest, AFailedRestoreIsShownAndTheDatabaseStaysAsItWas)
{
    const QString wybrana = installation->path("\\KopieBaz\\Konfig2401010800.mdb");
    QDir().mkpath(kopie());
    BazaZInnymRozmiaremStron(wybrana);
    ASSERT_EQ(installation->terminale()->scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
              QStringLiteral("wal"));

    const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(wybrana);

    EXPECT_FALSE(wynik.przywrocono);
    EXPECT_FALSE(wynik.plikKopii.isEmpty());
    ASSERT_EQ(wynik.wiadomosci.size(), 2u);
    EXPECT_EQ(wynik.wiadomosci[1].ikona, MsgIcon::Critical);
    EXPECT_FALSE(wynik.wiadomosci[1].tekst.trimmed().isEmpty());
    EXPECT_FALSE(wynik.wiadomosci[1].tekst.startsWith(QStringLiteral("Pobrano")));
    EXPECT_EQ(urzadzenia(terminale()), QStringList{"0012"});
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_EQ(nazwa("0012"), QStringLiteral("Magazyn"));
    EXPECT_EQ(wpisyKopii(), 1) << "the backup itself was made";
}

}  // namespace
