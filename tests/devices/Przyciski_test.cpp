// The device window's tool bar against the simulated reader program and the
// scripted dialogs: the questions, the clock broadcast, a device's
// configuration and the checks before it, the marked rows and all persons of
// a device sent again, the menus and the restore request.
#include "core/Instalacja.h"
#include "link/CzytajZapiszKlucz.h"
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"

#include <QFrame>

using kavtest::DialogCall;
using kavtest::DialogKind;
using kavtest::SimulatedReader;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Button 3 shows this text in a box, button 5 in the status line.
const QString NicDoPrzeslania = QStringLiteral("Nie ma nic do przesłania.");

// Fixture for the tool bar tests. Unlike the device menu tests it adds no device of its own, so
// each test chooses number, type and version to suit the path it takes.
class PrzyciskiTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        stanCzytnika().ProgramOdczytuAktywny = true;
    }

    // Device `numer` added and made the current one.
    void biezace(const kavtest::UrzadzenieTestowe& u)
    {
        // The row has to be in the table before CzytajUrzadzenie reads it back as the current
        // device.
        dodaj(u);
        biezaceUrzadzenie().wybierz(u.numer, CzytajUrzadzenie(u.numer));
    }

    // The records of the send file with letter `litera`.
    QStringList rekordy(QChar litera) const
    {
        QStringList wynik;
        // A record starts with the four digits of the device number, so the letter is at index 4:
        // "0400m@" counts for 'm'. The length is tested first because at() may not be called
        // beyond the end.
        for (const QString& linia : plikDoWyslania())
            if (linia.size() > 4 && linia.at(4) == litera)
                wynik << linia;
        return wynik;
    }

    // The question of a send button, answered `odpowiedz`.
    void pytanie(MsgResult odpowiedz) { dialogs->expectMessage(odpowiedz, QStringLiteral("Czy kontynuować ?")); }

    // Button `index` answered `odpowiedz` at its question, no other dialog expected.
    void kliknijZPytaniem(FTerminale& f, int index, MsgResult odpowiedz)
    {
        // Just the common ending of the questions is matched; the part before it differs from
        // button to button and is checked in the test for the answer No.
        pytanie(odpowiedz);
        f.Przycisk_Click(index);
    }

    // Every row of the persons grid selected.
    static void zaznaczWszystkie(FTerminale& f) { f.DGO->selectAll(); }
};

// Each of the four sending buttons has its own question, and No must leave files, rows, flags and
// timer as they were.
TEST_F(PrzyciskiTest, NoAtAQuestionSendsNothing)
{
    struct Przypadek {
        int index;
        const char* pytanie;
    };
    const Przypadek przypadki[] = {
        {2, "Będzie przesyłana konfiguracja wybranego urządzenia."},
        {3, "Będą przesyłane tylko zaznaczone rekordy."},
        {4, "Będą przesyłane bieżące rekordy."},
        {5, "Będą przesyłane rekordy wymagające uaktualnienia."},
    };
    biezace({.numer = "0012", .nazwa = "Magazyn", .wersja = "60"});
    dodajUprawnienie({.idOsoby = 1, .nazwisko = "Nowak Jan"});
    FTerminale& f = okno();
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    // With rows marked, button 3 would have something to send, so an empty send file is due to the
    // answer and not to an empty selection.
    zaznaczWszystkie(f);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.index);
        // Put into the opposite of the expected state, so the checks below show that the handler
        // restores both grids even when the answer is No.
        f.DGO->hide();
        f.DGU->setEnabled(false);
        kliknijZPytaniem(f, p.index, MsgResult::No);
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().constLast().text,
                  QString::fromUtf8(p.pytanie) + QStringLiteral("\rCzy kontynuować ?"));
        EXPECT_TRUE(plikDoWyslania().isEmpty());
        EXPECT_FALSE(f.TimerWysylka->isActive());
        EXPECT_FALSE(uprawnienie(1, "FL1").toBool());
        EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_FALSE(zmianyDoWyslania().WyslijOsobyPoKonfiguracji);
        // isVisibleTo asks whether the grid would be seen if the window were shown, so the check
        // does not depend on the window being on screen.
        EXPECT_TRUE(f.DGO->isVisibleTo(&f)) << "the persons grid is shown again";
        EXPECT_TRUE(f.DGU->isEnabled());
    }
}

