// The start-up from a supplied installation folder to the PIN login: the
// options file, the language wait, the search for the configuration
// database, the folders and databases it creates, and how it ends.
#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "core/SprawdzenieBaz.h"
#include "core/ZakonczenieProgramu.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/Recordset.h"
#include "devices/FTerminale.h"
#include "files/AnsiText.h"
#include "files/RecordFile.h"
#include "link/TekstRaportow.h"
#include "main/FStart.h"
#include "main/FWpiszKod.h"
#include "main/Main.h"
#include "main/MDI.h"
#include "net/HostName.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/BlokadaBazy.h"
#include "support/FakeDialogService.h"
#include "support/QtPrinters.h"
#include "support/TekstyQt.h"
#include "support/TestInstallation.h"
#include "support/UszkodzonaBaza.h"
#include "StartProgramuFixture.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QToolButton>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::isFormLoaded;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

using kavtest::HostTestowy;
using kavtest::zapomnijInstalacje;

class StartProgramuTest : public kavtest::StartProgramu {};

// What the start screen's progress label reads while the device window
// loads: taken when the device window's load gives it its caption.
class PostepPodczasLadowaniaOknaUrzadzen : public QObject {
public:
    PostepPodczasLadowaniaOknaUrzadzen() { QCoreApplication::instance()->installEventFilter(this); }
    ~PostepPodczasLadowaniaOknaUrzadzen() override { QCoreApplication::instance()->removeEventFilter(this); }

    std::optional<QString> tekst;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (!tekst && zdarzenie->type() == QEvent::WindowTitleChange && qobject_cast<FTerminale*>(obiekt)
            && isFormLoaded<FStart>())
            tekst = form<FStart>().LabelStartu->text();
        return false;
    }
};

}  // namespace

TEST_F(StartProgramuTest, WithoutOptionsFileStartsInPolishStraightIntoTheLogin)
{
    instalacja->terminale()->execute(
        QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL3) VALUES ('0001', 1, TRUE)"));

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(opcje().BazaJezyka, 1000);
    EXPECT_EQ(QDir(opcje().SciezkaBazowa), QDir(instalacja->folder()));
    EXPECT_FALSE(QFile::exists(wInstalacji("\\KavKon.cfg"))) << "the options file is first written at the end";

    // The login shows in the maximised main window; the start screen is gone.
    EXPECT_TRUE(form<FWpiszKod>().isVisible());
    EXPECT_TRUE(form<MDI>().isVisible());
    EXPECT_TRUE(form<MDI>().isMaximized());
    EXPECT_FALSE(isFormLoaded<FStart>());
    for (const QWidget* ukryte : std::initializer_list<const QWidget*>{
             &form<FTerminale>(), &form<FOsoby>()})
        EXPECT_FALSE(ukryte->isVisible()) << ukryte->objectName().toStdString();

    // Made shared with the installation's group only (0770).
    for (const char* folder : {"\\Profile", "\\zdjecia", "\\notatki", "\\Monitor"}) {
        EXPECT_TRUE(QFileInfo(wInstalacji(folder)).isDir()) << folder;
        EXPECT_EQ(QFileInfo(wInstalacji(folder)).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther
                                                                 | QFileDevice::ExeOther | QFileDevice::WriteGroup),
                  QFileDevice::WriteGroup)
            << folder;
    }
    EXPECT_TRUE(stanInstalacji().FolderNotatek.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(instalacja->monitor()->tableExists(QStringLiteral("Uprawnienia")));
    EXPECT_EQ(slot(5), HostTestowy);

    EXPECT_EQ(instalacja->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE FL3 = TRUE")).toInt(), 0);
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_TRUE(BazaKlucze().isOpen());

    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Tak"));
    EXPECT_EQ(platform::ui::defaultDialogTitle(), QStringLiteral("KAV-KONFIG"));
}

// Only the rows that hold a key mark (or an empty one) are written when the
// start clears them; the others are left as they are.
TEST_F(StartProgramuTest, TheStartClearsTheKeyMarksWritingOnlyTheRowsThatHoldOne)
{
    {
        auto baza = instalacja->terminale();
        for (const auto& [idTerm, idOsoby, fl3] : {std::tuple{"0001", 1, QVariant(true)},
                                                   std::tuple{"0001", 2, QVariant(false)},
                                                   std::tuple{"0002", 1, QVariant()},
                                                   std::tuple{"0002", 3, QVariant(false)}})
            baza->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL3) VALUES (?, ?, ?)"),
                          {QString::fromLatin1(idTerm), idOsoby, fl3});
        baza->execute(QStringLiteral("CREATE TABLE ZapisaneWiersze (Wiersz TEXT)"));
        baza->execute(QStringLiteral("CREATE TRIGGER zapis_wiersza AFTER UPDATE ON OsobyWTerminalu BEGIN "
                                     "INSERT INTO ZapisaneWiersze VALUES (new.IdTerm || '/' || new.IdOsoby); END"));
    }

    ASSERT_EQ(uruchom(), std::nullopt);

    auto baza = instalacja->terminale();
    platform::db::Recordset zapisane;
    zapisane.open(*baza, QStringLiteral("SELECT Wiersz FROM ZapisaneWiersze ORDER BY Wiersz"));
    QStringList wiersze;
    for (; !zapisane.eof(); zapisane.moveNext())
        wiersze.append(zapisane.value(0).toString());
    EXPECT_EQ(wiersze, QStringList({"0001/1", "0002/1"}));
    EXPECT_EQ(baza->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE FL3 IS NOT FALSE")).toInt(), 0);
}

