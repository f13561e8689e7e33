// The choosers of the schedule window's edit panel: the date and time
// picker, the device and person lists, the mode list, the active toggle and
// the position list; and the rules of the position slots.

#include "rights/OknoHarmonogramuFixture.h"

#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "support/Wejscie.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

using platform::ui::MsgButtons;
using platform::ui::MsgResult;

namespace kavtest {
namespace {

// Drives the edit panel of the schedule window through its choosers and checks what the panel's
// labels hold afterwards. Clicking a label opens the chooser for it: 0 and 1 the date and time
// picker, 3 and 5 the device and person lists, 6 the mode list, 8 to 15 the position list. Closing
// the chooser writes the choice back into the labels, and the tests read it there. A device has to
// be chosen before a person, because the person list is refused without one. The slot rules are
// also tested on their own, as a function that needs no window.
class EdytorHarmonogramu : public OknoHarmonogramuFixture {
protected:
    // The window is shown first because isVisible() in Qt is true only when the parents are
    // visible too. The last click opens the panel with a new entry, so each test starts from its
    // defaults.
    void SetUp() override
    {
        OknoHarmonogramuFixture::SetUp();
        okno().show();
        okno().WypelnijGrid();
        okno().Command2_Click(3);
    }

    // Serves both kinds of chooser, the combo and the list widget. A null pointer or a widget of
    // another kind fails both casts and gives an empty list.
    QStringList pozycjeListy(const QWidget* lista) const
    {
        QStringList pozycje;
        if (const auto* combo = qobject_cast<const QComboBox*>(lista)) {
            for (int i = 0; i < combo->count(); ++i)
                pozycje << combo->itemText(i);
        } else if (const auto* l = qobject_cast<const QListWidget*>(lista)) {
            for (int i = 0; i < l->count(); ++i)
                pozycje << l->item(i)->text();
        }
        return pozycje;
    }

    // The device `numer` chosen in the device list.
    void wybierzUrzadzenie(const QString& nazwa)
    {
        // The device must have been added under exactly this name beforehand: findText gives -1
        // for a name it can't find, and setCurrentIndex(-1) leaves nothing chosen for the double
        // click.
        okno().Label2_Click(3);
        okno().Lista->setCurrentIndex(okno().Lista->findText(nazwa));
        okno().Lista_DblClick();
    }

    // Needs a device in label 2, or the click brings text 274 instead of the list. The double
    // click also reads the person's rights, so for a person without rights on the device the
    // caller must queue the answer to the question first.
    void wybierzOsobe(const QString& nazwisko)
    {
        okno().Label2_Click(5);
        okno().Lista->setCurrentIndex(okno().Lista->findText(nazwisko));
        okno().Lista_DblClick();
    }

    // The eight slots are labels 8 to 15, so slot 0 is entry 8 of the panel.
    QStringList kody()
    {
        return panel().mid(8, 8);
    }

    // Sets all eight slots whatever the length of the list: value() gives an empty string past the
    // end, so {"005"} puts "005" into label 8 and empties labels 9 to 15.
    void ustawKody(const QStringList& k)
    {
        for (int i = 0; i < 8; ++i)
            okno().Label2(8 + i).setText(k.value(i));
    }