// The clock setting goes to each device in the table, not just to the current one, and without any
// box.
TEST_F(PrzyciskiTest, ClockAsksEveryDeviceWithoutAQuestion)
{
    biezace({.numer = "0012", .nazwa = "Magazyn"});
    dodaj({.numer = "0013", .nazwa = "Biuro"});
    for (const QString& numer : {QStringLiteral("0012"), QStringLiteral("0013")}) {
        SimulatedReader::RowValues w;
        // An old text is placed in the clock row first. Finding one row with the new text proves
        // that it was replaced and no second row was added.
        w.txt = QStringLiteral("stary");
        reader->writeRow(numer, WierszZegara, w);
    }
    FTerminale& f = okno();

    f.Przycisk_Click(1);

    EXPECT_TRUE(dialogs->calls().isEmpty());
    for (const QString& numer : {QStringLiteral("0012"), QStringLiteral("0013")}) {
        SCOPED_TRACE(numer.toStdString());
        const auto wiersze = reader->rows(numer, WierszZegara);
        ASSERT_EQ(wiersze.size(), 1u);
        EXPECT_EQ(wiersze.front().txt.toString().trimmed(), UstawienieZegara);
    }
    // The setting is written to the devices' own rows; the exchange mailbox gets none.
    EXPECT_TRUE(reader->rows(SkrzynkaWymiany, WierszZegara).empty());
}

// Checks the records written for one device and then the command that tells the reader to fetch
// them. The first two cases sit on either side of a limit: number 0399 gets 8 zone records, 0400
// gets 16. The panel of type 2 gets no zone records but the same B and k records as the others.
TEST_F(PrzyciskiTest, ConfigurationOfADeviceIsQueuedAndPosted)
{
    struct Przypadek {
        kavtest::UrzadzenieTestowe urzadzenie;
        int strefy;  // zone records
        QString ostatniaStrefa;
    };
    const Przypadek przypadki[] = {
        {{.numer = "0399", .nazwa = "Niski", .wersja = "60"}, 8, "8"},
        {{.numer = "0400", .nazwa = "Wysoki", .wersja = "60"}, 16, "@"},
        {{.numer = "0012", .idTypu = 2, .typ = "TROM", .nazwa = "Panel", .wersja = "60",
          .monitor = "000000000000000000000000000000000000000000000000"}, 0, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.urzadzenie.numer.toStdString());
        // Devices of earlier cases stay in the table, so the check of the line beginnings below
        // also proves that none of their records are written.
        biezace(p.urzadzenie);
        FTerminale& f = okno();

        kliknijZPytaniem(f, 2, MsgResult::Yes);

        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(rekordy('B').size(), 1);
        EXPECT_EQ(rekordy('k').size(), 8);
        const QStringList strefy = rekordy('m');
        ASSERT_EQ(strefy.size(), p.strefy);
        // constLast() may not be called on an empty list, which is the normal result for the
        // panel.
        if (!strefy.isEmpty()) {
            // The zone is one character that counts on by character code past '9': the last of 8
            // records has '8' (code 56), the last of 16 has '@' (code 64).
            EXPECT_EQ(strefy.constLast().mid(5, 1), p.ostatniaStrefa);
        }
        for (const QString& linia : plikDoWyslania())
            EXPECT_TRUE(linia.startsWith(p.urzadzenie.numer)) << linia.toStdString();
        EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
        // The persons are not sent in this step; the flag notes that they are to follow the
        // configuration.
        EXPECT_TRUE(zmianyDoWyslania().WyslijOsobyPoKonfiguracji);
        EXPECT_TRUE(zmianyDoWyslania().CzekamNaZmiany);
        EXPECT_TRUE(f.TimerWysylka->isActive());
        // The simulated reader notes the command slot when it makes a pass, so one pass is needed
        // before asking what it has seen.
        reader->tick();
        const auto polecenia = reader->seenIn(SkrytkaPolecen);
        ASSERT_FALSE(polecenia.empty());
        EXPECT_EQ(polecenia.back().text, QStringLiteral("SAZMIANY"));
        EXPECT_EQ(polecenia.back().czas, QStringLiteral("17"));

        // Timer, file and flags are cleared by hand, because the next case runs in the same test
        // and would otherwise find the results of this one.
        f.TimerWysylka->stop();
        QFile::remove(SciezkaPlikuDoWyslania());
        zmianyDoWyslania() = {};
    }
}

