// The configuration backup of the device window against the simulated reader
// program and the scripted dialogs: the whole road from "KONFIG" through the
// reader's pause, the backup and the take-over to "KOPIAOK"; the answers that
// do not end the wait; the reader program not running; another computer;
// a restore with both windows showing the restored data; the records the
// windows were on.
//
// The take-over of a configuration read back is seen by its file being gone.
// The dialogs it shows are queued by oczekujPrzejecia() in every test that
// runs it.

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "files/AnsiText.h"
#include "OknoWymianyFixture.h"
#include "persons/FOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "support/ZapisySkrytki.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <ostream>

using kavtest::DialogCall;
using kavtest::DialogKind;
using kavtest::SimulatedReader;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString TrwaKopia = QStringLiteral(" Proszę czekać. Trwa tworzenie kopii konfiguracji.");
const QString PytanieOKonfiguracje = QStringLiteral("Czy chcesz wprowadzić odczytane dane?");
const QString KopiaWykonana = QStringLiteral("Kopia konfiguracji ");
const QString PytanieInnyKomputer =
    QStringLiteral("Nie będzie można wykonać prawidłowo kopii konfiguracji.\r\nCzy pomimo to wprowdzić nowe dane?");
constexpr int Odczytaj = 7;  // the device menu's "read the configuration"
constexpr int Przywroc = 7;  // the tool bar's restore button

class KopiaKonfiguracjiOknaTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "56"});
        stanCzytnika().ProgramOdczytuAktywny = true;
        reader->setConfigurationFile(QStringLiteral("0012"), {"0012016000000016 05200", "0012001002003"});
    }

    // The dialogs of the take-over of the configuration read back from the
    // device, in the order it shows them (none while it is a stand-in).
    void oczekujPrzejecia()
    {
        dialogs->expectMessage(MsgResult::No, QStringLiteral("Czy wprowadzić PIN i KARTĘ z urządzenia?"));
    }

    QString plikKonfiguracji() const { return reader->notesFolder() + QStringLiteral("konfig_0012.txt"); }
    QString folderKopii() const { return installation->path("\\KopieBaz"); }
    QStringList kopie() const { return QDir(folderKopii()).entryList({QStringLiteral("*.mdb")}, QDir::Files); }

    int wpisyKopii() const
    {
        return installation->zdarzenia()->scalar(QStringLiteral("SELECT count(*) FROM Dane WHERE KodZd = 519")).toInt();
    }

    // "KONFIG" of the current device answered "OK" by the reader with its
    // file, so that the next status tick asks whether to take it over.
    void konfiguracjaOdczytana(FTerminale& f)
    {
        f.PolecenieUrzadzen_Click(Odczytaj);
        ASSERT_TRUE(zmianyDoWyslania().OdczytKonfiguracji);
        reader->tick();
        ASSERT_TRUE(QFile::exists(plikKonfiguracji()));
    }

    void dodajOsobe(long id, const QString& nazwisko)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (?, ?, TRUE)"),
            {qlonglong(id), nazwisko});
    }

    static QList<long> idOsob(platform::ui::DataControl& dane)
    {
        QList<long> wynik;
        auto& rs = dane.recordset();
        for (int i = 1; i <= dane.recordCount(); ++i) {
            rs.setAbsolutePosition(i);
            wynik << long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
        }
        return wynik;
    }

    static QStringList teksty(const QList<DialogCall>& okna)
    {
        QStringList wynik;
        for (const DialogCall& okno : okna)
            wynik << okno.text;
        return wynik;
    }
};