    // Position `indeks` of the open position list chosen by a double click.
    void wybierzPozycje(int indeks)
    {
        // The double click takes the current row, so the row is set first. The index counts the
        // items of the list, with the remove item as 0, and isn't a position code.
        okno().ListaWyboru->setCurrentRow(indeks);
        okno().ListaWyboru_DblClick();
    }
};

// --- The date and time picker ---

TEST_F(EdytorHarmonogramu, ThePickersOpenAtTheLabelsValue)
{
    okno().Label2(0).setText(QStringLiteral("2025-02-28"));
    okno().Label2(1).setText(QStringLiteral("21:07"));

    okno().Label2_Click(0);
    EXPECT_TRUE(okno().DTPicker->isVisible());
    EXPECT_EQ(okno().DTPicker->date(), QDate(2025, 2, 28));
    // While the date is being picked the panel's four buttons are disabled, so an entry can't be
    // accepted with the date half chosen. Key code 27 is Esc, which closes the picker and has to
    // enable them again.
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(okno().Command1(i).isEnabled()) << "the buttons wait for the date";
    okno().DTPicker_KeyUp(27, 0);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(okno().Command1(i).isEnabled());

    okno().Label2_Click(1);
    EXPECT_EQ(okno().DTPicker->time(), QTime(21, 7));
    // Unlike the date, the time leaves the buttons enabled while its picker is open.
    EXPECT_TRUE(okno().Command1(0).isEnabled());
}

// Every way of closing the picker: what the labels hold after it.
struct ZamkniecieDTPickera {
    const char* nazwa;
    // Both the label clicked and the part edited: 0 is the date, 1 the time.
    int indeks;
    std::function<void(FHarmonogram&)> zamknij;
    // Whether this way of closing writes the picker's value into the label.
    bool zapisuje;
};

// Each case gets its own window with the panel open, from the fixture, and its way of closing from
// the parameter.
class ZamykanieDTPickera : public EdytorHarmonogramu, public ::testing::WithParamInterface<ZamkniecieDTPickera> {};

TEST_P(ZamykanieDTPickera, WritesTheValueUnlessEsc)
{
    const ZamkniecieDTPickera& z = GetParam();
    okno().Label2(0).setText(QStringLiteral("2025-02-28"));
    okno().Label2(1).setText(QStringLiteral("21:07"));
    okno().Label2_Click(z.indeks);
    // The picker gets a value different from the label's, so a label left alone and a label
    // written can be told apart.
    if (z.indeks == 0)
        okno().DTPicker->setDate(QDate(2026, 1, 3));
    else
        okno().DTPicker->setTime(QTime(8, 5));

    z.zamknij(okno());

    EXPECT_FALSE(okno().DTPicker->isVisible());
    EXPECT_TRUE(okno().Command1(0).isEnabled());
    // For the time, closing with Enter must turn "21:07" into "08:05", with the leading zero,
    // while Esc must leave "21:07".
    const QString przed = z.indeks == 0 ? QStringLiteral("2025-02-28") : QStringLiteral("21:07");
    const QString po = z.indeks == 0 ? QStringLiteral("2026-01-03") : QStringLiteral("08:05");
    EXPECT_EQ(okno().Label2(z.indeks).text(), z.zapisuje ? po : przed);
    // Index 1 - indeks is the other label of the pair. One picker serves both, so closing it for
    // the date must not touch the time, nor the other way round.
    EXPECT_EQ(okno().Label2(1 - z.indeks).text(), z.indeks == 0 ? QStringLiteral("21:07") : QStringLiteral("2025-02-28"));
}

// Key codes 13 and 27 are Enter and Esc. The handlers are called directly in most cases; the cases
// named after a key send a real key event to the picker, which also checks that the event reaches
// the handler.
INSTANTIATE_TEST_SUITE_P(
    EdytorHarmonogramu, ZamykanieDTPickera,
    ::testing::Values(
        ZamkniecieDTPickera{"DateEnter", 0, [](FHarmonogram& f) { f.DTPicker_KeyUp(13, 0); }, true},
        ZamkniecieDTPickera{"TimeEnter", 1, [](FHarmonogram& f) { f.DTPicker_KeyUp(13, 0); }, true},
        ZamkniecieDTPickera{"DateEsc", 0, [](FHarmonogram& f) { f.DTPicker_KeyUp(27, 0); }, false},
        ZamkniecieDTPickera{"TimeEsc", 1, [](FHarmonogram& f) { f.DTPicker_KeyUp(27, 0); }, false},
        ZamkniecieDTPickera{"DateCalendarCloses", 0, [](FHarmonogram& f) { f.DTPicker_CloseUp(); }, true},
        ZamkniecieDTPickera{"DateDoubleClick", 0, [](FHarmonogram& f) { f.DTPicker_DblClick(); }, true},
        ZamkniecieDTPickera{"TimeDoubleClick", 1, [](FHarmonogram& f) { f.DTPicker_DblClick(); }, true},
        ZamkniecieDTPickera{"DateFocusLost", 0, [](FHarmonogram& f) { f.DTPicker_LostFocus(); }, true},
        ZamkniecieDTPickera{"TimeFocusLost", 1, [](FHarmonogram& f) { f.DTPicker_LostFocus(); }, true},
        ZamkniecieDTPickera{"TimeEscKeyThenFocusLost", 1,
                            [](FHarmonogram& f) {
                                // A picker that is hidden loses the focus, so a focus-lost call
                                // can follow Esc. It must not write the value that Esc has just
                                // given up: the label stays at "21:07".
                                QTest::keyClick(f.DTPicker, Qt::Key_Escape);
                                f.DTPicker_LostFocus();
                            },
                            false},
        ZamkniecieDTPickera{"DateEnterKey", 0, [](FHarmonogram& f) { QTest::keyClick(f.DTPicker, Qt::Key_Return); },
                            true},
        ZamkniecieDTPickera{"DateOtherKeyThenFocusLost", 0,
                            [](FHarmonogram& f) {
                                // Key code 65 is the letter A. It neither closes the picker nor
                                // counts as giving up, so losing the focus afterwards still writes
                                // the date.
                                f.DTPicker_KeyUp(65, 0);
                                EXPECT_TRUE(f.DTPicker->isVisible()) << "other keys keep the picker open";
                                f.DTPicker_LostFocus();
                            },
                            true}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// --- The device and person lists ---

TEST_F(EdytorHarmonogramu, TheDeviceListShowsTheDevicesByNameAndTakesNumberAndName)
{
    // The names are added out of order and chosen for Polish sorting that ignores case: Ł comes
    // after L but before P, and "Łaźnia" comes before "łącznik" because a precedes ą. Sorting by
    // character code would put both after "Portiernia".
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajUrzadzenie(QStringLiteral("0003"), QStringLiteral("Łaźnia"));
    dodajUrzadzenie(QStringLiteral("0301"), QStringLiteral("Lakiernia"));
    dodajUrzadzenie(QStringLiteral("0007"), QStringLiteral("łącznik"));

    okno().Label2_Click(3);
    EXPECT_TRUE(okno().Lista->isVisible());
    EXPECT_EQ(pozycjeListy(okno().Lista), (QStringList{"Lakiernia", "Łaźnia", "łącznik", "Portiernia"}));
    // The list opens with nothing chosen and an empty text, ready for typing.
    EXPECT_EQ(okno().Lista->currentText(), QString());

    // Typing a beginning with a Polish letter lists those names alone.
    okno().Lista->setEditText(QStringLiteral("ł"));
    // Key code 0x4C is the L key. The filter goes by the text in the combo and not by the key: "ł"
    // finds "Łaźnia" and "łącznik" regardless of case but leaves out "Lakiernia".
    okno().Lista_KeyUp(0x4C, 0);
    EXPECT_EQ(pozycjeListy(okno().Lista), (QStringList{"Łaźnia", "łącznik"}));
    EXPECT_EQ(okno().Lista->currentText(), QStringLiteral("ł"));
    // Refilling a combo can change its text and selection. The caret has to stand after the typed
    // text with nothing selected, or the next letter would overwrite it.
    EXPECT_EQ(okno().Lista->lineEdit()->cursorPosition(), 1);
    EXPECT_FALSE(okno().Lista->lineEdit()->hasSelectedText());

    // Index 1 counts in the filtered list, where it is "łącznik"; in the full list the same index
    // was "Łaźnia". The number 0007 shows that the choice is matched to its device after the
    // refill.
    okno().Lista->setCurrentIndex(1);
    okno().Lista_DblClick();
    EXPECT_FALSE(okno().Lista->isVisible());
    EXPECT_EQ(okno().Label2(2).text(), QStringLiteral("0007"));
    EXPECT_EQ(okno().Label2(3).text(), QStringLiteral("łącznik"));
}

TEST_F(EdytorHarmonogramu, TypingRefillsTheListKeepingTheTextWithTheCaretAfterIt)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dodajOsobe(6, QStringLiteral("nowicka Ewa"));
    dodajOsobe(7, QStringLiteral("Kowal Piotr"));
    // The false marks a person not in use. The name begins with "No" like two others, so it would
    // show up in either list below if such persons weren't left out.
    dodajOsobe(8, QStringLiteral("Nowy Wolny"), false);
    wybierzUrzadzenie(QStringLiteral("Portiernia"));

    okno().Label2_Click(5);
    EXPECT_EQ(pozycjeListy(okno().Lista), (QStringList{"Kowal Piotr", "Nowak Jan", "nowicka Ewa"}))
        << "persons in use alone, by name";

    // Real keystrokes into the combo.
    QTest::keyClicks(okno().Lista, QStringLiteral("No"));
    // The list is refilled after each letter, so the second letter proves that the first one
    // survived: had the refill selected "N", typing "o" would have replaced it.
    EXPECT_EQ(okno().Lista->currentText(), QStringLiteral("No"));
    EXPECT_EQ(pozycjeListy(okno().Lista), (QStringList{"Nowak Jan", "nowicka Ewa"}));
    EXPECT_EQ(okno().Lista->lineEdit()->cursorPosition(), 2);

    // Arrows, Ctrl, Alt and End don't refill the list.
    okno().Lista->setEditText(QStringLiteral("K"));
    // Codes 37 to 40 are the arrows, 17 Ctrl, 18 Alt and 35 End. The text is already "K", so a
    // refill on one of them would show "Kowal Piotr" in place of the two names.
    for (int klawisz : {37, 38, 39, 40, 17, 18, 35})
        okno().Lista_KeyUp(klawisz, 0);
    EXPECT_EQ(pozycjeListy(okno().Lista), (QStringList{"Nowak Jan", "nowicka Ewa"}));

    // Esc closes the list without taking a person, whatever text has been typed.
    okno().Lista_KeyUp(27, 0);
    EXPECT_FALSE(okno().Lista->isVisible());
    EXPECT_EQ(okno().Label2(4).text(), QString());
}

TEST_F(EdytorHarmonogramu, APersonBeforeADeviceGivesText274)
{
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dialogs->expectMessage(MsgResult::OK, PodajTekst(274));
    okno().Label2_Click(5);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(okno().Lista->isVisible());

    // A person list left open from before takes nobody by a double click.
    okno().WypelnijListeOsobami(QString());
    // The list is filled directly, without the click that refuses to open it, so the double click
    // has to make the same check for a device by itself.
    okno().Lista->setCurrentIndex(0);
    dialogs->expectMessage(MsgResult::OK, PodajTekst(274));
    okno().Lista_DblClick();
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(okno().Label2(4).text(), QString());
    EXPECT_EQ(okno().Label2(5).text(), QString());
}

TEST_F(EdytorHarmonogramu, APersonWithRightsOnTheDeviceBringsThemAsTheStartingValues)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    // Rights on another device, with a different mode and position. They must not be taken for
    // those on 0012.
    dodajUprawnienia(5, QStringLiteral("0013"), QStringLiteral("PIN"), 1, true, {"001"});
    dodajUprawnienia(5, QStringLiteral("0012"), QStringLiteral("KARTA + PIN"), 3, true, {"005", "200", " "});
    wybierzUrzadzenie(QStringLiteral("Portiernia"));

    wybierzOsobe(QStringLiteral("Nowak Jan"));

    EXPECT_TRUE(dialogs->calls().empty());
    // Labels 2 to 16: the device, the person, the mode, the active text, the eight slots and the
    // mode index. The single blank in the third slot is passed on as it was stored.
    EXPECT_EQ(panel().mid(2, 15), (QStringList{"0012", "Portiernia", "5", "Nowak Jan", "KARTA + PIN", PodajTekst(424),
                                               "005", "200", " ", "", "", "", "", "", "3"}));
}

// A person without rights on the device: the values of no access, and
// the question whose answer keeps the person or takes the person out.
class OsobaBezUprawnien : public EdytorHarmonogramu, public ::testing::WithParamInterface<MsgResult> {};

TEST_P(OsobaBezUprawnien, TheAnswerDecidesWhetherThePersonStays)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dodajUprawnienia(5, QStringLiteral("0013"), QStringLiteral("PIN"), 1, true, {"001"});
    wybierzUrzadzenie(QStringLiteral("Portiernia"));
    // The panel is first given values that allow access, so that the change to those of no access
    // can be seen whichever answer is given.
    okno().Label2(6).setText(QStringLiteral("PIN"));
    okno().Label2(7).setText(PodajTekst(424));
    okno().Label2(16).setText(QStringLiteral("1"));
    ustawKody({"005", "006"});