// The first two cases would also fail a later check, so the message shown tells which check comes
// first: reader, then connection, then version.
TEST_F(PrzyciskiTest, ConfigurationIsRefusedByTheSendCheckInItsOrder)
{
    struct Przypadek {
        const char* opis;
        bool czytnik;
        QString polaczenie;  // row 208 of the device
        QString wersja;
        QString komunikat;
    };
    const QString wylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");
    const QString brak = QStringLiteral("Brak połączenia z urządzeniem - 0012.");
    const QString wersja35 = QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu.");
    const Przypadek przypadki[] = {
        {"reader off, before everything", false, "Brak polaczenia", "35", wylaczony},
        {"no connection, before the version", true, "Brak polaczenia", "35", brak},
        {"version 35", true, "Polaczony", "35", wersja35},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case adds 0012 again with another version, so the previous row must go first.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        biezace({.numer = "0012", .nazwa = "Magazyn", .wersja = p.wersja});
        stanCzytnika().ProgramOdczytuAktywny = p.czytnik;
        SimulatedReader::RowValues w;
        w.txt = p.polaczenie;
        reader->writeRow(QStringLiteral("0012"), 208, w);
        FTerminale& f = okno();

        // The question is answered before the checks run, so even a send that is bound to be
        // refused asks first.
        dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy kontynuować ?"));
        // A device without connection is told in the status line only, the others in a box.
        const bool tylkoPasek = p.komunikat == brak;
        if (!tylkoPasek)
            dialogs->expectMessage(MsgResult::OK, p.komunikat);
        f.Przycisk_Click(2);

        ASSERT_TRUE(dialogs->verify());
        if (tylkoPasek) {
            EXPECT_EQ(f.Komunikat->text(), brak);
        }
        EXPECT_TRUE(plikDoWyslania().isEmpty());
        EXPECT_TRUE(reader->seenIn(SkrytkaPolecen).empty());
        EXPECT_FALSE(f.TimerWysylka->isActive());
        EXPECT_FALSE(zmianyDoWyslania().WyslijOsobyPoKonfiguracji);
        // A refusal after Yes must bring the persons grid back just as the answer No does.
        EXPECT_TRUE(f.DGO->isVisibleTo(&f));
    }
}

// First the button with nothing marked, which is refused in a box, then with 129 of 130 rows
// marked. The unmarked row shows that the marks decide and not the contents of the grid.
TEST_F(PrzyciskiTest, MarkedRowsNoneRefusedAndEveryMarkedRowSent)
{
    biezace({.numer = "0012", .nazwa = "Magazyn"});
    FTerminale& f = okno();
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));

    pytanie(MsgResult::Yes);
    dialogs->expectMessage(MsgResult::OK, NicDoPrzeslania);
    f.Przycisk_Click(3);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Information);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);

    // More rows than the hundred a bookmark list once held, and one unmarked.
    constexpr int liczba = 130;
    // The number in the name is padded to three digits, as in "Osoba 007", so sorting by name
    // gives the same order as sorting by id.
    for (long id = 1; id <= liczba; ++id)
        dodajUprawnienie({.idOsoby = id, .nazwisko = QStringLiteral("Osoba %1").arg(id, 3, 10, QChar('0'))});
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    // Filled beforehand, so that the empty slot found after the click proves that it was cleared.
    wpiszDoSkrytki(SkrytkaZmianOsob, QStringLiteral("OK"));
    zaznaczWszystkie(f);
    // Takes the last row, index 129, out of the selection. By the order of the names this is
    // person 130, the one whose FL1 must stay down.
    f.DGO->selectionModel()->select(f.DGO->model()->index(liczba - 1, 0),
                                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);

    kliknijZPytaniem(f, 3, MsgResult::Yes);

    ASSERT_TRUE(dialogs->verify());
    for (long id = 1; id <= liczba; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(uprawnienie(id, "FL1").toBool(), id != liczba);
    }
    // The marks are gone after the send, so a second click would not send the same rows again.
    EXPECT_TRUE(f.DGO->selBookmarks().isEmpty());
    EXPECT_TRUE(skrytka(SkrytkaZmianOsob).isEmpty());
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 2);
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_TRUE(f.TimerWysylka->isActive());
}