TEST_F(KopiaKonfiguracjiOknaTest, WholeRoadTakesTheConfigurationOverBeforeTheReaderGoesOn)
{
    FTerminale& f = okno();
    const QString plik = plikKonfiguracji();
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii, [&] { return QFile::exists(plik); });
    konfiguracjaOdczytana(f);

    dialogs->expectMessage(MsgResult::Yes, PytanieOKonfiguracje);
    f.TimerTerm_Timer();
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(skrytka(SkrytkaKopii), QStringLiteral("STOP"));
    EXPECT_TRUE(f.TimerKopia->isActive());

    // The reader has not paused yet: the operator is told, nothing is copied.
    f.TimerKopia_Timer();
    EXPECT_EQ(f.Komunikat->text(), TrwaKopia);
    EXPECT_EQ(platform::ui::form<FOsoby>().KomunikatOsob->text(), TrwaKopia);
    EXPECT_TRUE(kopie().isEmpty());
    EXPECT_TRUE(f.TimerKopia->isActive());

    reader->tick();
    ASSERT_TRUE(reader->paused());
    // The backup comes first, with the reader paused and the file not yet taken.
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana).whileOpen([&] {
        EXPECT_TRUE(QFile::exists(plik));
        EXPECT_TRUE(PasujeCZEKAM(skrytka(SkrytkaKopii)));
    });
    oczekujPrzejecia();
    f.TimerKopia_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(f.TimerKopia->isActive());
    EXPECT_EQ(kopie(), QStringList{"Konfig2403141000.mdb"});
    EXPECT_EQ(wpisyKopii(), 1);
    EXPECT_FALSE(QFile::exists(plik));
    EXPECT_FALSE(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje);
    // "KOPIAOK" only once the file had been taken over.
    ASSERT_EQ(zapisy.teksty(), QStringList({"STOP", "KOPIAOK"}));
    EXPECT_TRUE(zapisy.zapisy()[0].sonda);
    EXPECT_FALSE(zapisy.zapisy()[1].sonda);
    reader->tick();
    EXPECT_FALSE(reader->paused());
}

TEST_F(KopiaKonfiguracjiOknaTest, NoToTheQuestionMakesNoBackupAndAsksNoPause)
{
    FTerminale& f = okno();
    konfiguracjaOdczytana(f);

    dialogs->expectMessage(MsgResult::No, PytanieOKonfiguracje);
    f.TimerTerm_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(skrytka(SkrytkaKopii).isEmpty());
    EXPECT_FALSE(f.TimerKopia->isActive());
    EXPECT_FALSE(QFile::exists(plikKonfiguracji()));
    EXPECT_FALSE(QFileInfo::exists(folderKopii()));
    EXPECT_FALSE(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje);
}

struct PrzypadekCzekania {
    const char* nazwa;
    QString wSkrytce;   // left in slot 002 before the backup starts
    bool czytnikTakt;   // the reader answers before the program's tick
    QString odpowiedz;  // its answer to "STOP"
};

void PrintTo(const PrzypadekCzekania& p, std::ostream* os) { *os << p.nazwa; }

class CzekanieNaCzytnikTest : public KopiaKonfiguracjiOknaTest,
                              public ::testing::WithParamInterface<PrzypadekCzekania> {};