    // Both texts come in a single message, joined by a line break.
    dialogs->expectMessage(GetParam(), PodajTekst(275) + QStringLiteral("\r\n") + PodajTekst(276));
    wybierzOsobe(QStringLiteral("Nowak Jan"));
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[0].buttons, MsgButtons::YesNo);

    // The answer decides labels 4 and 5 alone. The mode, the active text, the mode index and the
    // slots go to no access after Yes as well as after No, and the device stays.
    const bool zostaje = GetParam() == MsgResult::Yes;
    EXPECT_EQ(okno().Label2(4).text(), zostaje ? QStringLiteral("5") : QString());
    EXPECT_EQ(okno().Label2(5).text(), zostaje ? QStringLiteral("Nowak Jan") : QString());
    EXPECT_EQ(okno().Label2(6).text(), PodajTekst(1));
    EXPECT_EQ(okno().Label2(7).text(), PodajTekst(425));
    EXPECT_EQ(okno().Label2(16).text(), QStringLiteral("0"));
    EXPECT_EQ(kody(), QStringList(8, QString()));
    EXPECT_EQ(okno().Label2(2).text(), QStringLiteral("0012"));
}

INSTANTIATE_TEST_SUITE_P(EdytorHarmonogramu, OsobaBezUprawnien, ::testing::Values(MsgResult::Yes, MsgResult::No),
                         [](const auto& info) { return info.param == MsgResult::Yes ? "Yes" : "No"; });

