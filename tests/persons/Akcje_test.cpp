// The persons window's actions: every button and menu label as one table
// (what each starts, the operator's rights, no person, the grid given back),
// the card prefix and bramki.cfg, typed card numbers, a card removed, the
// lists of inactive and present persons, the way to the rows to send and
// the menu's highlight.
#include "persons/EdycjaOsobFixture.h"

#include "core/Bramki.h"
#include "devices/FTerminale.h"
#include "link/Skrytki.h"
#include "persons/FormPIN.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <vector>

namespace kavtest {
namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

const QString BrakOsoby = QStringLiteral("Nie została wybrana żadna osoba.");
const QString KartaUzywana = QStringLiteral("Ta karta jest już używana.");
const QString PytaniePrefiks = QStringLiteral("Czy chcesz wpisać prefiks z klawiatury?");
const QString PytanieCzytnik = QStringLiteral("Czy chcesz odczytać prefiks z czytnika?");
const QString TytulPrefiksu = QStringLiteral("Prefiks systemu kart.");

// Both are single bits of the operator's rights, so 255 holds them together and clearing one
// leaves the other: 255 without 16 is 239, without 128 it is 127.
constexpr int PrawaNadawania = 16;
constexpr int PrawaWydruku = 128;

class AkcjeOknaTest : public EdycjaOsobFixture {};

// --- Every button and menu label ---

struct Akcja {
    // Also the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* nazwa;
    bool menu;
    // Counts within the buttons or within the menu labels, as chosen by the flag above. The same
    // number can mean different actions: 8 prints as a button but removes the card as a label.
    int indeks;
    int prawo;   // the rights bit that offers it; 0 always offered
    bool osoba;  // it reads the selected person (text 45 without one)
    // The dialogs it shows for person 1 (program access, no card), answered.
    std::function<void(FakeDialogService&)> dialogi;
    // What it did, seen in the window.
    std::function<void(FOsoby&)> skutek;
    // False in the entries that leave the rights frame or the PIN window open, as the grid then
    // stays disabled until that is finished.
    bool siatkaPo = true;  // the grid enabled afterwards
};

// GoogleTest calls this to name the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const Akcja& a, std::ostream* os)
{
    *os << a.nazwa;
}

void bezDialogow(FakeDialogService&) {}
// The card search asks for the reader's port first; no answer ends it.
void pytanieOPortCzytnika(FakeDialogService& d)
{
    d.expectInput(QString(), QStringLiteral("Podaj numer portu COM"));
}
void bezSkutku(FOsoby&) {}

// The finder and the photos share FrameZdjecia, so its being visible is not enough: the caption
// tells which of the two was opened.
void szukajka(FOsoby& f)
{
    EXPECT_FALSE(f.Lista->isHidden());
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_EQ(f.LabelZdjecia->text(), QStringLiteral("Znajdź osobę"));
}

void zdjecia(FOsoby& f)
{
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_EQ(f.LabelZdjecia->text(), QStringLiteral("Dodaj zdjęcie"));
}

// Compares the SQL behind the list, not its rows, so it holds even with a single person in the
// table.
void lista(FOsoby& f, const ListaOsob& oczekiwana)
{
    EXPECT_EQ(f.DatOsoby->recordSource(), oczekiwana.sql());
}

// The expected dialog texts may be just the beginning of what is shown. The question about
// removing a card, for example, continues with the person's name.
const Akcja Akcje[] = {
    {"Button0NewPerson", false, 0, 0, false, bezDialogow, [](FOsoby& f) { lista(f, ListaWszystkichOsob()); }},
    {"Button1From1000", false, 1, 0, false, bezDialogow, [](FOsoby& f) { lista(f, ListaOsobOd1000()); }},
    {"Button2Finder", false, 2, 0, false, bezDialogow, szukajka},
    {"Button3Rights", false, 3, PrawaNadawania, false, bezDialogow,
     [](FOsoby& f) { EXPECT_FALSE(f.FrameUprawnienia->isHidden()); }, false},
    {"Button4Photos", false, 4, 0, false, bezDialogow, zdjecia},
    {"Button5Pin", false, 5, 0, true, bezDialogow,
     [](FOsoby&) { EXPECT_TRUE(platform::ui::form<FormPIN>().isVisible()); }, false},
    {"Button6Prefix", false, 6, PrawaNadawania, false,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::Cancel, PytaniePrefiks); },
     [](FOsoby&) { EXPECT_TRUE(QFile::exists(PlikBramek())); }},
    {"Button7CardZeros", false, 7, 0, true,
     [](FakeDialogService& d) { d.expectInput(QString(), QStringLiteral("Wprowadź 10 znaków numeru karty.")); },
     bezSkutku},
    // The printed list and the export are called as they are.
    {"Button8Print", false, 8, PrawaWydruku, false, [](FakeDialogService& d) { d.expectPrinter(false); }, bezSkutku},
    {"Button9Backup", false, 9, 0, false,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::OK, QStringLiteral("Kopia konfiguracji ")); },
     bezSkutku},
    {"Button11Remove", false, 11, 0, true,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::Cancel, QStringLiteral("Czy chcesz usunąć osobę?")); },
     bezSkutku},
    {"Button12Inactive", false, 12, 0, false,
     [](FakeDialogService& d) { d.expectInput(QStringLiteral("0"), QStringLiteral("Proszę wpisać ilość dni.")); },
     [](FOsoby& f) { EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Wykaz osoób, które"))); }},
    {"Button13CardSearch", false, 13, 0, false, pytanieOPortCzytnika, bezSkutku},
    {"Button14Export", false, 14, 0, false, [](FakeDialogService& d) { d.expectSaveFile(std::nullopt); }, bezSkutku},
    {"Button15ToSend", false, 15, 0, false, bezDialogow,
     [](FOsoby& f) {
         EXPECT_TRUE(f.isHidden());
         // The request stays set here. In the test with a main window the device window is
         // activated and takes it.
         EXPECT_TRUE(zmianyDoWyslania().AktualizujPoAktywacji);
     }},
    {"Button16Present", false, 16, 0, false, bezDialogow,
     [](FOsoby& f) { lista(f, ListaOsobObecnych()); }},
    {"Button17Larger", false, 17, 0, false, bezDialogow, bezSkutku},
    {"Button18Smaller", false, 18, 0, false, bezDialogow, bezSkutku},
    {"Button19None", false, 19, 0, false, bezDialogow, bezSkutku},
    {"Menu0NewById", true, 0, 0, false,
     [](FakeDialogService& d) {
         // The name is asked even though the number was left unanswered, so both dialogs must be
         // expected, in this order.
         d.expectInput(QString(), QStringLiteral("Wpisz numer ID osoby.")).expectInput(QString(),
                                                                                    QStringLiteral("Wpisz nazwisko"));
     },
     bezSkutku},
    {"Menu1Cancel", true, 1, 0, false, bezDialogow, bezSkutku},
    {"Menu2Finder", true, 2, 0, false, bezDialogow, szukajka},
    {"Menu3Rights", true, 3, PrawaNadawania, false, bezDialogow,
     [](FOsoby& f) { EXPECT_FALSE(f.FrameUprawnienia->isHidden()); }, false},
    {"Menu4Photos", true, 4, 0, false, bezDialogow, zdjecia},
    {"Menu5Pin", true, 5, 0, true, bezDialogow,
     [](FOsoby&) { EXPECT_TRUE(platform::ui::form<FormPIN>().isVisible()); }, false},
    {"Menu6Prefix", true, 6, PrawaNadawania, false,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::Cancel, PytaniePrefiks); },
     [](FOsoby&) { EXPECT_TRUE(QFile::exists(PlikBramek())); }},
    {"Menu7CardBlanks", true, 7, 0, true,
     [](FakeDialogService& d) { d.expectInput(QString(), QStringLiteral("Wprowadź 10 znaków numeru karty.")); },
     bezSkutku},
    {"Menu8RemoveCard", true, 8, 0, true,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::Cancel, QStringLiteral("Czy chcesz usunąć kartę?")); },
     bezSkutku},
    {"Menu9Remove", true, 9, 0, true,
     [](FakeDialogService& d) { d.expectMessage(MsgResult::Cancel, QStringLiteral("Czy chcesz usunąć osobę?")); },
     bezSkutku},
    {"Menu10From1000", true, 10, 0, false, bezDialogow, [](FOsoby& f) { lista(f, ListaOsobOd1000()); }},
    {"Menu11CardSearch", true, 11, 0, false, pytanieOPortCzytnika, bezSkutku},
    {"Menu12None", true, 12, 0, false, bezDialogow, bezSkutku},
};