TEST_P(CzekanieNaCzytnikTest, OnlyTheReadersOwnCzekamEndsTheWait)
{
    const PrzypadekCzekania& p = GetParam();
    FTerminale& f = okno();
    wpiszDoSkrytki(SkrytkaKopii, p.wSkrytce);
    reader->setReply(SimulatedReader::Command::Stop, p.odpowiedz);
    f.KopiaKonfiguracji_Click();
    if (p.czytnikTakt)
        reader->tick();

    for (int takt = 0; takt < 3; ++takt)
        f.TimerKopia_Timer();

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_TRUE(f.TimerKopia->isActive());
    EXPECT_EQ(f.Komunikat->text(), TrwaKopia);
    EXPECT_TRUE(kopie().isEmpty());
    EXPECT_EQ(wpisyKopii(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Odpowiedzi, CzekanieNaCzytnikTest,
    ::testing::Values(PrzypadekCzekania{"CzekamLeftFromBefore", "CZEKAM", false, "CZEKAM"},
                      PrzypadekCzekania{"LowerCaseAnswer", {}, true, "czekam"},
                      PrzypadekCzekania{"KopiaOkLeftFromBefore", "KOPIAOK", true, {}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(KopiaKonfiguracjiOknaTest, ReaderOffBacksUpAndTakesOverAtOnceAndALaterBackupTakesNothing)
{
    FTerminale& f = okno();
    const QString plik = plikKonfiguracji();
    kavtest::ZapisySkrytki zapisy(SkrytkaKopii);
    konfiguracjaOdczytana(f);
    // The reader program stops: its last heartbeat grows old.
    stanCzytnika().ProgramOdczytuAktywny = false;
    reader->setRunning(false);
    reader->setHeartbeatTime(Teraz.addSecs(-3600));
    reader->writeHeartbeat();

    // The status tick still finds the reply; the backup does not wait.
    dialogs->expectMessage(MsgResult::Yes, PytanieOKonfiguracje);
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana).whileOpen([&] { EXPECT_TRUE(QFile::exists(plik)); });
    oczekujPrzejecia();
    f.TimerTerm_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(f.TimerKopia->isActive());
    EXPECT_EQ(kopie(), QStringList{"Konfig2403141000.mdb"});
    EXPECT_FALSE(QFile::exists(plik));
    EXPECT_FALSE(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje);
    EXPECT_TRUE(zapisy.teksty().isEmpty()) << "slot 002 is not touched";

    // A later backup through the reader's pause takes over nothing.
    ASSERT_TRUE(platform::files::writeAnsiLines(plik, {"0012016000000016 05200"}));
    reader->setRunning(true);
    stanCzytnika().ProgramOdczytuAktywny = true;
    f.KopiaKonfiguracji_Click();
    reader->tick();
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana);
    f.TimerKopia_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(QFile::exists(plik));
    EXPECT_EQ(kopie(), QStringList({"Konfig2403141000.mdb", "Konfig2403141000_2.mdb"}));
    EXPECT_EQ(zapisy.teksty(), QStringList({"STOP", "KOPIAOK"}));
}

TEST_F(KopiaKonfiguracjiOknaTest, AReaderThatStoppedDuringTheWaitGetsNoKopiaOk)
{
    FTerminale& f = okno();
    f.KopiaKonfiguracji_Click();
    reader->tick();
    stanCzytnika().ProgramOdczytuAktywny = false;
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana);

    f.TimerKopia_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(kopie().size(), 1);
    EXPECT_TRUE(PasujeCZEKAM(skrytka(SkrytkaKopii)));
    EXPECT_FALSE(f.TimerKopia->isActive());
}

TEST_F(KopiaKonfiguracjiOknaTest, AnotherComputerMakesNoBackupAndLeavesNoStop)
{
    struct Przypadek {
        const char* opis;
        MsgResult odpowiedz;
        bool odczytana;  // a configuration read back was accepted
        bool przywroc;   // a restore was asked for
        bool przejeta;   // the configuration is taken over
    };
    const Przypadek przypadki[] = {
        {"OK, configuration accepted", MsgResult::OK, true, false, true},
        {"Cancel, configuration accepted", MsgResult::Cancel, true, false, false},
        {"OK, plain backup", MsgResult::OK, false, false, false},
        {"OK, restore asked for", MsgResult::OK, false, true, false},
        {"Cancel, restore asked for", MsgResult::Cancel, false, true, false},
    };
    const QString starsza = installation->path("\\starsza.mdb");
    platform::db::Connection::copyDatabase(installation->path("\\bazy\\terminale.mdb"), starsza);
    platform::db::Connection(PolaczenieDoBazy(starsza))
        .execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa) VALUES ('0099', 'Z kopii')"));
    FTerminale& f = okno();
    stanCzytnika().InnyKonfiguratorOstrzezony = true;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(platform::files::writeAnsiLines(plikKonfiguracji(), {"0012016000000016 05200"}));
        zmianyDoWyslania().WprowadzOdczytanaKonfiguracje = p.odczytana;
        f.PrzywrocKopie = p.przywroc;
        f.PlikKopiiDoPrzywrocenia = starsza;
        // The window as the read of a configuration left it: busy.
        platform::ui::setMousePointer(&f, platform::ui::mousepointer::Custom);
        f.DGO->hide();
        f.KopiaKonfiguracji_Click();
        ASSERT_EQ(skrytka(SkrytkaKopii), QStringLiteral("STOP"));
        dialogs->expectMessage(p.odpowiedz, PytanieInnyKomputer);
        if (p.przywroc)
            dialogs->expectMessage(MsgResult::OK, QStringLiteral("Kopia konfiguracji nie została przywrócona."));
        if (p.przejeta)
            oczekujPrzejecia();

        // The question comes on the first tick, whatever the slot holds.
        f.TimerKopia_Timer();

        ASSERT_TRUE(dialogs->verify());
        const QList<DialogCall> okna = dialogs->calls(DialogKind::Message);
        const auto pytania = std::find_if(okna.begin(), okna.end(), [](const DialogCall& okno) {
            return okno.text.contains(PytanieInnyKomputer);
        });
        ASSERT_NE(pytania, okna.end());
        const DialogCall& pytanie = *pytania;
        EXPECT_EQ(pytanie.icon, MsgIcon::Critical);
        EXPECT_EQ(pytanie.buttons, MsgButtons::OKCancel);
        if (p.przywroc) {
            EXPECT_EQ(okna.last().icon, MsgIcon::Exclamation);
        }
        EXPECT_FALSE(f.TimerKopia->isActive());
        EXPECT_TRUE(kopie().isEmpty());
        EXPECT_EQ(wpisyKopii(), 0);
        EXPECT_EQ(skrytka(SkrytkaKopii), QStringLiteral("KOPIAOK"));
        EXPECT_EQ(QFile::exists(plikKonfiguracji()), !p.przejeta);
        EXPECT_FALSE(f.PrzywrocKopie);
        EXPECT_FALSE(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje);
        EXPECT_FALSE(CzytajUrzadzenie(QStringLiteral("0099")).has_value()) << "nothing restored";
        if (p.odczytana && !p.przejeta) {
            EXPECT_FALSE(f.DGO->isHidden());
            EXPECT_EQ(platform::ui::mousePointer(&f), platform::ui::mousepointer::Default);
        }
    }
}