TEST_F(EdytorHarmonogramu, EnterInThePersonListTakesThePersonWithoutReadingTheRights)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dodajOsobe(6, QStringLiteral("Nowicka Ewa"));
    wybierzUrzadzenie(QStringLiteral("Portiernia"));
    okno().Label2(6).setText(QStringLiteral("PIN"));
    // Enter writes just the number and the name of the person. The mode and the slot are set
    // beforehand to show that they keep their values, where a double click would have replaced
    // them.
    ustawKody({"005"});

    okno().Label2_Click(5);
    // Typing "Nowi" leaves "Nowicka Ewa" as the one name in the list, so Enter has a single
    // candidate; "No" would have matched both persons.
    QTest::keyClicks(okno().Lista, QStringLiteral("Nowi"));
    QTest::keyClick(okno().Lista, Qt::Key_Return);

    EXPECT_TRUE(dialogs->calls().empty()) << "no question: the rights were not read";
    EXPECT_FALSE(okno().Lista->isVisible());
    EXPECT_EQ(okno().Label2(4).text(), QStringLiteral("6"));
    EXPECT_EQ(okno().Label2(5).text(), QStringLiteral("Nowicka Ewa"));
    EXPECT_EQ(okno().Label2(6).text(), QStringLiteral("PIN"));
    EXPECT_EQ(kody()[0], QStringLiteral("005"));
}

