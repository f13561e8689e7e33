// The start-up from a supplied installation folder to the PIN login: the
// options file, the language wait, the search for the configuration
// database, the folders and databases it creates, and how it ends.
#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "db/Connection.h"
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
#include "support/FakeDialogService.h"
#include "support/QtPrinters.h"
#include "support/TekstyQt.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::isFormLoaded;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString HostTestowy = QStringLiteral("STANOWISKO-7");

// Forgets what the test installation set up (base folder, connection
// strings): the start-up finds and builds them itself.
void zapomnijInstalacje()
{
    opcje() = Opcje{};
    stanInstalacji() = StanInstalacji{};
}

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

class StartProgramuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        instalacja = std::make_unique<TestInstallation>(TestInstallation::Layout::Supplied);
        zapomnijInstalacje();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        // Every reading of the clock moves it on, so the start-up's pauses pass at once.
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
        platform::net::setLocalHostNameOverride(HostTestowy);
    }
    void TearDown() override
    {
        resetProgramState();
        ustawZakonczenieProcesu({});
        instalacja.reset();
    }

    QString wInstalacji(const char* wzgledna) const { return instalacja->path(QString::fromLatin1(wzgledna)); }

    // Runs the start-up; the exit code when it ended the program, nothing when it returned.
    static std::optional<int> uruchom()
    {
        try {
            Main();
        } catch (const ProgramZakonczony& koniec) {
            return koniec.kod;
        }
        return std::nullopt;
    }

    // Writes an options file into the program folder from the values `ustaw` gives.
    static void zapiszOpcje(const std::function<void(Opcje&)>& ustaw)
    {
        UstawDomyslneOpcje();
        DokonczOpcje();
        ustaw(opcje());
        ZapiszPlikKonfiguracji();
        opcje() = Opcje{};
    }

    QString slot(int wiersz) const
    {
        return instalacja->klucze()
            ->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NumerUrzadzenia = '9999' AND NRST = ?"),
                     {QStringLiteral("%1").arg(wiersz, 3, 10, QLatin1Char('0'))})
            .toString();
    }

    std::unique_ptr<TestInstallation> instalacja;
    kavtest::ScopedFakeDialogs dialogs;
};

}  // namespace

TEST_F(StartProgramuTest, WithoutOptionsFileStartsInPolishStraightIntoTheLogin)
{
    {
        auto baza = instalacja->terminale();
        baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (2, 'Nowak Jan', TRUE, FALSE)"));
        baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (3, 'Wolne miejsce', FALSE, TRUE)"));
        baza->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL3) VALUES ('0001', 1, TRUE)"));
    }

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
    for (const char* folder : {"\\Profile", "\\zdjecia", "\\notatki", "\\monitor"}) {
        EXPECT_TRUE(QFileInfo(wInstalacji(folder)).isDir()) << folder;
        EXPECT_EQ(QFileInfo(wInstalacji(folder)).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther
                                                                 | QFileDevice::ExeOther | QFileDevice::WriteGroup),
                  QFileDevice::WriteGroup)
            << folder;
    }
    EXPECT_TRUE(stanInstalacji().FolderNotatek.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(instalacja->monitor()->tableExists(QStringLiteral("Uprawnienia")));
    EXPECT_EQ(slot(5), HostTestowy);

    EXPECT_EQ(form<FOsoby>().windowTitle(),
              QStringLiteral("Wykaz użytkowników systemu. Ilość wpisów - 2   Ilość osób z flagą \"Aktywny\" - 1"));
    EXPECT_EQ(instalacja->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE FL3 = TRUE")).toInt(), 0);
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_TRUE(BazaKlucze().isOpen());

    EXPECT_EQ(kavtest::OdczytajTekstyQt().tak, QStringLiteral("&Tak"));
    EXPECT_EQ(platform::ui::defaultDialogTitle(), QStringLiteral("KAV-KONFIG"));
}

TEST_F(StartProgramuTest, ExistingMailboxIsKept)
{
    QDir().mkdir(wInstalacji("\\Monitor"));
    platform::db::Connection::copyDatabase(wInstalacji("\\bazy\\konfig.mdb"), wInstalacji("\\monitor\\klucze.mdb"));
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
    EXPECT_TRUE(form<FOsoby>().windowTitle().startsWith(QStringLiteral("List of system users. ")));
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
    EXPECT_TRUE(QFileInfo(wInstalacji("\\monitor\\BazaMonitora.mdb")).exists());
    EXPECT_FALSE(QFileInfo::exists(folderProgramu.filePath(QStringLiteral("Profile"))));

    // The chosen base folder reaches the options file at its next write.
    ZapiszPlikKonfiguracji();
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
        resetProgramState();
        zapomnijInstalacje();
        platform::net::setLocalHostNameOverride(HostTestowy);
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
        UstawFolderProgramu(instalacja->folder());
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