class AkcjaTest : public EdycjaOsobFixture, public ::testing::WithParamInterface<Akcja> {
protected:
    void SetUp() override
    {
        // The base part has to run first: the person below is inserted into the installation that
        // it sets up.
        EdycjaOsobFixture::SetUp();
        // With a prefix of 4, the number stored for a card has 10 characters of the full 14, which
        // is the count named in the card question.
        opcje().DlugoscPrefiksuKarty = 4;
        dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa"), .dostepDoProgramu = true});
    }

    // The action clicked while its menu is open and the grid disabled (as
    // reading a person leaves it).
    void kliknij(FOsoby& f, const Akcja& a)
    {
        // Both are put into the opposite of the expected end state, so the checks after the click
        // can't pass unless the action closed the menu and enabled the grid.
        f.FrameDodajUsun->show();
        f.DataGridOsob->setEnabled(false);
        // The handlers are called directly rather than through a mouse click, so they run even for
        // a control that is disabled.
        if (a.menu)
            f.WyborAkcji_Click(a.indeks);
        else
            f.ComAkcja_Click(a.indeks);
    }

    FOsoby& zPrawami(int prawa)
    {
        // The login comes before the window is opened, so that the window offers its actions by
        // these rights.
        sesja().zaloguj(1, prawa, QStringLiteral("Operator"));
        FOsoby& f = otworz();
        f.UstawPrzejscieDoWysylki(true);
        return f;
    }
};