TEST_F(EdytorHarmonogramu, EnterInTheDeviceListTakesTheDevice)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    okno().Label2_Click(3);
    // Lower-case "por" finds "Portiernia", so the match ignores case here as well.
    QTest::keyClicks(okno().Lista, QStringLiteral("por"));
    QTest::keyClick(okno().Lista, Qt::Key_Return);
    EXPECT_EQ(okno().Label2(2).text(), QStringLiteral("0012"));
    EXPECT_EQ(okno().Label2(3).text(), QStringLiteral("Portiernia"));
    EXPECT_FALSE(okno().Lista->isVisible());
}

// The lists chosen from as a person does, with the mouse (a double click on
// a row) and with the keyboard (the beginning typed, Down, Enter): the list
// closes, nothing else opens, and the labels show the choice.
TEST_F(EdytorHarmonogramu, AChoiceByMouseOrKeyboardClosesTheListAndShowsTheName)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajUrzadzenie(QStringLiteral("0003"), QStringLiteral("Magazyn"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dodajOsobe(6, QStringLiteral("Kowal Ewa"));
    // The typing helpers used below are given no widget, so the window must be the active one
    // before keys are sent.
    ASSERT_TRUE(Aktywuj(okno()));
    // visualRect is in the coordinates of the view's viewport, so the double click is sent there,
    // to the middle of the row.
    const auto dwukrotnieWiersz = [this](int wiersz) {
        QListView* wiersze = okno().Lista->rows();
        KliknijDwukrotnie(wiersze->viewport(), wiersze->visualRect(wiersze->model()->index(wiersz, 0)).center());
    };
    struct Przypadek {
        const char* jak;
        std::function<void()> urzadzenie;
        std::function<void()> osoba;
    };
    // Row 1 is right for both lists because they are sorted by name: Magazyn, Portiernia and Kowal
    // Ewa, Nowak Jan. By keyboard, "Po" and "No" each leave one name, which Down then moves to.
    const Przypadek przypadki[] = {
        {"mouse", [&] { dwukrotnieWiersz(1); }, [&] { dwukrotnieWiersz(1); }},
        {"keyboard",
         [] {
             Pisz(QStringLiteral("Po"));
             Nacisnij(Qt::Key_Down);
             Nacisnij(Qt::Key_Return);
         },
         [] {
             Pisz(QStringLiteral("No"));
             Nacisnij(Qt::Key_Down);
             Nacisnij(Qt::Key_Return);
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.jak);
        // Without this the keyboard pass would start with the labels filled by the mouse pass, and
        // the final comparison could succeed without a choice having been made.
        okno().WyczyscDane();
        // The device comes first because the person list needs it. The question is expected for
        // the mouse alone, since Enter takes the person without reading the rights.
        for (const int etykieta : {3, 5}) {
            Kliknij(&okno().Label2(etykieta));
            ASSERT_TRUE(okno().Lista->isVisible());
            ASSERT_TRUE(okno().Lista->rows()->isVisible());
            // A person without rights on the device: the question, answered Yes.
            if (etykieta == 5 && std::string(p.jak) == "mouse")
                dialogs->expectMessage(MsgResult::Yes);
            (etykieta == 3 ? p.urzadzenie : p.osoba)();
            EXPECT_FALSE(okno().Lista->isVisible());
            // The rows are a widget of their own, so hiding the combo is not enough: they are
            // checked separately, and no popup may be left open.
            EXPECT_FALSE(okno().Lista->rows()->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_FALSE(okno().ListaWyboru->isVisible());
            EXPECT_FALSE(okno().DTPicker->isVisible());
        }
        EXPECT_EQ(panel().mid(2, 4), (QStringList{"0012", "Portiernia", "5", "Nowak Jan"}));
        EXPECT_TRUE(dialogs->verify());
    }
}

TEST_F(EdytorHarmonogramu, ChangingTheDeviceAfterThePersonKeepsThePersonAndTheValues)
{
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajUrzadzenie(QStringLiteral("0013"), QStringLiteral("Magazyn"));
    dodajOsobe(5, QStringLiteral("Nowak Jan"));
    dodajUprawnienia(5, QStringLiteral("0012"), QStringLiteral("PIN"), 1, true, {"005"});
    wybierzUrzadzenie(QStringLiteral("Portiernia"));
    wybierzOsobe(QStringLiteral("Nowak Jan"));

    // The person has rights on 0012 but none on 0013. Choosing the device doesn't read rights
    // again, so no question comes and the mode and the code brought from 0012 stay.
    wybierzUrzadzenie(QStringLiteral("Magazyn"));

    EXPECT_TRUE(dialogs->calls().empty());
    EXPECT_EQ(panel().mid(2, 7), (QStringList{"0013", "Magazyn", "5", "Nowak Jan", "PIN", PodajTekst(424), "005"}));
}

// --- The mode list and the active toggle ---

TEST_F(EdytorHarmonogramu, TheModeListOffersTextsOneToFourAndSetsTheActiveFlag)
{
    okno().Label2_Click(6);
    EXPECT_TRUE(okno().ListaWyboru->isVisible());
    EXPECT_EQ(pozycjeListy(okno().ListaWyboru), (QStringList{PodajTekst(1), PodajTekst(2), PodajTekst(3), PodajTekst(4)}));

    // Row i shows text i + 1 and stores i as the mode index: row 2 gives text 3, index "2" and
    // active text 424. Row 0 is the mode without access and gives 425. Choosing it second and
    // another mode after it makes the flag change in both directions.
    for (int i : {2, 0, 1, 3}) {
        okno().Label2_Click(6);
        wybierzPozycje(i);
        EXPECT_FALSE(okno().ListaWyboru->isVisible());
        EXPECT_EQ(okno().Label2(6).text(), PodajTekst(i + 1));
        EXPECT_EQ(okno().Label2(16).text(), QString::number(i));
        EXPECT_EQ(okno().Label2(7).text(), PodajTekst(i == 0 ? 425 : 424)) << i;
    }

    okno().Label2_Click(6);
    okno().ListaWyboru_KeyUp(13, 0);
    EXPECT_TRUE(okno().ListaWyboru->isVisible()) << "Enter does nothing";
    okno().ListaWyboru_KeyUp(27, 0);
    EXPECT_FALSE(okno().ListaWyboru->isVisible());
}

TEST_F(EdytorHarmonogramu, AClickOnTheActiveFlagSwitchesIt)
{
    EXPECT_EQ(okno().Label2(7).text(), PodajTekst(425));
    QTest::mouseClick(&okno().Label2(7), Qt::LeftButton);
    EXPECT_EQ(okno().Label2(7).text(), PodajTekst(424));
    okno().Label2_Click(7);
    EXPECT_EQ(okno().Label2(7).text(), PodajTekst(425));
}

TEST_F(EdytorHarmonogramu, TheLabelUnderThePointerIsHighlighted)
{
    const auto tlo = [this](int i) { return okno().Label2(i).backColor(); };
    const platform::ui::VbColor zwykle = tlo(3);
    okno().Label2_MouseMove(3);
    EXPECT_NE(tlo(3), zwykle);
    // Moving to another label must give the earlier one its colour back, and moving onto the frame
    // must do the same for the last one, or several labels would stay highlighted.
    okno().Label2_MouseMove(5);
    EXPECT_EQ(tlo(3), zwykle);
    EXPECT_NE(tlo(5), zwykle);
    EXPECT_TRUE(okno().Label2(5).isOpaque());
    okno().FrameDodaj_MouseMove();
    EXPECT_EQ(tlo(5), zwykle);
}

// --- The position list ---

TEST_F(EdytorHarmonogramu, ThePositionListOffersTheDevicesPositionsUpTo192AndTheCodes)
{
    okno().Label2(2).setText(QStringLiteral("0012"));
    // The rows cover what the list has to deal with: codes out of order, a name of blanks, a Null
    // name and two codes above 192 with names of their own. The row of 0013 below must not appear.
    dodajStanowiska(QStringLiteral("0012"), {{"002", QStringLiteral("Serwerownia")},
                                             {"001", QStringLiteral("Biuro")},
                                             {"003", QStringLiteral("   ")},
                                             {"004", QVariant()},
                                             {"202", QStringLiteral("Alarmy")},
                                             {"208", QStringLiteral("Brak połączenia")}});
    dodajStanowiska(QStringLiteral("0013"), {{"001", QStringLiteral("Inne")}});

    okno().Label2_Click(10);

    EXPECT_TRUE(okno().ListaWyboru->isVisible());
    // The tolerance of 15 twips is one pixel at 96 dots per inch, since widths are rounded to
    // whole pixels.
    EXPECT_NEAR(platform::ui::widthTwips(okno().ListaWyboru), 2500, 15);
    // The remove item comes first, then the device's rows by code, with an x for a blank or Null
    // name. From 200 on the items are fixed, so the names stored for 202 and 208 aren't used. That
    // makes 7 items plus the 15 numbers from 202 to 216.
    QStringList oczekiwane{PodajTekst(487), "001  -  Biuro", "002  -  Serwerownia", "003  -      x    ",
                           "004  -      x    ", "200" + PodajTekst(488), "201" + PodajTekst(489)};
    for (int kod = 202; kod <= 216; ++kod)
        oczekiwane << QString::number(kod);
    EXPECT_EQ(pozycjeListy(okno().ListaWyboru), oczekiwane);
    EXPECT_EQ(okno().ListaWyboru->currentRow(), 0) << "an empty slot opens at the remove item";
}

TEST_F(EdytorHarmonogramu, ThePositionListOpensAtTheSlotsCode)
{
    okno().Label2(2).setText(QStringLiteral("0012"));
    // Fills codes "001" to "192" without a gap, padded to three digits, so that the row in the
    // list equals the code.
    QList<std::pair<QString, QVariant>> pelne;
    for (int i = 1; i <= 192; ++i)
        pelne.append({QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("K%1").arg(i)});
    dodajStanowiska(QStringLiteral("0012"), pelne);
    dodajStanowiska(QStringLiteral("0013"), {{"004", QStringLiteral("D")}, {"009", QStringLiteral("E")}});
    ustawKody({"005", "203", "   "});

    // For 0012 the 192 rows are followed by 200 at row 193, which puts "203" at 196. For 0013 the
    // items are remove, 004, 009, 200, 201, 202, 203, so "203" is at 6, and "005", which that
    // device lacks, gives -1. Blank and empty slots open at 0.
    const struct {
        QString numer;
        int slot;
        int pozycja;
    } przypadki[] = {
        {"0012", 8, 5}, {"0012", 9, 196}, {"0012", 10, 0}, {"0012", 15, 0},
        // Without the rows 001..192 the item whose code it is.
        {"0013", 9, 6}, {"0013", 8, -1},
    };
    for (const auto& p : przypadki) {
        okno().Label2(2).setText(p.numer);
        okno().Label2_Click(p.slot);
        EXPECT_EQ(okno().ListaWyboru->currentRow(), p.pozycja) << p.numer.toStdString() << " slot " << p.slot;
        // Row 0 is the remove item, which carries no code, and at -1 there is no current item to
        // read.
        if (p.pozycja > 0) {
            EXPECT_EQ(okno().ListaWyboru->currentItem()->text().left(3), okno().Label2(p.slot).text());
        }
        okno().ListaWyboru_KeyUp(27, 0);
    }
}

TEST_F(EdytorHarmonogramu, ChoosingPositionsClosesUpTheSlotsAndNeverHoldsACodeTwice)
{
    okno().Label2(2).setText(QStringLiteral("0012"));
    dodajStanowiska(QStringLiteral("0012"), {{"005", QStringLiteral("A")}, {"010", QStringLiteral("B")},
                                             {"012", QStringLiteral("C")}});
    // Items: 0 remove, 1 "005", 2 "010", 3 "012", 4 "200", ...
    ustawKody({"005", "   ", "010", "   ", "   ", "   ", "   ", "   "});

    // Label 12 is the fifth slot, but the code ends up in the third: the gap between "005" and
    // "010" is closed and the new code follows them.
    okno().Label2_Click(12);
    wybierzPozycje(3);
    EXPECT_EQ(kody(), (QStringList{"005", "010", "012", "   ", "   ", "   ", "   ", "   "}));
    EXPECT_FALSE(okno().ListaWyboru->isVisible());

    // Removing the first slot's code moves the others one place to the left and leaves a blank at
    // the end.
    okno().Label2_Click(8);
    wybierzPozycje(0);
    EXPECT_EQ(kody(), (QStringList{"010", "012", "   ", "   ", "   ", "   ", "   ", "   "}));

    // A code another slot holds: nothing but the compaction.
    okno().Label2_Click(11);
    wybierzPozycje(2);
    EXPECT_EQ(kody(), (QStringList{"010", "012", "   ", "   ", "   ", "   ", "   ", "   "}));

    // Label 9 is the second slot, which holds "012". A taken slot has its code replaced in place,
    // here by "200".
    okno().Label2_Click(9);
    wybierzPozycje(4);
    EXPECT_EQ(kody(), (QStringList{"010", "200", "   ", "   ", "   ", "   ", "   ", "   "}));
}

struct WyborSlotu {
    const char* nazwa;
    SlotyStanowisk przed;
    // Counted from 0 to 7, where the window's labels for the same slots are 8 to 15.
    int slot;
    // The chosen code, or three blanks to remove the one in the slot.
    QString kod;
    SlotyStanowisk po;
};

class RegulySlotow : public ::testing::TestWithParam<WyborSlotu> {};

// Calls the rule as a plain function on eight slots, so no window or database is set up.
TEST_P(RegulySlotow, SlotsAfterAChoice)
{
    const WyborSlotu& w = GetParam();
    EXPECT_EQ(SlotyPoWyborze(w.przed, w.slot, w.kod), w.po);
}

// Three blanks, the form in which the result holds an empty slot whatever blank form went in.
const QString B = QStringLiteral("   ");

// In the case with mixed empty slots, "010" moves from slot 3 to 1 and the "001" chosen for slot 7
// lands in 2. With eight codes held there is no free slot, so the choice for slot 7 replaces "008"
// and the other seven stay.
INSTANTIATE_TEST_SUITE_P(
    Harmonogram, RegulySlotow,
    ::testing::Values(
        WyborSlotu{"LaterEmptySlotMovesToTheFirstFree", {"005", B, "010", B, B, B, B, B}, 4, "012",
                   {"005", "010", "012", B, B, B, B, B}},
        WyborSlotu{"RemoveShiftsTheFollowingLeft", {"005", "010", "012", B, B, B, B, B}, 0, B,
                   {"010", "012", B, B, B, B, B, B}},
        WyborSlotu{"RepeatedCodeIsNotPlaced", {"005", "010", B, B, B, B, B, B}, 1, "005",
                   {"005", "010", B, B, B, B, B, B}},
        WyborSlotu{"ReplacesTheSlotsCode", {"005", "010", B, B, B, B, B, B}, 1, "203",
                   {"005", "203", B, B, B, B, B, B}},
        // Slots stored as a single blank (the device window's empty slot),
        // empty or Null each hold nothing: the codes keep their own slots.
        WyborSlotu{"SingleBlankAndEmptySlotsHoldNothing", {"005", " ", "", "010", B, B, B, B}, 7, "001",
                   {"005", "010", "001", B, B, B, B, B}},
        WyborSlotu{"EveryTakenSlotKept", {"001", "002", "003", "004", "005", "006", "007", "008"}, 7, "009",
                   {"001", "002", "003", "004", "005", "006", "007", "009"}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

}  // namespace
}  // namespace kavtest