// The start neither counts nor reads the persons: the persons window opened
// by its menu reads them then and counts them for its caption: the persons
// in use by ID, a person added since the start among them.
TEST_F(StartProgramuTest, ThePersonsWindowReadsItsListWhenFirstOpened)
{
    const auto dodajOsobe = [this](int id, const char* nazwa, bool nowy, bool aktywny) {
        instalacja->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, ?, ?)"),
            {id, QString::fromUtf8(nazwa), nowy, aktywny});
    };
    dodajOsobe(3, "Nowak Jan", true, false);
    dodajOsobe(4, "Wolne miejsce", false, true);

    ASSERT_EQ(uruchom(), std::nullopt);

    FOsoby& osoby = form<FOsoby>();
    EXPECT_EQ(osoby.windowTitle(), PodajTekst(778)) << "no person is counted before the window is shown";
    EXPECT_FALSE(osoby.DatOsoby->isOpen()) << "no person is read before the window is shown";

    dodajOsobe(2, "Kowalski Adam", true, true);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KAV-READ"));
    form<FWpiszKod>().TextPIN->setText(TestInstallation::firstOperatorEntry());
    form<FWpiszKod>().TextPIN_KeyDown(13, 0);
    ASSERT_TRUE(dialogs->verify());
    form<MDI>().MenuOsoby->trigger();

    ASSERT_TRUE(osoby.isVisible());
    QList<int> idWSiatce;
    platform::ui::RecordsetModel& siatka = osoby.DataGridOsob->columns();
    for (int w = 0; w < siatka.rowCount(); ++w)
        idWSiatce.append(siatka.value(w, 0).toInt());
    EXPECT_EQ(idWSiatce, QList<int>({TestInstallation::kFirstOperatorId, 2, 3}));
    EXPECT_EQ(osoby.windowTitle(), TekstPodsumowaniaOsob(3, 2));
}

TEST_F(StartProgramuTest, PersonIdsHeldTwiceAreNamedOnceAndLeftAsTheyAre)
{
    {
        // A database from before the IDs were kept unique.
        auto baza = instalacja->terminale();
        baza->execute(QStringLiteral("DROP INDEX kav_osoby_id"));
        baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (9, 'Nowak Jan', TRUE), "
                                     "(9, 'Lis Anna', TRUE), (12, 'Wolne', FALSE), (12, 'Kot Ewa', TRUE), "
                                     "(12, 'Mróz Jan', TRUE), (13, 'Sam', TRUE)"));
    }
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("jeden wpis logowania. Baza nie została zmieniona. "
                                                         "Powtórzone ID: 9, 12"));

    ASSERT_EQ(uruchom(), std::nullopt);

    ASSERT_TRUE(dialogs->verify());
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(form<FWpiszKod>().isVisible());
    EXPECT_EQ(instalacja->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE IdOsoby IN (9, 12)")).toInt(), 5);
}

TEST_F(StartProgramuTest, ExistingMailboxIsKept)
{
    QDir().mkdir(wInstalacji("\\Monitor"));
    platform::db::Connection::copyDatabase(wInstalacji("\\bazy\\konfig.mdb"), wInstalacji("\\Monitor\\klucze.mdb"));
    instalacja->klucze()->execute(
        QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT) VALUES ('0001', '001', 'Klucz biura')"));

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_EQ(instalacja->klucze()
                  ->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NumerUrzadzenia = '0001'"))
                  .toString(),
              QStringLiteral("Klucz biura"));
}