TEST_P(AkcjaTest, OfferedItRunsAndGivesTheGridBack)
{
    const Akcja& a = GetParam();
    FOsoby& f = zPrawami(255);
    // The answers must be queued before the click, because the action shows its dialogs and reads
    // the answers while it runs.
    a.dialogi(dialogs.fake());

    kliknij(f, a);

    // Checked first and fatally: if a dialog was missed, the action took another path and the
    // checks of its effect would only mislead.
    ASSERT_TRUE(dialogs->verify());
    a.skutek(f);
    EXPECT_TRUE(f.FrameDodajUsun->isHidden());
    EXPECT_EQ(f.DataGridOsob->isEnabled(), a.siatkaPo);
}

// The actions offered by a rights bit, and those that read the selected person.
std::vector<Akcja> AkcjeGdzie(bool (*warunek)(const Akcja&))
{
    // The condition is a plain function pointer, so the lambdas passed to it can't capture
    // anything. The entries are copied, which keeps the result independent of the table.
    std::vector<Akcja> wynik;
    for (const Akcja& a : Akcje) {
        if (warunek(a))
            wynik.push_back(a);
    }
    return wynik;
}

// GoogleTest ties parameter values to the fixture class, so each narrower selection needs a class
// of its own. Otherwise these tests would also run for entries without a right or a person.
class AkcjaZaPrawemTest : public AkcjaTest {};
class AkcjaOsobyTest : public AkcjaTest {};

