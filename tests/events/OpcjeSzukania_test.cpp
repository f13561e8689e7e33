// The search options: the device and position lists (unnamed and NUL names,
// rows above 192, the filter and its keys), the firm list's order and a
// missing list file, the event type lists by mask and by device, Esc and the
// right click unticking, a click on another option while the list is open,
// and a double click with nothing to take.

#include "OknoPrzegladuFixture.h"

#include "core/PodajTekst.h"
#include "events/TypyZdarzen.h"
#include "files/SequentialFile.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <set>

using platform::ui::MsgResult;

namespace {

// Drives the review's search options through its form and checks what each leaves behind. A form
// test usually stores its rows or the firm file first, gets the form from okno(), and ticks an
// option with zaznacz, which opens the one shared Lista. Linie reads that list, wybierz takes a
// row from it, and the caption and the searched value are then compared; unticking must clear
// both. The TypyZdarzen tests need no form: they check the code lists and the family mask that
// decide what the event type list offers.
class OpcjeSzukaniaTest : public kavtest::OknoPrzegladuFixture {
protected:
    static QStringList Linie(const FPrzeglad& f)
    {
        QStringList linie;
        for (int i = 0; i < f.Lista->count(); ++i)
            linie.append(f.Lista->item(i)->text());
        return linie;
    }

    // Takes a row as a double click does: the row is made current first, because Lista_DblClick
    // gets no row passed to it. The text must match exactly one row, padding included. A failed
    // ASSERT leaves only this helper, so the calling test goes on.
    static void wybierz(FPrzeglad& f, const QString& linia)
    {
        const auto znalezione = f.Lista->findItems(linia, Qt::MatchExactly);
        ASSERT_EQ(znalezione.size(), 1) << linia.toStdString();
        f.Lista->setCurrentItem(znalezione.first());
        f.Lista_DblClick();
    }

    void listaDzialow(const QStringList& pozycje)
    {
        platform::files::SequentialWriter plik;
        ASSERT_TRUE(plik.open(installation->path(QStringLiteral("ListaDzialow.txt"))));
        for (const QString& p : pozycje)
            plik.write(p);
        plik.close();
    }
};

// A row is the name padded to 21 columns, then the type and the number. Rows follow the Polish
// alphabet: by code point "Łącznik" would come after "Zaplecze".
TEST_F(OpcjeSzukaniaTest, TheDeviceListAndTheChoiceOfADevice)
{
    urzadzenie("0040", "TROM", "Brama");
    urzadzenie("0012", "KAV", "Magazyn główny");
    urzadzenie("0007", "BEL", "Łącznik");
    urzadzenie("0003", "KAV", "Zaplecze");
    FPrzeglad& f = okno();
    // Clicked beforehand so that the loop below also covers a box whose state was changed before
    // option 1 took over.
    f.Check1(1).click();
    zaznacz(f, 1);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_FALSE(f.Check1(i).isChecked());
        EXPECT_FALSE(f.Check1(i).isEnabled());
    }
    EXPECT_TRUE(f.Lista->isVisibleTo(&f));
    EXPECT_EQ(Linie(f), QStringList({"Brama                TROM 0040", "Łącznik              BEL 0007",
                                     "Magazyn główny       KAV 0012", "Zaplecze             KAV 0003"}));
    wybierz(f, "Magazyn główny       KAV 0012");
    EXPECT_FALSE(f.Lista->isVisibleTo(&f));
    EXPECT_EQ(f.TekstOpcji(1).text(), "Magazyn główny       KAV 0012");
    EXPECT_EQ(f.IdTermSzukany, "0012");
    EXPECT_TRUE(f.Opcja(2).isEnabled());

    zaznacz(f, 1, false);
    // No device is the digit 0 padded with blanks to four characters, not an empty string.
    EXPECT_EQ(f.IdTermSzukany, "0   ");
    EXPECT_TRUE(f.TekstOpcji(1).text().isEmpty());
    EXPECT_FALSE(f.Opcja(2).isEnabled());
    EXPECT_FALSE(f.Opcja(2).isChecked());
    for (int i = 0; i <= 2; ++i) {
        // The boxes can be used again, but the click made before the device was chosen is not
        // restored.
        EXPECT_TRUE(f.Check1(i).isEnabled());
        EXPECT_FALSE(f.Check1(i).isChecked());
    }
}