TEST_F(StartProgramuTest, LanguageZeroWaitsUntilAFlagIsClicked)
{
    zapiszOpcje([](Opcje& o) { o.BazaJezyka = 0; });

    // Plays the operator: clicks the English flag once the flags are offered.
    bool ramkaPokazana = false;
    bool oknoUrzadzenZaladowane = true;
    QTimer operatorStartu;
    operatorStartu.setInterval(5);
    QObject::connect(&operatorStartu, &QTimer::timeout, [&] {
        if (!isFormLoaded<FStart>() || !form<FStart>().FrameFlagi->isVisible())
            return;
        operatorStartu.stop();
        ramkaPokazana = true;
        oknoUrzadzenZaladowane = isFormLoaded<FTerminale>();
        form<FStart>().ComJezyk(2).click();
        EXPECT_EQ(form<FStart>().Shape1(2).BorderStyle(), 1);
        EXPECT_EQ(form<FStart>().Shape1(1).BorderStyle(), 0);
        EXPECT_FALSE(form<FStart>().FrameFlagi->isVisible());
    });
    operatorStartu.start();

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_TRUE(ramkaPokazana);
    EXPECT_FALSE(oknoUrzadzenZaladowane) << "the start-up went on before a language was chosen";
    EXPECT_EQ(opcje().BazaJezyka, 2000);
    EXPECT_EQ(opcje().FormatDatyKrotkiej, QStringLiteral("dd-MM-yy"));
    const QStringList linie = platform::files::readAnsiLines(wInstalacji("\\KavKon.cfg")).value_or(QStringList());
    ASSERT_EQ(linie.size(), 17);
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("2000,")));
    EXPECT_TRUE(linie[7].startsWith(QStringLiteral("\"dd-MM-yy\",")));
    EXPECT_TRUE(linie[8].startsWith(QStringLiteral("\"dd-MM-yyyy\",")));
}

TEST_F(StartProgramuTest, OptionsFileSettingsReachTheStartUp)
{
    zapiszOpcje([](Opcje& o) {
        o.BazaJezyka = 2000;
        o.DlugoscPrefiksuKarty = 4;
    });
    {
        platform::files::RandomAccessFile bramki;
        ASSERT_TRUE(bramki.open(wInstalacji("\\bramki.cfg"), RekordBramki::Dlugosc));
        RekordBramki okno;
        okno.Tekst = QStringLiteral("Rano");
        ASSERT_TRUE(bramki.put(1, okno.bajty()));
        RekordBramki prefiks;
        prefiks.Tekst = QStringLiteral("47110000");
        ASSERT_TRUE(bramki.put(9, prefiks.bajty()));
    }

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_EQ(opcje().BazaJezyka, 2000);
    EXPECT_EQ(stanInstalacji().PrefiksKarty, QStringLiteral("4711"));
    EXPECT_EQ(Bramki()[1].Tekst.trimmed(), QStringLiteral("Rano"));
    EXPECT_EQ(form<FOsoby>().windowTitle(), QStringLiteral("List of system users"));
    // Not the caption: the status timer may already have put the reader's state there.
    EXPECT_EQ(form<FTerminale>().KopiaKonfiguracji->toolTip(), QStringLiteral("Configuration backup"));
}

// Qt's own texts speak the language of the options file from the start, and
// a message box that names no caption carries the program's title.
TEST_F(StartProgramuTest, QtsOwnTextsSpeakTheLanguageOfTheOptionsFile)
{
    zapiszOpcje([](Opcje& o) { o.BazaJezyka = 3000; });

    ASSERT_EQ(uruchom(), std::nullopt);

    const kavtest::TekstyQt teksty = kavtest::OdczytajTekstyQt();
    EXPECT_EQ(teksty.tak, QStringLiteral("&Ja"));
    EXPECT_EQ(teksty.anuluj, QStringLiteral("Abbrechen"));
    QCalendarWidget& kalendarz = *form<FOsoby>().WyborDaty;
    kalendarz.setSelectedDate(QDate(2026, 12, 17));
    EXPECT_EQ(kavtest::MiesiacKalendarza(kalendarz), QStringLiteral("Dezember"));
    EXPECT_EQ(platform::ui::defaultDialogTitle(), QStringLiteral("KAV-KONFIG"));
}

