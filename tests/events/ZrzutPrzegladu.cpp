// Pictures of the event review in the main window, for a person to look at:
// after a search (scripts/screenshot.sh events-search, in German
// events-search-de) and with the options
// frame and the device list open (scripts/screenshot.sh events-options),
// every event of 200,009 whose devices' names are twenty letters long
// (events-many),
// the print frame with its pages built (events-print), a note shown over
// the grid (events-note) and the person picker with a name's part typed
// (events-person).

#include "OknoPrzegladuFixture.h"

#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "state/Opcje.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

// Each test brings the event review into one state inside the main window and saves a picture of
// that state to a file. SetUp fills the event database and shows the main window; the test then
// opens the review and works it through its own handlers, with the answers to message boxes and
// the printer dialog queued beforehand. Without a picture path a test skips itself, so an ordinary
// run leaves no files. The one thing checked is that the picture could be saved: what it shows is
// left to the eye.
class ZrzutPrzegladu : public kavtest::OknoPrzegladuFixture {
protected:
    void SetUp() override
    {
        // The override replaces the base set-up, so that has to be called by hand, and before the
        // helpers that add devices and events.
        OknoPrzegladuFixture::SetUp();
        urzadzenie("0012", "KAV", "Magazyn główny");
        urzadzenie("0040", "TROM", "Brama wjazdowa");
        urzadzenie("0050", "BEL", "Portiernia");
        const struct {
            const char* data;
            const char* typ;
            int kod;
            const char* nazwisko;
            const char* term;
            const char* st;
            const char* opis;
        } zdarzenia[] = {
            {"2024-05-06 07:58:12", "TROM", 151, "Adamska Ewa", "0040", "", "Przyjście"},
            {"2024-05-06 08:03:40", "KAV", 102, "Kowalski Piotr", "0012", "17", "Pobranie klucza"},
            {"2024-05-06 08:04:02", "KAV", 103, "Kowalski Piotr", "0012", "17", "Otworzenie skrytki"},
            {"2024-05-06 09:12:55", "TROM", 161, "Nowak Jan", "0040", "", "Brak uprawnień"},
            {"2024-05-06 11:30:00", "KON", 505, "Administrator", "0012", "", "Przesłano konfigurację"},
            {"2024-05-06 15:47:21", "KAV", 101, "Kowalski Piotr", "0012", "17", "Zdeponowanie klucza"},
            {"2024-05-06 16:02:09", "KAV", 107, "", "0050", "", "Awaria zasilania 230V"},
            {"2024-05-06 16:20:44", "KAV", 109, "", "0050", "", "Koniec awarii zasilania."},
        };
        // The fields are named, so whatever this table leaves out keeps its default in the
        // fixture's event type.
        for (const auto& z : zdarzenia)
            zdarzenie({.data = z.data, .typ = z.typ, .kod = z.kod, .nazwisko = z.nazwisko, .idTerm = z.term,
                       .stanowisko = z.st, .opis = z.opis});
        kavtest::PokazOknoGlowne(glowne);
    }

    // A member rather than a local: googletest builds a new fixture for each test, so each picture
    // starts from a fresh main window.
    platform::ui::MdiMainWindow glowne;
};

TEST_F(ZrzutPrzegladu, AfterASearch)
{
    // An empty path means that no picture was asked for. GTEST_SKIP returns from the body at once,
    // though SetUp has already run by then.
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    FPrzeglad& f = okno();
    f.Check1(1).click();
    f.Check1(0).click();
    szukaj(f);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, AfterASearchInGerman)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    // Set before the window is fetched and the search run, so that both work under this language.
    opcje().BazaJezyka = 3000;
    FPrzeglad& f = okno();
    f.Check1(1).click();
    f.Check1(0).click();
    szukaj(f);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