TEST_F(OpcjeSzukaniaTest, ThePositionListAndItsFilter)
{
    urzadzenie("0012", "KAV", "Magazyn");
    stanowisko("0012", "001", "Klucz główny");
    stanowisko("0012", "007", QVariant());
    // A name with a NUL inside is shown as "x", like a null or blank one, yet its letters still
    // count for the filter below.
    stanowisko("0012", "008", QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c"));
    stanowisko("0012", "012", "Biuro");
    stanowisko("0012", "112", "Archiwum");
    stanowisko("0012", "030", "Pokój 12");
    // 192 is the highest number listed; 193 and 202 are left out although they have names.
    stanowisko("0012", "192", "   ");
    stanowisko("0012", "193", "Ukryty");
    stanowisko("0012", "202", "Stan");
    stanowisko("0040", "001", "Obcy");
    FPrzeglad& f = okno();
    zaznacz(f, 1);
    wybierz(f, "Magazyn              KAV 0012");
    zaznacz(f, 2);
    EXPECT_EQ(Linie(f), QStringList({"Archiwum             - 112", "Biuro                - 012",
                                     "Klucz główny         - 001", "Pokój 12             - 030", "x  - 007",
                                     "x  - 008", "x  - 192"}));
    // Typed characters narrow the list by name or number.
    f.Lista_KeyDown(Qt::Key_1, Qt::NoModifier);
    // A digit from the keypad counts like one from the main row. "12" then finds 112 and 012 by
    // number and "Pokój 12" by name, whose number 030 does not match.
    f.Lista_KeyDown(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(f.FiltrListy, "12");
    EXPECT_EQ(Linie(f), QStringList({"Archiwum             - 112", "Biuro                - 012",
                                     "Pokój 12             - 030"}));
    // Qt's codes for these keys do not fit in 16 bits. Cut down to a character, F5 would read as
    // "4" and Shift as a blank, so they must be told apart before the filter grows.
    for (const int klawisz : {int(Qt::Key_Shift), int(Qt::Key_Left), int(Qt::Key_F5), int(Qt::Key_Control)})
        f.Lista_KeyDown(klawisz, Qt::NoModifier);
    EXPECT_EQ(f.FiltrListy, "12");
    f.Lista_KeyDown(Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(f.FiltrListy, "1");
    f.Lista_KeyDown(Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(f.FiltrListy, "1B");
    // A filter that finds nothing is kept, so Backspace can still shorten it.
    EXPECT_TRUE(Linie(f).isEmpty());
    f.Lista_KeyDown(Qt::Key_Backspace, Qt::NoModifier);
    f.Lista_KeyDown(Qt::Key_Backspace, Qt::NoModifier);
    f.Lista_KeyDown(Qt::Key_B, Qt::NoModifier);
    // Letter case is ignored and the match may lie inside the name. "Obcy" has a "b" too, but
    // belongs to device 0040.
    EXPECT_EQ(Linie(f), QStringList({"Biuro                - 012", "x  - 008"}));  // "ab", NUL, "c"

    wybierz(f, "Biuro                - 012");
    // The number is kept without its leading zeros: 012 becomes "12".
    EXPECT_EQ(f.StanowiskoSzukane, "12");
    EXPECT_EQ(f.TekstOpcji(2).text(), "Biuro                - 012");
}

TEST_F(OpcjeSzukaniaTest, TheFirmListInTheOperatorsOrderAndAMissingFile)
{
    FPrzeglad& f = okno();
    zaznacz(f, 5);
    // With no list file the option still opens, with an empty list.
    EXPECT_TRUE(Linie(f).isEmpty());
    f.Lista_DblClick();  // nothing to take
    EXPECT_TRUE(f.TekstOpcji(5).text().isEmpty());
    EXPECT_TRUE(f.FirmaSzukana.isEmpty());
    // Unticked so that the next tick opens the list anew and picks up the file written in between.
    zaznacz(f, 5, false);

    listaDzialow({"Żabka", "adam", "Łódź", "Zenit", "Ćma", "Lis", "Ala"});
    zaznacz(f, 5);
    // Case does not split the order, and Polish letters stand at their alphabet places: by code
    // point "adam" would follow "Zenit", and "Ćma" would follow both.
    EXPECT_EQ(Linie(f), QStringList({"adam", "Ala", "Ćma", "Lis", "Łódź", "Zenit", "Żabka"}));
    wybierz(f, "Łódź");
    EXPECT_EQ(f.FirmaSzukana, "Łódź");
    EXPECT_EQ(f.TekstOpcji(5).text(), "Łódź");
}

TEST_F(OpcjeSzukaniaTest, EscAndTheRightClickUntickTheOption)
{
    listaDzialow({"Ochrona"});
    FPrzeglad& f = okno();
    // isVisible() is true only when the parents are shown as well, so the form has to be on screen
    // here.
    f.show();
    zaznacz(f, 5);
    wybierz(f, "Ochrona");
    zaznacz(f, 5, false);
    // Taking a row closed the list; unticking and ticking again reopens it for Esc.
    zaznacz(f, 5);
    f.Lista_KeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_FALSE(f.Opcja(5).isChecked());
    EXPECT_TRUE(f.FirmaSzukana.isEmpty());

    zaznacz(f, 3);
    wybierz(f, PodajTekst(109));
    // The list holds texts only, so the row taken must lead back to its code.
    EXPECT_EQ(f.KodZdSzukany, 109);
    zaznacz(f, 3, false);
    zaznacz(f, 3);
    ASSERT_TRUE(f.Lista->isVisible());
    // Sent to the viewport, since that is the widget of an item view that receives the mouse.
    QTest::mouseClick(f.Lista->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_FALSE(f.Opcja(3).isChecked());
    EXPECT_EQ(f.KodZdSzukany, 0);
    EXPECT_TRUE(f.TekstOpcji(3).text().isEmpty());
}

TEST_F(OpcjeSzukaniaTest, ClickingAnotherOptionCancelsTheOpenList)
{
    urzadzenie("0012", "KAV", "Magazyn");
    FPrzeglad& f = okno();
    f.show();
    zaznacz(f, 1);
    ASSERT_TRUE(f.Lista->isVisible());
    zaznacz(f, 4);
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_FALSE(f.Opcja(1).isChecked());
    // The cancelled option is fully undone: the boxes it had disabled work again.
    EXPECT_TRUE(f.Check1(0).isEnabled());
    EXPECT_EQ(f.BiezacaOpcja, 4);
    EXPECT_TRUE(f.Opcja(4).isChecked());
    f.Lista_DblClick();  // a hidden list takes nothing
    EXPECT_TRUE(f.TekstOpcji(1).text().isEmpty());
}

TEST(TypyZdarzen, TheCodesOfEachMask)
{
    const auto jakoZbior = [](const std::vector<int>& kody) { return std::set<int>(kody.begin(), kody.end()); };
    const std::vector<int> trom = KodyZdarzen(RodzinaTROM);
    EXPECT_EQ(trom, std::vector<int>({151, 152, 153, 158, 159, 160, 161, 162, 163, 164, 165, 167, 168, 169, 178, 179}));
    const std::vector<int> kav = KodyZdarzen(RodzinaKAV);
    EXPECT_EQ(kav.size(), 51u);
    EXPECT_EQ(std::count(kav.begin(), kav.end(), 166), 1);
    EXPECT_EQ(KodyZdarzen(RodzinaPRG).size(), 30u);
    // Bits 1, 2 and 4 add TROM, KAV and PRG, and 0 stands for all three: mask 5 gives 16 + 30 = 46
    // codes, masks 0 and 7 give 97.
    for (const int maska : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const std::vector<int> kody = KodyZdarzen(maska);
        EXPECT_EQ(jakoZbior(kody).size(), kody.size()) << maska;  // each code once
        const bool zTROM = maska == 0 || (maska & 1);
        const bool zKAV = maska == 0 || (maska & 2);
        const bool zPRG = maska == 0 || (maska & 4);
        EXPECT_EQ(kody.size(), (zTROM ? 16u : 0u) + (zKAV ? 51u : 0u) + (zPRG ? 30u : 0u)) << maska;
        EXPECT_EQ(jakoZbior(kody).count(166), zKAV ? 1u : 0u) << maska;
    }
}

TEST(TypyZdarzen, TheFamilyOfTheBoxesOrOfTheChosenDevice)
{
    EXPECT_EQ(RodzinaZdarzen({false, true, true}, false, {}), 6);
    // Without a chosen device the boxes alone decide, whatever the text says.
    EXPECT_EQ(RodzinaZdarzen({true, false, false}, false, QStringLiteral("x KAV 0012")), 1);
    // A BEL device shares the KAV event types.
    EXPECT_EQ(RodzinaZdarzen({}, true, QStringLiteral("Portiernia           BEL 0050")), RodzinaKAV);
    EXPECT_EQ(RodzinaZdarzen({}, true, QStringLiteral("Brama                TROM 0040")), RodzinaTROM);
    // KAV found in the name decides here, ahead of the TROM in the type column.
    EXPECT_EQ(RodzinaZdarzen({}, true, QStringLiteral("KAV stary            TROM 0041")), RodzinaKAV);
    // The match is case-sensitive. With no family found the result is 0, which KodyZdarzen answers
    // with every code.
    EXPECT_EQ(RodzinaZdarzen({}, true, QStringLiteral("Brama                trom 0040")), 0);
    EXPECT_EQ(RodzinaZdarzen({}, true, QString()), 0);
}

TEST_F(OpcjeSzukaniaTest, TheEventTypeListFollowsTheBoxesAndTheDevice)
{
    urzadzenie("0050", "BEL", "Portiernia");
    FPrzeglad& f = okno();
    f.Check1(0).click();
    zaznacz(f, 3);
    QStringList trom;
    for (const int kod : KodyZdarzen(RodzinaTROM))
        trom.append(PodajTekst(kod));
    EXPECT_EQ(f.Lista->count(), 16);
    std::sort(trom.begin(), trom.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    // Sets show which texts are listed; the count of 16 above catches a repeated row that a set
    // would swallow.
    EXPECT_EQ(std::set<QString>(trom.begin(), trom.end()),
              [&] { const QStringList l = Linie(f); return std::set<QString>(l.begin(), l.end()); }());
    EXPECT_FALSE(Linie(f).contains(PodajTekst(166)));
    zaznacz(f, 3, false);

    zaznacz(f, 1);
    wybierz(f, "Portiernia           BEL 0050");
    zaznacz(f, 3);
    // The chosen device now sets the family, in place of the box clicked at the start: 51 codes
    // instead of 16.
    EXPECT_EQ(f.Lista->count(), 51);
    EXPECT_TRUE(Linie(f).contains(PodajTekst(166)));
}

}  // namespace