TEST_F(StartProgramuTest, SearchForTheDatabaseAsksAgainAfterAWrongFile)
{
    // A new program folder without an installation: the base folder (the
    // program folder) has no bazy\terminale.mdb.
    QTemporaryDir folderProgramu;
    UstawFolderProgramu(folderProgramu.path());
    const QString wlasciwy = wInstalacji("\\bazy\\terminale.mdb");
    dialogs->expectOpenFile(folderProgramu.filePath(QStringLiteral("other.mdb")))
        .expectMessage(MsgResult::OK, QStringLiteral("To nie jest właściwy plik."))
        .expectOpenFile(wlasciwy);

    ASSERT_EQ(uruchom(), std::nullopt);

    EXPECT_EQ(opcje().SciezkaBazowa, instalacja->folder());
    const auto& wywolania = dialogs->calls();
    ASSERT_EQ(wywolania.size(), 3);
    EXPECT_EQ(wywolania[0].file.filter, QStringLiteral("Wszystkie pliki |*.*|*.mdb|*.mdb"));
    EXPECT_EQ(wywolania[0].file.filterIndex, 2);
    EXPECT_EQ(wywolania[0].file.initialDir, folderProgramu.path());
    EXPECT_TRUE(wywolania[0].file.fileName.isEmpty());
    EXPECT_EQ(wywolania[1].icon, MsgIcon::None);
    EXPECT_TRUE(QFileInfo(wInstalacji("\\Monitor\\BazaMonitora.mdb")).exists());
    EXPECT_FALSE(QFileInfo::exists(folderProgramu.filePath(QStringLiteral("Profile"))));

    // The chosen base folder reaches the options file at its next write.
    EXPECT_FALSE(ZapiszPlikKonfiguracji());
    const QStringList linie = platform::files::readAnsiLines(folderProgramu.filePath(QStringLiteral("KavKon.cfg")))
                                  .value_or(QStringList());
    ASSERT_EQ(linie.size(), 17);
    EXPECT_TRUE(linie[13].startsWith(QStringLiteral("\"%1\",").arg(instalacja->folder())));
}

TEST_F(StartProgramuTest, SearchThatFindsNoUsableFileEndsWithoutAMessage)
{
    QTemporaryDir folderProgramu;
    UstawFolderProgramu(folderProgramu.path());
    const QString zDuzymT = wInstalacji("\\bazy").append(QStringLiteral("/Terminale.mdb"));

    const struct {
        const char* nazwa;
        std::function<void(kavtest::FakeDialogService&)> operatorWybiera;
    } przypadki[] = {
        {"cancel", [](auto& d) { d.expectOpenFile(std::nullopt); }},
        {"a file in a root folder", [](auto& d) { d.expectOpenFile(QStringLiteral("/terminale.mdb")); }},
        {"a capital T, then cancel",
         [&](auto& d) {
             d.expectOpenFile(zDuzymT)
                 .expectMessage(MsgResult::OK, QStringLiteral("To nie jest właściwy plik."))
                 .expectOpenFile(std::nullopt);
         }},
    };
    for (const auto& przypadek : przypadki) {
        SCOPED_TRACE(przypadek.nazwa);
        kavtest::ScopedFakeDialogs wlasne;
        przypadek.operatorWybiera(wlasne.fake());

        EXPECT_EQ(uruchom(), std::optional<int>(0));

        EXPECT_TRUE(wlasne->calls(kavtest::DialogKind::Message).size() <= 1);
        EXPECT_FALSE(isFormLoaded<FStart>());
        EXPECT_FALSE(isFormLoaded<MDI>());
        EXPECT_TRUE(QDir(folderProgramu.path()).isEmpty()) << "nothing is created or written";
        zapomnijInstalacje();
    }
}

TEST_F(StartProgramuTest, ConfigurationDatabaseThatCantBeOpenedEndsAfterTexts262And263)
{
    // Something is there by the name, but it is no database.
    ASSERT_TRUE(QFile::remove(wInstalacji("\\bazy\\terminale.mdb")));
    ASSERT_TRUE(QDir().mkdir(wInstalacji("\\bazy\\terminale.mdb")));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd otwarcia bazy terminale.mdb"));

    EXPECT_EQ(uruchom(), std::optional<int>(1));

    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].text,
              QStringLiteral("Błąd otwarcia bazy terminale.mdb\r\n"
                             "Proszę ponownie uruchomić program i podać prawidłową ścieżkę dostępu."));
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs->calls()[0].title.isEmpty());
    EXPECT_FALSE(isFormLoaded<MDI>());
}