// The SQL counts i from 1 to 200001 and adds i seconds to midnight of 7 May, so all these events
// are later than the eight from SetUp. i = 4 gives 4 % 3 = 1, hence device 0061 named "Depozyt
// Łódź Żółć 01". The brackets round 60 + i % 3 are needed because || binds tighter than + in
// SQLite.
TEST_F(ZrzutPrzegladu, EveryEventOfManyWithLongDeviceNames)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    // 200,001 events more, of devices whose names take all their twenty letters.
    installation->zdarzenia()->execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200001) "
                       "INSERT INTO Dane (Data, Typ, KodZd, IdTerm, NazwaUrzadzenia, Nazwisko, Stanowisko, Opis) "
                       "SELECT datetime('2024-05-07', '+' || i || ' seconds'), 'KAV', 102, '00' || (60 + i % 3), "
                       "CASE i % 3 WHEN 0 THEN 'Depozyt zewnętrzny 1' WHEN 1 THEN 'Depozyt Łódź Żółć 01' "
                       "ELSE 'MAGAZYN ŚRODKÓW OCHR' END, 'Kowalski Piotr', '17', 'Pobranie klucza' FROM n"));
    FPrzeglad& f = okno();
    // Both answers must be queued before the search starts: No to the message naming 1000, then an
    // empty input. The print test gives the same answers and gets every row.
    dialogs->expectMessage(platform::ui::MsgResult::No, QStringLiteral("1000"));
    dialogs->expectInput(QString());
    f.Command2_Click(0);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, OptionsWithTheDeviceList)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    FPrzeglad& f = okno();
    f.DTPicker(0).UstawWartosc(QDate(2024, 5, 6));
    zaznacz(f, 4);
    zaznacz(f, 1);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, ThePersonPicker)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    // Four of these five names contain the "ow" typed below; Adamska Ewa is the one without it.
    osoba(17, "Adamska Ewa", true, "Magazyn");
    osoba(23, "Kowalski Piotr", true, "Magazyn");
    osoba(24, "Kowalska Anna", true, "Biuro");
    osoba(5, "Nowak Jan", true, "Portiernia");
    osoba(31, "Sokołowski Adam", true, "Biuro");
    FPrzeglad& f = okno();
    zaznacz(f, 0);
    f.ListaOsob->setEditText(QStringLiteral("ow"));
    // setEditText sends no key event, so the handler is called by hand with the last letter typed.
    f.ListaOsob_KeyUp('W', Qt::NoModifier);
    f.ListaOsob->setCurrentIndex(1);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, ThePrintFrame)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    FPrzeglad& f = okno();
    szukaj(f);
    // Queued first, because the print button asks for a printer before its frame opens. The test
    // stops once the pages are built and does not go on to the output button, so nothing is
    // printed.
    dialogs->expectPrinter(true);
    f.ComPrint_Click(1);
    f.OpcjaWydruku(0).setChecked(true);
    f.Command1_Click(0);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, TheExportFrame)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    FPrzeglad& f = okno();
    szukaj(f);
    // Index 0 opens the same frame for an export, which asks for no printer; hence no dialog is
    // queued here.
    f.ComPrint_Click(0);
    f.OpcjaWydruku(0).setChecked(true);
    f.Command1_Click(0);
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutPrzegladu, ANote)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    FPrzeglad& f = okno();
    szukaj(f);
    dialogs->expectMessage(platform::ui::MsgResult::Yes, QStringLiteral("uwagę"));
    // Row 2, column 8: the same cell is made current at the end, which puts its note in the
    // picture.
    f.DataZdarzen_DblClick(2, 8);
    f.TextUwagi->insertPlainText(QStringLiteral("Klucz pobrany poza godzinami pracy magazynu;\n"
                                                "kierownik zmiany powiadomiony telefonicznie."));
    // The second question belongs to saving, so its answer is queued only after the first has been
    // used up.
    dialogs->expectMessage(platform::ui::MsgResult::Yes, QStringLiteral("zapisać"));
    f.UwCom3_Click(5);
    f.DataZdarzen->setCurrentIndex(f.Zdarzenia->index(2, 8));
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