TEST_F(KopiaKonfiguracjiOknaTest, ARestoreShowsTheRestoredDataInBothWindows)
{
    // The backup to restore: Archiwum and Magazyn, persons 1 and 2 on Magazyn.
    dodaj({.numer = "0001", .nazwa = "Archiwum"});
    for (long id : {1L, 2L}) {
        dodajOsobe(id + 100, QStringLiteral("Osoba %1").arg(id));
        dodajUprawnienie({.numer = "0012", .idOsoby = id + 100});
    }
    const QString starsza = folderKopii() + QStringLiteral("/Konfig2401010800.mdb");
    QDir().mkpath(folderKopii());
    platform::db::Connection::copyDatabase(installation->path("\\bazy\\terminale.mdb"), starsza);
    // Since then: Archiwum gone, Zbrojownia added, person 3 added on Magazyn.
    installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale WHERE Numer = '0001'"));
    dodaj({.numer = "0020", .nazwa = "Zbrojownia"});
    dodajOsobe(103, QStringLiteral("Osoba 3"));
    dodajUprawnienie({.numer = "0012", .idOsoby = 103});

    FTerminale& f = okno();
    FOsoby& osoby = platform::ui::form<FOsoby>();
    osoby.OtworzBazeOsob(1);
    ASSERT_EQ(numery(*f.DGU), QStringList({"0012", "0020"}));
    ASSERT_EQ(idOsob(*f.Baza), QList<long>({101, 102, 103}));

    dialogs->expectOpenFile(starsza);
    f.Przycisk_Click(Przywroc);
    ASSERT_EQ(skrytka(SkrytkaKopii), QStringLiteral("STOP"));
    f.TimerKopia_Timer();
    EXPECT_EQ(f.Komunikat->text(), TrwaKopia);
    reader->tick();
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Pobrano dane z ") + starsza);
    f.TimerKopia_Timer();

    ASSERT_TRUE(dialogs->verify());
    // The device window: the restored devices, the current one kept, its restored persons.
    EXPECT_EQ(numery(*f.DGU), QStringList({"0001", "0012"}));
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
    EXPECT_EQ(idOsob(*f.Baza), QList<long>({101, 102}));
    // The persons window: the restored persons in use.
    ASSERT_TRUE(osoby.DatOsoby->isOpen());
    EXPECT_FALSE(idOsob(*osoby.DatOsoby).contains(103));
    EXPECT_TRUE(idOsob(*osoby.DatOsoby).contains(102));
    // The fresh backup holds what was there before.
    EXPECT_EQ(kopie(), QStringList({"Konfig2401010800.mdb", "Konfig2403141000.mdb"}));
    EXPECT_EQ(platform::db::Connection(PolaczenieDoBazy(folderKopii() + "/Konfig2403141000.mdb"))
                  .scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdOsoby = 103"))
                  .toInt(),
              1);
    EXPECT_FALSE(f.PrzywrocKopie);
    EXPECT_TRUE(f.Komunikat->text().isEmpty());
    EXPECT_TRUE(osoby.KomunikatOsob->text().isEmpty());
    EXPECT_EQ(skrytka(SkrytkaKopii), QStringLiteral("KOPIAOK"));
    EXPECT_EQ(wpisyKopii(), 1);
}