// Another program keeps the configuration database locked past the wait (a
// long transaction of another copy, a backup tool): the start-up waits as
// long as a connection waits for a lock, on the program's clock, then names
// the database as busy, not as a wrong path, and changes nothing.
TEST_F(StartProgramuTest, AConfigurationDatabaseLockedPastTheWaitIsNamedAsBusy)
{
    const QString plik = wInstalacji("\\bazy\\terminale.mdb");
    const QByteArray przed = zawartosc(plik);
    const kavtest::BlokadaBazy blokada(plik, kavtest::BlokadaBazy::Rodzaj::Wylaczna);
    ASSERT_TRUE(blokada.wzieta());
    const QString komunikat = QStringLiteral("Baza danych jest używana przez inny program lub komputer: ") + plik +
                              QStringLiteral("\r\nProszę ponownie uruchomić program, gdy baza zostanie zwolniona.");
    dialogs->expectMessage(MsgResult::OK, komunikat);
    const QDateTime start = platform::time::now();

    EXPECT_EQ(uruchom(), std::optional<int>(1));

    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].text, komunikat);
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_GE(start.secsTo(platform::time::now()), CzekanieNaZajetaBazeSekund);
    EXPECT_FALSE(isFormLoaded<MDI>());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), przed);
}

// An empty file in place of the configuration database is no configuration
// database: refused as one that can't be opened, and left empty.
TEST_F(StartProgramuTest, AnEmptyConfigurationDatabaseEndsAfterTexts262And263AndStaysEmpty)
{
    QFile pusty(wInstalacji("\\bazy\\terminale.mdb"));
    ASSERT_TRUE(pusty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    pusty.close();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd otwarcia bazy terminale.mdb\r\n"
                                                         "Proszę ponownie uruchomić program i podać prawidłową "
                                                         "ścieżkę dostępu."));

    EXPECT_EQ(uruchom(), std::optional<int>(1));

    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(QFileInfo(wInstalacji("\\bazy\\terminale.mdb")).size(), 0);
    EXPECT_FALSE(isFormLoaded<MDI>());
}

// A database the engine finds damaged is named once at start and left as it
// is; the program goes on, so that a backup can be restored and the event
// database repaired from its windows.
TEST_F(StartProgramuTest, ADamagedDatabaseIsNamedOnceAtStartAndLeftAsItIs)
{
    ASSERT_EQ(uruchom(), std::nullopt);  // every database made
    const struct {
        const char* baza;
        const char* tabela;  // whose root page is damaged
    } przypadki[] = {
        {"\\bazy\\terminale.mdb", "Harmonogram"},
        {"\\bazy\\zdarzenia.mdb", "Dane"},
        {"\\Monitor\\klucze.mdb", "klucze"},
        {"\\Monitor\\BazaMonitora.mdb", "Uprawnienia"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.baza);
        const QString tabela = QString::fromLatin1(p.tabela);
        NazwanaPrzyStarcie(
            p.baza, [&](const QString& plik) { kavtest::uszkodzTabele(plik, tabela); },
            [&](const QString& plik, const QString& zdrowy) {
                EXPECT_EQ(kavtest::stronaKorzeniaTabeli(plik, tabela), kavtest::stronaKorzeniaTabeli(zdrowy, tabela));
                EXPECT_FALSE(UszkodzenieBazy(plik).isEmpty()) << "the damaged file is kept, not made anew";
            });
    }
}