// Button 4 marks the live persons of the current device. When there are none the update touches no
// row, but that is no failure: the slot is cleared and the send starts just the same.
TEST_F(PrzyciskiTest, AllPersonsOfTheDeviceAreMarkedEvenWhenAllAreRemoved)
{
    struct Przypadek {
        const char* opis;
        bool drugiUsuniety;
    };
    for (const Przypadek& p : {Przypadek{"one removed", false}, Przypadek{"all removed", true}}) {
        SCOPED_TRACE(p.opis);
        // Both tables are emptied so that the second case can add the same devices and persons
        // again.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        biezace({.numer = "0012", .nazwa = "Archiwum"});
        dodaj({.numer = "0013", .nazwa = "Biuro"});
        dodajUprawnienie({.idOsoby = 1, .fl2 = true});
        dodajUprawnienie({.idOsoby = 2, .fl2 = p.drugiUsuniety});
        dodajUprawnienie({.numer = "0013", .idOsoby = 3});
        wpiszDoSkrytki(SkrytkaZmianOsob, QStringLiteral("OK"));
        zmianyDoWyslania() = {};
        FTerminale& f = okno();

        kliknijZPytaniem(f, 4, MsgResult::Yes);

        ASSERT_TRUE(dialogs->verify());
        EXPECT_FALSE(uprawnienie(1, "FL1").toBool()) << "a removed row stays";
        EXPECT_EQ(uprawnienie(2, "FL1").toBool(), !p.drugiUsuniety);
        // A row to be sent again also has its creation date set to a single space; a removed row
        // keeps what it had.
        EXPECT_EQ(uprawnienie(2, "DataUtworzenia").toString() == QStringLiteral(" "), !p.drugiUsuniety);
        EXPECT_FALSE(uprawnienie(3, "FL1").toBool()) << "another device's row stays";
        EXPECT_TRUE(skrytka(SkrytkaZmianOsob).isEmpty());
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 2);
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_TRUE(f.TimerWysylka->isActive());
        // Stopped so that the timer check of the next case cannot pass on a timer still running
        // from this one.
        f.TimerWysylka->stop();
    }
}

// The counterpart of the case without live persons: here the update itself fails, and then nothing
// after it may happen.
TEST_F(PrzyciskiTest, AllPersonsStopWhenTheUpdateFailed)
{
    biezace({.numer = "0012", .nazwa = "Magazyn"});
    FTerminale& f = okno();
    wpiszDoSkrytki(SkrytkaZmianOsob, QStringLiteral("OK"));
    installation->terminale()->execute(QStringLiteral("DROP TABLE OsobyWTerminalu"));

    pytanie(MsgResult::Yes);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("OsobyWTerminalu"));  // the executor's report
    f.Przycisk_Click(4);

    ASSERT_TRUE(dialogs->verify());
    // The old "OK" is still in the slot, so the clearing comes after the update and is skipped
    // when that fails.
    EXPECT_EQ(skrytka(SkrytkaZmianOsob), QStringLiteral("OK"));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_FALSE(f.TimerWysylka->isActive());
}