TEST_P(AkcjaZaPrawemTest, WithoutItsRightItDoesNothing)
{
    const Akcja& a = GetParam();
    // Only the action's own bit is taken away. For the rights action this leaves 239, which still
    // includes printing, so no other lack can explain the refusal.
    FOsoby& f = zPrawami(255 & ~a.prawo);
    EXPECT_FALSE(a.menu ? f.WyborAkcji(a.indeks).isEnabled() : f.ComAkcja(a.indeks).isEnabled());

    // The control is disabled, but the handler is still reached here, so it has to check the right
    // itself.
    kliknij(f, a);

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_TRUE(f.FrameUprawnienia->isHidden());
    // Even a refused action closes the menu and gives the grid back; otherwise the operator would
    // be left with a window that takes no input.
    EXPECT_TRUE(f.FrameDodajUsun->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_P(AkcjaOsobyTest, WithNoPersonItSaysSoAndDoesNothing)
{
    const Akcja& a = GetParam();
    // The persons are deleted before the window opens, so it never has a current person.
    installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
    FOsoby& f = zPrawami(255);
    dialogs->expectMessage(MsgResult::OK, BrakOsoby);

    kliknij(f, a);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constFirst().icon, MsgIcon::Exclamation);
    // Two of the entries open the PIN window when there is a person; the message must take its
    // place, not come before it.
    EXPECT_FALSE(platform::ui::form<FormPIN>().isVisible());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

const auto NazwaAkcji = [](const auto& info) { return std::string(info.param.nazwa); };
INSTANTIATE_TEST_SUITE_P(KazdaAkcja, AkcjaTest, ::testing::ValuesIn(Akcje), NazwaAkcji);
// Five entries pass this condition: rights and prefix, each as button and label, and the print
// button.
INSTANTIATE_TEST_SUITE_P(ZaPrawem, AkcjaZaPrawemTest,
                         ::testing::ValuesIn(AkcjeGdzie([](const Akcja& a) { return a.prawo != 0; })), NazwaAkcji);
// Seven entries pass this one: PIN, card number and person removal in both forms, and the card
// removal in the menu.
INSTANTIATE_TEST_SUITE_P(ZOsoba, AkcjaOsobyTest,
                         ::testing::ValuesIn(AkcjeGdzie([](const Akcja& a) { return a.osoba; })), NazwaAkcji);

TEST_F(AkcjeOknaTest, TheInactivePersonsAreOfferedInPolishOnly)
{
    opcje().BazaJezyka = 2000;
    FOsoby& f = okno();
    EXPECT_FALSE(f.ComAkcja(12).isEnabled());
    // The button is disabled, yet its handler is called as well: it must not ask for the number of
    // days either.
    f.ComAkcja_Click(12);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(AkcjeOknaTest, HoveringHighlightsOnlyTheLabelUnderThePointer)
{
    FOsoby& f = otworz();
    f.WyborAkcji_MouseMove(2, 0, 0, 10, 10);
    // The second move has to undo the first: label 2 must be white and no longer bold, although
    // nothing reported that the pointer left it.
    f.WyborAkcji_MouseMove(5, 0, 0, 10, 10);
    for (int i = 0; i <= 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.WyborAkcji(i).foreColor(), i == 5 ? platform::ui::vbcolor::Black : platform::ui::vbcolor::White);
        EXPECT_EQ(f.WyborAkcji(i).isBold(), i == 5);
    }
}

// --- The card prefix ---

class PrefiksTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        opcje().DlugoscPrefiksuKarty = 4;
        // Records 1..8 with bytes of every kind, record 9 with the prefix.
        QByteArray plik;
        // The bytes vary with the record and the position, so a byte that is moved, lost or
        // translated on writing shows up. Record 1 starts with 37, record 8 with 296 & 255 = 40.
        for (int n = 1; n <= 8; ++n) {
            QByteArray rekord(RekordBramki::Dlugosc, '\0');
            for (int i = 0; i < rekord.size(); ++i)
                rekord[i] = char((n * 37 + i * 11) & 0xFF);
            plik += rekord;
        }
        // Record 9 is 20 bytes followed by a text of 14: the prefix 1234 and ten blanks.
        plik += QByteArray(20, '\x7F') + QByteArray("1234          ");
        QFile f(PlikBramek());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(plik);
        f.close();
        przed = plik;
        // The records are loaded before the window is used, as the action writes the whole file
        // and not just the record it changes.
        ASSERT_TRUE(WczytajBramki(PlikBramek()));
        stanInstalacji().PrefiksKarty = PrefiksKartyZBramek(4);
    }

    // A file that can't be opened gives an empty array, so a comparison with it fails instead of
    // stopping the test.
    static QByteArray plikBramek()
    {
        QFile f(PlikBramek());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The file as before but for the text of record 9.
    QByteArray zTekstem9(const QByteArray& tekst) const
    {
        QByteArray wynik = przed;
        // Skips eight whole records and the 20 bytes before the text in the ninth. The new text
        // must have 14 bytes too, or the length of the file would change.
        wynik.replace(8 * RekordBramki::Dlugosc + 20, 14, tekst);
        return wynik;
    }

    QByteArray przed;
};

TEST_F(PrefiksTest, ATypedPrefixIsMadeAsLongAsThePrefixAndWrittenIntoRecord9Only)
{
    // Short entries are filled with zeros on the left, and long ones keep their first four
    // characters. The order matters: the last, empty entry expects the prefix left by the one
    // before it.
    struct {
        QString wpis;
        QString prefiks;
    } const przypadki[] = {
        {QStringLiteral("12"), QStringLiteral("0012")},    {QStringLiteral("123456"), QStringLiteral("1234")},
        {QStringLiteral("ABCD"), QStringLiteral("ABCD")},  {QStringLiteral("x"), QStringLiteral("000x")},
        {QString(), QStringLiteral("000x")},  // empty: as it was
    };
    FOsoby& f = otworz();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpis.toStdString());
        // The list of dialogs grows over all passes, so the number so far marks where this pass's
        // question will stand.
        const qsizetype od = dialogs->calls().size();
        dialogs->expectMessage(MsgResult::Yes, PytaniePrefiks)
            .expectInput(p.wpis, QStringLiteral("Wprowadź 4 znaków kodu systemu kart."));

        f.ComAkcja_Click(6);

        ASSERT_TRUE(dialogs->verify());
        const DialogCall pytanie = dialogs->calls().at(od);
        EXPECT_EQ(pytanie.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(pytanie.icon, MsgIcon::Question);
        EXPECT_EQ(pytanie.title, TytulPrefiksu);
        EXPECT_EQ(dialogs->calls().constLast().title, TytulPrefiksu);
        EXPECT_EQ(stanInstalacji().PrefiksKarty, p.prefiks);
        // The four characters of the prefix and ten blanks fill the 14 bytes again. Comparing the
        // whole file shows that no other byte moved.
        EXPECT_EQ(plikBramek(), zTekstem9(p.prefiks.toLatin1() + QByteArray(10, ' ')));
    }
}