// What only a check of each index against its table finds, and databases
// that hold nothing, are named at start like any damage and left as they
// are: the configuration database whose index of person IDs misses a person
// (a new person would be given that ID), an event database that is an empty
// file or holds no table (every event written would fail, the operators'
// actions unaudited).
TEST_F(StartProgramuTest, AnIndexThatMissesARowAndAnEmptyEventDatabaseAreNamedAtStartAndLeftAsTheyAre)
{
    ASSERT_EQ(uruchom(), std::nullopt);  // every database made
    const struct {
        const char* opis;
        std::function<void(const QString&)> oproznij;
    } puste[] = {
        {"an empty event database",
         [](const QString& plik) {
             QFile f(plik);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"an event database without tables",
         [](const QString& plik) {
             ASSERT_TRUE(QFile::remove(plik));
             platform::db::Connection::createDatabase(plik);
             platform::db::Connection(PolaczenieDoBazy(plik)).execute(QStringLiteral("PRAGMA user_version = 7"));
             ASSERT_GT(QFileInfo(plik).size(), 0);
         }},
    };
    for (const auto& p : puste) {
        SCOPED_TRACE(p.opis);
        QByteArray przed;
        NazwanaPrzyStarcie(
            "\\bazy\\zdarzenia.mdb",
            [&](const QString& plik) {
                p.oproznij(plik);
                przed = zawartosc(plik);
            },
            [&](const QString& plik, const QString&) { EXPECT_EQ(zawartosc(plik), przed) << "nothing written into it"; });
    }

    SCOPED_TRACE("an index that misses a person");
    NazwanaPrzyStarcie(
        "\\bazy\\terminale.mdb",
        [this](const QString& plik) {
            instalacja->terminale()->execute(
                QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (5, 'Nowak', TRUE), (6, 'Lis', TRUE)"));
            kavtest::usunZIndeksu(plik, QStringLiteral("kav_osoby_id"), QStringLiteral("IdOsoby = 5"));
        },
        [](const QString& plik, const QString&) {
            EXPECT_FALSE(UszkodzenieBazy(plik, {}, platform::db::CheckDepth::Indexes).isEmpty())
                << "the index still misses the person";
        });
}

// The configuration database is read whole at start at any size: one grown
// past the size up to which the event log is read whole, damaged in its
// middle (where neither its header nor the ends of its tables lie), is named
// like any damage and left as it is.
TEST_F(StartProgramuTest, ALargeConfigurationDatabaseDamagedInItsMiddleIsNamedAtStart)
{
    ASSERT_EQ(uruchom(), std::nullopt);  // every database made
    NazwanaPrzyStarcie(
        "\\bazy\\terminale.mdb",
        [this](const QString& plik) {
            // A schedule of many changes: rows of a table nothing at start reads.
            instalacja->terminale()->execute(QStringLiteral(
                "INSERT INTO Harmonogram (NrKAV, NazwaKAV, IDosoby, Nazwisko, TrybLogowania) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450000) "
                "SELECT '0001', 'Magazyn główny', i, printf('Osoba %06d z długim nazwiskiem', i), 'Karta' FROM n"));
            const qint64 rozmiar = QFileInfo(plik).size();
            ASSERT_GT(rozmiar, BazaSprawdzanaCalaDo);
            ASSERT_EQ(UszkodzenieBazy(plik), QString()) << "sound before the damage";
            const qint64 strona = instalacja->terminale()->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            kavtest::uszkodzStrone(plik, int(rozmiar / strona / 2));
            ASSERT_EQ(UszkodzenieBazy(plik), QString()) << "out of reach of a look at its ends";
        },
        [](const QString& plik, const QString&) {
            EXPECT_FALSE(UszkodzenieBazy(plik, {}, platform::db::CheckDepth::Pages, QFileInfo(plik).size()).isEmpty())
                << "the damaged file is kept";
        });
}

// A monitor database that holds no table (an empty file, or a database
// without tables) is made anew from its template at start, and the message
// says so, not that the file is damaged and left unchanged.
TEST_F(StartProgramuTest, AnEmptyMonitorDatabaseIsMadeAnewFromItsTemplateAndTheMessageSaysSo)
{
    ASSERT_EQ(uruchom(), std::nullopt);  // every database made
    const QString plik = wInstalacji("\\Monitor\\BazaMonitora.mdb");
    const struct {
        const char* opis;
        std::function<void()> oproznij;
    } puste[] = {
        {"an empty file",
         [&] {
             QFile f(plik);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"a database without tables",
         [&] {
             ASSERT_TRUE(QFile::remove(plik));
             platform::db::Connection::createDatabase(plik);
             platform::db::Connection(PolaczenieDoBazy(plik)).execute(QStringLiteral("PRAGMA user_version = 7"));
         }},
    };
    // What the template holds shows in the database made from it.
    instalacja->pusta()->execute(QStringLiteral("PRAGMA user_version = 41"));
    for (const auto& p : puste) {
        SCOPED_TRACE(p.opis);
        doKolejnegoStartu();
        p.oproznij();
        const QString komunikat =
            QStringLiteral("Baza danych była pusta (bez tabel) i została utworzona na nowo z szablonu: ") + plik;
        dialogs->expectMessage(MsgResult::OK, komunikat);
        const qsizetype wczesniej = dialogs->calls().size();

        ASSERT_EQ(uruchom(), std::nullopt);

        ASSERT_TRUE(dialogs->verify());
        const QList<kavtest::DialogCall> okna = dialogs->calls().mid(wczesniej);
        ASSERT_EQ(okna.size(), 1);
        EXPECT_EQ(okna[0].text, komunikat);
        EXPECT_EQ(okna[0].icon, MsgIcon::Exclamation);
        auto monitor = instalacja->monitor();
        EXPECT_EQ(monitor->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 41);
        EXPECT_EQ(monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM Uprawnienia WHERE NrKAV = '9999'")).toInt(), 1);
        EXPECT_TRUE(monitor->tableExists(QStringLiteral("Terminale")));
        EXPECT_FALSE(monitor->tableExists(QStringLiteral("Dane")));
        EXPECT_EQ(UszkodzenieBazy(plik), QString());
    }
}

// The damaged database is named before the upgrade writes to any database:
// while the message is shown, the configuration database of an older
// layout has not been upgraded yet; once it is answered, the start goes on
// and upgrades it.
TEST_F(StartProgramuTest, ADamagedDatabaseIsNamedBeforeTheUpgrade)
{
    ASSERT_TRUE(QFile::remove(wInstalacji("\\bazy\\terminale.mdb")));
    UtworzBazeZeSchematu(wInstalacji("\\bazy\\terminale.mdb"), QStringLiteral("terminale"));
    ASSERT_FALSE(platform::db::tableNamesOf(wInstalacji("\\bazy\\terminale.mdb")).contains(QStringLiteral("Harmonogram")));
    const QString zdarzenia = wInstalacji("\\bazy\\zdarzenia.mdb");
    kavtest::uszkodzTabele(zdarzenia, QStringLiteral("Dane"));
    std::optional<bool> uaktualnionaPrzyKomunikacie;
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Baza danych jest uszkodzona: ") + zdarzenia).whileOpen([&] {
        uaktualnionaPrzyKomunikacie = platform::db::tableNamesOf(wInstalacji("\\bazy\\terminale.mdb"))
                                          .contains(QStringLiteral("Harmonogram"));
    });

    ASSERT_EQ(uruchom(), std::nullopt);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(uaktualnionaPrzyKomunikacie, std::optional<bool>(false));
    EXPECT_TRUE(platform::db::tableNamesOf(wInstalacji("\\bazy\\terminale.mdb")).contains(QStringLiteral("Harmonogram")))
        << "the upgrade ran after the message";
}

// The start-up's look at the databases held on its own thread, at the first
// connection that thread opens, until the start screen has painted (a
// minute at most) once the main window's load is over (the start screen
// shows its progress bar then): the start screen is asked to repaint from
// then on, as a window moved over it would ask, and the look waits.
class SprawdzenieCzekaNaMalowanie : public QObject {
public:
    SprawdzenieCzekaNaMalowanie()
    {
        biezace = this;
        QCoreApplication::instance()->installEventFilter(this);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&NaPolaczeniu));
    }
    ~SprawdzenieCzekaNaMalowanie() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&NaPolaczeniu));
        QCoreApplication::instance()->removeEventFilter(this);
        biezace = nullptr;
    }

    // Whether the look waited, and the start screen painted meanwhile.
    bool czekalo()
    {
        const std::lock_guard blokada(mutex_);
        return zatrzymane_;
    }
    bool namalowano()
    {
        const std::lock_guard blokada(mutex_);
        return namalowano_;
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Paint && dynamic_cast<FStart*>(obiekt)) {
            const std::lock_guard blokada(mutex_);
            if (odswiezane_ && !koniecCzekania_) {
                namalowano_ = true;
                warunek_.notify_all();
            }
        }
        return false;
    }