// The same button is pressed twice in one window: without a changed row it reports that there is
// nothing to copy, and after a row with FL1 set is added it starts the send.
TEST_F(PrzyciskiTest, ChangedRightsGoThroughTheRightsCopy)
{
    biezace({.numer = "0012", .nazwa = "Magazyn"});
    FTerminale& f = okno();

    kliknijZPytaniem(f, 5, MsgResult::Yes);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(f.Komunikat->text(), NicDoPrzeslania) << "nothing changed: nothing to copy";
    EXPECT_FALSE(f.TimerWysylka->isActive());

    dodajUprawnienie({.idOsoby = 7, .nazwisko = "Kowal Ewa", .fl1 = true});
    kliknijZPytaniem(f, 5, MsgResult::Yes);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(f.TimerWysylka->isActive());
}

// Both buttons open the same frame, and the mode flag and the title tell export from printing.
TEST_F(PrzyciskiTest, MenusOpenTheirModeWithoutAQuestion)
{
    struct Przypadek {
        int index;
        bool eksport;
        const char* tytul;
    };
    FTerminale& f = okno();
    for (const Przypadek& p : {Przypadek{0, true, "Eksport Excel(csv)"}, Przypadek{6, false, "Menu Wydruku"}}) {
        SCOPED_TRACE(p.index);
        // Hidden before each click, or the second case would find it still open from the first.
        f.FrameWydruk->hide();
        f.Przycisk_Click(p.index);
        EXPECT_TRUE(dialogs->calls().isEmpty());
        EXPECT_EQ(f.TrybEksportu, p.eksport);
        EXPECT_EQ(f.Label1->text(), QString::fromUtf8(p.tytul));
        EXPECT_TRUE(f.FrameWydruk->isVisibleTo(&f));
    }
}

// Follows the file dialog to the restore request. The name is compared with regard to case:
// "Konfig2403141000.mdb" is taken at once, while "konfig2403141000.mdb" brings up a question, and
// the answer decides.
TEST_F(PrzyciskiTest, RestoreRequestFollowsTheChosenFile)
{
    struct Przypadek {
        const char* opis;
        // No value means that the file dialog was cancelled; then neither a question nor a request
        // follows.
        std::optional<QString> plik;
        std::optional<MsgResult> pytanie;  // question 281
        bool przywroc;
    };
    const QString kopie = SciezkaWBazie(QStringLiteral("\\KopieBaz\\"));
    const Przypadek przypadki[] = {
        {"a backup", kopie + "Konfig2403141000.mdb", std::nullopt, true},
        {"cancel", std::nullopt, std::nullopt, false},
        {"lower case, No", kopie + "konfig2403141000.mdb", MsgResult::No, false},
        {"lower case, Yes", kopie + "konfig2403141000.mdb", MsgResult::Yes, true},
    };
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The first case leaves the flag set, so without this reset the cancelled dialog would
        // seem to have requested a restore.
        f.PrzywrocKopie = false;
        dialogs->expectOpenFile(p.plik);
        if (p.pytanie)
            dialogs->expectMessage(*p.pytanie, QStringLiteral("To nie jest właściwy plik. Czy chcesz spróbować"));

        f.Przycisk_Click(7);

        ASSERT_TRUE(dialogs->verify());
        // The recorded calls pile up over the cases, so the last one belongs to this click. The
        // local name hides the fixture's okno() inside the loop.
        const DialogCall okno = dialogs->calls(DialogKind::OpenFile).constLast();
        EXPECT_EQ(okno.file.filter, QStringLiteral("Wszystkie pliki |*.*|*.mdb|*.mdb"));
        // The index counts from 1, so 2 selects the second pair of the filter, the one for *.mdb
        // files.
        EXPECT_EQ(okno.file.filterIndex, 2);
        EXPECT_EQ(okno.file.initialDir, kopie);
        EXPECT_EQ(f.PrzywrocKopie, p.przywroc);
        // The file name is compared only where a restore was requested; in the other cases it
        // could still hold the name from an earlier one.
        if (p.przywroc) {
            EXPECT_EQ(f.PlikKopiiDoPrzywrocenia, *p.plik);
        }
    }
}

}  // namespace