TEST_F(PrefiksTest, NoOrCancelKeepsThePrefixAndRewritesTheFileAlike)
{
    FOsoby& f = otworz();
    // No leads on to the question about the reader, while Cancel ends at once. That is why the
    // second click below expects a single dialog.
    dialogs->expectMessage(MsgResult::No, PytaniePrefiks).expectMessage(MsgResult::No, PytanieCzytnik);
    f.WyborAkcji_Click(6);
    dialogs->expectMessage(MsgResult::Cancel, PytaniePrefiks);
    f.ComAkcja_Click(6);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().at(1).buttons, MsgButtons::YesNo);
    EXPECT_EQ(stanInstalacji().PrefiksKarty, QStringLiteral("1234"));
    // The file is written in each of these cases, so equality here means that reading and writing
    // it lose nothing.
    EXPECT_EQ(plikBramek(), przed);
}

TEST_F(PrefiksTest, TheReaderIsAskedForThePrefixOnlyWhileTheActionReadsIt)
{
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::No, PytaniePrefiks).expectMessage(MsgResult::Yes, PytanieCzytnik);
    // The reading asks for the reader's port; no answer ends it.
    pytanieOPortCzytnika(dialogs.fake());
    f.ComAkcja_Click(6);
    ASSERT_TRUE(dialogs->verify());
    // The flag must be lowered even though the reading ended without a card; left up, it would
    // make a later card be read as a prefix.
    EXPECT_FALSE(odczytKarty().PobierzPrefiksZKarty);
    EXPECT_EQ(plikBramek(), przed);
}

TEST_F(PrefiksTest, WithoutAPrefixNothingIsAskedOrWritten)
{
    opcje().DlugoscPrefiksuKarty = 0;
    // The file is removed so that its absence at the end proves that nothing was written. With a
    // prefix in use, even a cancelled action creates it.
    ASSERT_TRUE(QFile::remove(PlikBramek()));
    FOsoby& f = otworz();
    f.ComAkcja_Click(6);
    f.WyborAkcji_Click(6);
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_FALSE(QFile::exists(PlikBramek()));
}

// --- Typed card numbers and a card removed ---

class KartaTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        opcje().DlugoscPrefiksuKarty = 4;
        dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
        // Person 2 already holds the zero-filled form of 12345, the number that the test of a card
        // in use types for person 1.
        installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = '0000012345' WHERE IdOsoby = 2"));
        // Both persons have a row in the same device, so a test can see that only the changed
        // person's row is marked.
        dodaj({{QStringLiteral("0012"), 1, QStringLiteral("Adamska Ewa")},
               {QStringLiteral("0012"), 2, QStringLiteral("Nowak Jan")}});
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
    }

    // The window with person `id` current.
    FOsoby& wybierz(long id)
    {
        // Finding a person moves only the recordset. The call to repositioned() is what makes the
        // window take that person as its current one.
        FOsoby& f = otworz();
        EXPECT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1));
        f.DatOsoby->repositioned();
        return f;
    }

    QString karta(long id) const { return kolumna(id, QStringLiteral("Karta")).toString(); }
    long biezaca() { return long(okno().DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong()); }
    // The mark that makes a device row go out with the next sending.
    bool fl1(long id) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT FL1 FROM OsobyWTerminalu WHERE IdOsoby = ?"), {qlonglong(id)})
            .toBool();
    }
};