private:
    static int NaPolaczeniu(sqlite3*, const char**, const sqlite3_api_routines*)
    {
        SprawdzenieCzekaNaMalowanie* s = biezace;
        if (!s || QThread::currentThread() == QCoreApplication::instance()->thread())
            return SQLITE_OK;
        std::unique_lock blokada(s->mutex_);
        if (s->zatrzymane_)
            return SQLITE_OK;
        s->zatrzymane_ = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &OdswiezPoZaladowaniu, Qt::QueuedConnection);
        s->warunek_.wait_for(blokada, std::chrono::seconds(60), [s] { return s->namalowano_; });
        s->koniecCzekania_ = true;
        return SQLITE_OK;
    }

    // On the program's thread: a repaint of the start screen asked for once
    // its progress bar shows, looked at again at every pass of events until then.
    static void OdswiezPoZaladowaniu()
    {
        if (!form<FStart>().BarStartu->isVisible()) {
            QTimer::singleShot(0, QCoreApplication::instance(), &OdswiezPoZaladowaniu);
            return;
        }
        {
            const std::lock_guard blokada(biezace->mutex_);
            biezace->odswiezane_ = true;
        }
        form<FStart>().update();
    }

    static inline SprawdzenieCzekaNaMalowanie* biezace = nullptr;
    std::mutex mutex_;
    std::condition_variable warunek_;
    bool zatrzymane_ = false;
    bool odswiezane_ = false;
    bool namalowano_ = false;
    bool koniecCzekania_ = false;
};