TEST_F(KopiaKonfiguracjiOknaTest, APlainBackupPutsBothWindowsBackOnTheirRecords)
{
    for (long id : {101L, 102L, 103L}) {
        dodajOsobe(id, QStringLiteral("Osoba %1").arg(id));
        dodajUprawnienie({.numer = "0012", .idOsoby = id, .nazwisko = QStringLiteral("Osoba %1").arg(id)});
    }
    stanCzytnika().ProgramOdczytuAktywny = false;
    FTerminale& f = okno();
    FOsoby& osoby = platform::ui::form<FOsoby>();
    osoby.OtworzBazeOsob(0);
    f.Baza->setAbsolutePosition(2);
    osoby.DatOsoby->setAbsolutePosition(3);
    const int osobWUzyciu = osoby.DatOsoby->recordCount();
    dialogs->expectMessage(MsgResult::OK, KopiaWykonana);

    f.KopiaKonfiguracji_Click();

    ASSERT_TRUE(dialogs->verify());
    const DialogCall komunikat = dialogs->calls().last();
    EXPECT_EQ(komunikat.text,
              KopiaWykonana + folderKopii() + QStringLiteral("/Konfig2403141000.mdb\rzostala wykonana."));
    EXPECT_EQ(komunikat.icon, MsgIcon::None);
    ASSERT_TRUE(f.Baza->isOpen());
    EXPECT_EQ(f.Baza->recordCount(), 3);
    EXPECT_EQ(f.Baza->absolutePosition(), 2);
    ASSERT_TRUE(osoby.DatOsoby->isOpen());
    EXPECT_EQ(osoby.DatOsoby->recordSource(), ZrodloOsobWUzyciu());
    EXPECT_EQ(osoby.DatOsoby->recordCount(), osobWUzyciu);
    EXPECT_EQ(osoby.DatOsoby->absolutePosition(), 3);
    EXPECT_TRUE(BazaTerminale().isOpen());
    EXPECT_EQ(wpisyKopii(), 1);
}

}  // namespace