TEST_F(KartaTest, ATypedNumberIsStoredWithoutThePrefixZeroFilledOrBlankFilled)
{
    // The button fills with zeros on the left and the menu with blanks on the right. An entry that
    // is too long is cut after ten characters, so 98765432109 loses its last 9.
    struct {
        bool menu;
        QString wpis;
        QString karta;
    } const przypadki[] = {
        {false, QStringLiteral("54321"), QStringLiteral("0000054321")},
        {false, QStringLiteral("98765432109"), QStringLiteral("9876543210")},
        {true, QStringLiteral("54321"), QStringLiteral("54321     ")},
        {true, QStringLiteral("AB"), QStringLiteral("AB        ")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpis.toStdString());
        FOsoby& f = wybierz(1);
        const qsizetype od = dialogs->calls().size();
        dialogs->expectInput(p.wpis, QStringLiteral("Wprowadź 10 znaków numeru karty.\r1 Adamska Ewa"));
        // Starts as the value that would fail, so the check below also catches a dialog during
        // which the callback never ran.
        bool trwa = true;
        dialogs->whileOpen([&] { trwa = odczytKarty().TrwaOdczytKarty; });

        p.menu ? f.WyborAkcji_Click(7) : f.ComAkcja_Click(7);

        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().at(od).title, QStringLiteral("Numer karty"));
        EXPECT_FALSE(trwa) << "the number is not stored while it is asked";
        EXPECT_EQ(karta(1), p.karta);
        EXPECT_EQ(karta(2), QStringLiteral("0000012345"));
        EXPECT_TRUE(fl1(1));
        EXPECT_FALSE(fl1(2));
        // Each pass adds an entry to the journal, so only the last one belongs to this pass.
        EXPECT_EQ(dziennik().back(), (WierszDziennika{506, QStringLiteral("Zmiana numeru karty"), 1, QStringLiteral("Adamska Ewa")}));
        EXPECT_FALSE(odczytKarty().TrwaOdczytKarty);
        // The code of a card change. It is the same whether the number is typed or the card is
        // removed.
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 1);
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
        // Clears the mark set in this pass; otherwise the next pass would find it set already and
        // prove nothing.
        installation->terminale()->execute(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = FALSE"));
    }
}

TEST_F(KartaTest, ANumberAnotherPersonHasIsRefusedAndItsOwnerShown)
{
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu);
        FOsoby& f = wybierz(1);
        // The button turns 12345 into 0000012345 and so meets person 2's card. The menu fills with
        // blanks instead, so the whole number has to be typed there to collide.
        dialogs->expectInput(menu ? QStringLiteral("0000012345") : QStringLiteral("12345"))
            .expectMessage(MsgResult::OK, KartaUzywana);
        bool trwa = false;
        // This watches the last dialog expected, the refusal. By then the entry has been taken and
        // the storing is under way, so the flag is up, unlike while the number is being asked.
        dialogs->whileOpen([&] { trwa = odczytKarty().TrwaOdczytKarty; });

        menu ? f.WyborAkcji_Click(7) : f.ComAkcja_Click(7);

        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Critical);
        EXPECT_TRUE(trwa);
        EXPECT_EQ(karta(1), QString());
        // The window moves from person 1 to the owner of the card and selects that row, so the
        // operator sees who has it.
        EXPECT_EQ(biezaca(), 2);
        EXPECT_TRUE(f.DataGridOsob->selBookmarks().contains(f.DatOsoby->recordset().bookmark()));
        EXPECT_FALSE(fl1(1));
        EXPECT_TRUE(dziennik().empty());
    }
}

TEST_F(KartaTest, QuestionMarksPassOnlyThroughTheMenu)
{
    // Without a prefix the stored number has the full 14 characters, so the question marks below
    // are neither cut nor filled.
    opcje().DlugoscPrefiksuKarty = 0;
    const QString znaki(14, u'?');
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = ? WHERE IdOsoby = 2"), {znaki});

    FOsoby& f = wybierz(1);
    dialogs->expectInput(znaki).expectMessage(MsgResult::OK, KartaUzywana);
    f.ComAkcja_Click(7);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(1), QString());

    // The refusal has left person 2 current, so person 1 must be chosen again before the second
    // try.
    wybierz(1);
    dialogs->expectInput(znaki);
    f.WyborAkcji_Click(7);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(1), znaki);
    // Two persons now hold the same text: the menu lets a number made of question marks through
    // without the check for a card in use.
    EXPECT_EQ(karta(2), znaki);
}