// The start-up waits for its look at the databases with window events
// running: the start screen paints while the files are read (seconds on a
// shared folder).
TEST_F(StartProgramuTest, TheStartScreenPaintsWhileTheDatabasesAreLookedAt)
{
    SprawdzenieCzekaNaMalowanie sprawdzenie;

    ASSERT_EQ(uruchom(), std::nullopt);

    ASSERT_TRUE(sprawdzenie.czekalo());
    EXPECT_TRUE(sprawdzenie.namalowano());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The device window's load upgrades the databases; the start screen says so
// (text 978) while it loads, in place of the window's name, when it will.
TEST_F(StartProgramuTest, UpgradeRunsAndIsAnnouncedOnlyWhileNoProgramHoldsTheEventDatabaseOpen)
{
    const QString modyfikacja = QStringLiteral("Proszę czekać. Trwa modyfikacja bazy.");
    const QString ladowanieOknaUrzadzen = QStringLiteral("Load Konfiguracja urządzeń");
    ASSERT_EQ(PodajTekst(978), modyfikacja);
    ASSERT_EQ(QStringLiteral("Load ") + PodajTekst(792), ladowanieOknaUrzadzen);
    const struct {
        const char* nazwa;
        bool bazaZdarzenOtwarta;
        QString postep;
    } przypadki[] = {
        {"event database open elsewhere", true, ladowanieOknaUrzadzen},
        {"event database free", false, modyfikacja},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A configuration database as supplied by an older installation.
        ASSERT_TRUE(QFile::remove(wInstalacji("\\bazy\\terminale.mdb")));
        UtworzBazeZeSchematu(wInstalacji("\\bazy\\terminale.mdb"), QStringLiteral("terminale"));
        std::unique_ptr<platform::db::Connection> innyProgram;
        if (p.bazaZdarzenOtwarta)
            innyProgram = instalacja->zdarzenia();
        PostepPodczasLadowaniaOknaUrzadzen postep;

        ASSERT_EQ(uruchom(), std::nullopt);

        EXPECT_EQ(postep.tekst, std::optional<QString>(p.postep));
        const QStringList kolumny = instalacja->terminale()->columnNames(QStringLiteral("Osoby"));
        EXPECT_EQ(kolumny.contains(QStringLiteral("OdKiedy"), Qt::CaseInsensitive), !p.bazaZdarzenOtwarta);
        EXPECT_TRUE(dialogs->calls().isEmpty());
        innyProgram.reset();
        doKolejnegoStartu();
    }
}

TEST_F(StartProgramuTest, MainWindowClosedWritesTheOptionsFileAndTheReportSlotThenEnds)
{
    ASSERT_EQ(uruchom(), std::nullopt);
    opcje().GodzinaRaportu1 = QStringLiteral("07:30");
    opcje().WykonajRaport1 = true;

    int anuluj = 0;
    EXPECT_THROW(form<MDI>().MDIForm_Unload(anuluj), ProgramZakonczony);

    const QStringList linie = platform::files::readAnsiLines(wInstalacji("\\KavKon.cfg")).value_or(QStringList());
    ASSERT_EQ(linie.size(), 17);
    EXPECT_TRUE(linie[4].startsWith(QStringLiteral("24,")));
    EXPECT_EQ(slot(4), TekstUstawienRaportow());
    EXPECT_EQ(slot(4), QStringLiteral("07:30,     ,0,0,True,False,24,False"));
}