TEST_F(KartaTest, AnEmptyAnswerStoresNothing)
{
    FOsoby& f = wybierz(1);
    dialogs->expectInput(QString());
    f.ComAkcja_Click(7);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(1), QString());
    EXPECT_TRUE(dziennik().empty());
}

TEST_F(KartaTest, RemovingACardLeavesBlanksMarksTheRowsAndJournalsNothing)
{
    // The same person is asked twice. The cancelled question comes first, so its checks see the
    // card still in place.
    FOsoby& f = wybierz(2);
    dialogs->expectMessage(MsgResult::Cancel, QStringLiteral("Czy chcesz usunąć kartę?\rNowak Jan"));
    f.WyborAkcji_Click(8);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(2), QStringLiteral("0000012345"));
    EXPECT_FALSE(fl1(2));

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czy chcesz usunąć kartę?\rNowak Jan"));
    f.WyborAkcji_Click(8);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().buttons, MsgButtons::OKCancel);
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Question);
    // The card becomes ten blanks, the full 14 less the prefix of 4, and neither Null nor an empty
    // text.
    EXPECT_EQ(karta(2), QString(10, u' '));
    EXPECT_TRUE(fl1(2));
    EXPECT_FALSE(fl1(1));
    // The typed number is journalled but the removal is not, although both mark the device row and
    // set the same code.
    EXPECT_TRUE(dziennik().empty());
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 1);
}

// --- The lists of inactive and present persons ---

class ListyTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        // One person for each reason to be listed or left out. Person 5 is not active and person 6
        // has no record in use, so neither may appear in any list here.
        struct {
            long id;
            const char* nazwisko;
            bool nowy;
            bool aktywny;
            QVariant dzialanie;
            bool obecnosc;
        } const osoby[] = {
            {1, "Bez Aktywności", true, true, QVariant(), true},
            {2, "Dawno Była", true, true, QStringLiteral("2024-01-10 08:00 Wejście"), false},
            {3, "Wczoraj Była", true, true, QStringLiteral("2024-07-14 17:00 Wyjście"), true},
            {4, "Dziś Była", true, true, QStringLiteral("2024-07-15 08:00 Wejście"), true},
            {5, "Nieaktywna Osoba", true, false, QVariant(), true},
            {6, "Wolne Miejsce", false, true, QVariant(), true},
            {7, "Ala Obecna", true, true, QStringLiteral("2024-07-15 09:00 Wejście"), true},
        };
        for (const auto& o : osoby) {
            dodaj({.id = o.id, .nazwisko = QString::fromUtf8(o.nazwisko), .nowy = o.nowy, .aktywny = o.aktywny});
            installation->terminale()->execute(
                QStringLiteral("UPDATE Osoby SET Dzialanie = ?, Obecnosc = ? WHERE IdOsoby = ?"),
                {o.dzialanie, o.obecnosc, qlonglong(o.id)});
        }
    }

    std::vector<long> listowane()
    {
        std::vector<long> wynik;
        platform::db::Recordset& rs = okno().DatOsoby->recordset();
        // Rows are counted from 1, and they are read without moving the current one.
        for (int r = 1; r <= rs.recordCount(); ++r)
            wynik.push_back(long(rs.valueAt(r, rs.fieldIndex(QStringLiteral("IdOsoby"))).toLongLong()));
        return wynik;
    }
};

TEST_F(ListyTest, TheInactivePersonsAreThoseWithoutActivityAfterTheBoundDay)
{
    // The bound is today less the days typed: 180 days before 2024-07-15 is 2024-01-17. Listed are
    // persons with no activity at all or with the last one before that day; activity on the day
    // itself keeps a person out.
    struct {
        QString wpis;
        QString dzien;
        std::vector<long> osoby;
    } const przypadki[] = {
        {QStringLiteral("180"), QStringLiteral("2024-01-17"), {1, 2}},
        {QStringLiteral("0"), QStringLiteral("2024-07-15"), {1, 2, 3}},
        {QStringLiteral("abc"), QStringLiteral("2024-07-15"), {1, 2, 3}},
        {QStringLiteral("0.5"), QStringLiteral("2024-07-14"), {1, 2}},
        {QStringLiteral("'; DROP TABLE Osoby; --"), QStringLiteral("2024-07-15"), {1, 2, 3}},
        {QStringLiteral("-1"), QStringLiteral("2024-07-16"), {1, 2, 3, 4, 7}},
    };
    FOsoby& f = otworz();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wpis.toStdString());
        dialogs->expectInput(p.wpis, QStringLiteral("Proszę wpisać ilość dni.\r\nZostaną wyświetlone osoby,\r\nktóre "
                                                    "w tym czasie nie rejestrowały się w systemie."));

        f.ComAkcja_Click(12);

        ASSERT_TRUE(dialogs->verify());
        const DialogCall pytanie = dialogs->calls().constLast();
        EXPECT_EQ(pytanie.title, QStringLiteral("Wykaz osób nieaktywnych"));
        EXPECT_EQ(pytanie.defaultText, QStringLiteral("180"));
        // The day goes into the query as a parameter. The entries that are no number count as 0
        // days and give today as the bound.
        EXPECT_EQ(f.DatOsoby->parameters(), QVariantList{p.dzien});
        EXPECT_EQ(listowane(), p.osoby);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Wykaz osoób, które nie rejestrowały się w systemie do dnia %1 "
                                                  "Ilość osób: %2")
                                       .arg(p.dzien)
                                       .arg(p.osoby.size()));
    }
    // A header click orders the same persons by name.
    f.DataGridOsob_HeadClick(KNazwisko);
    // Sorting keeps the bound of the last entry, so the same five persons remain: Ala, Bez, Dawno,
    // Dziś, Wczoraj.
    EXPECT_EQ(listowane(), (std::vector<long>{7, 1, 2, 4, 3}));
}

TEST_F(ListyTest, AnEmptyAnswerChangesNothingNotEvenTheCaption)
{
    FOsoby& f = otworz();
    f.setWindowTitle(QStringLiteral("Przed"));
    const QString zrodlo = f.DatOsoby->recordSource();
    // Disabled beforehand to show that this path leaves early, even before the grid is given back.
    // With an answer the same action does enable it.
    f.DataGridOsob->setEnabled(false);
    dialogs->expectInput(QString());

    f.ComAkcja_Click(12);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Przed"));
    EXPECT_EQ(f.DatOsoby->recordSource(), zrodlo);
    EXPECT_FALSE(f.DataGridOsob->isEnabled());
}

TEST_F(ListyTest, ThePresentPersonsAreTheActiveOnesOnSiteByName)
{
    FOsoby& f = otworz();
    f.ComAkcja_Click(16);
    // Person 2 is not on site, 5 is not active and 6 has no record in use. The four left are
    // ordered by name, not by number.
    EXPECT_EQ(listowane(), (std::vector<long>{7, 1, 4, 3}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wykaz osob obecnych. Ilość - 4"));
}

// --- To the rows to send ---

TEST_F(AkcjeOknaTest, TheWayToSendingShowsTheDeviceWindowsRowsWaiting)
{
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ) VALUES ('0012', 'Magazyn', 1, 'KAV')"));
    dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa")});
    // The row is marked as still to be sent, so the device window has exactly one row to show.
    dodaj({{QStringLiteral("0012"), 1, QStringLiteral("Adamska Ewa"), true, {}, true}});
    // Set before the window is opened, so that the way to sending is offered when the click comes.
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;
    // The device window takes the request when it is activated, so this test needs a real main
    // window that is shown.
    platform::ui::MdiMainWindow glowne;
    glowne.show();
    FOsoby& f = oknoZMenu();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.ComAkcja(15).isEnabled());

    f.ComAkcja_Click(15);
    // Activation arrives as an event. Until the queue is processed, the request would still be set
    // and the list not yet filled.
    QCoreApplication::processEvents();

    EXPECT_FALSE(f.isVisible());
    FTerminale& urzadzenia = platform::ui::form<FTerminale>();
    EXPECT_TRUE(urzadzenia.isVisible());
    EXPECT_FALSE(zmianyDoWyslania().AktualizujPoAktywacji) << "the activation took it";
    EXPECT_EQ(urzadzenia.Komunikat->text(), QStringLiteral("Dane do aktualizacji"));
    EXPECT_EQ(urzadzenia.Baza->recordCount(), 1);
}

}  // namespace
}  // namespace kavtest
