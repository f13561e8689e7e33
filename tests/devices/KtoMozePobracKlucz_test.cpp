// Who may take a key, in the device window: the marks of the device's rows,
// the status line and the marked view, the position prompt with its
// answers and its refusal for a panel, and the printout waiting on it.
#include "OsobyWUrzadzeniuFixture.h"

#include "core/KodStrefy.h"
#include "ui/Label.h"

#include <QStringList>

namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The prompt puts two card lines before this question, so expectInput is given only this closing
// part; ThePromptsAnswers compares the whole text once.
const QString Pytanie = QStringLiteral("Proszę podać numer stanowiska.");
// Middle line of the three-line refusal. The last check of ThePromptsAnswers compares the whole
// message exactly, so the spelling has to match the window's letter for letter.
const QString Blad = QStringLiteral("Numer stanowiska musi sie zawierać");

// Adds zones and one position name to the devices of the base fixture. Rows are written straight
// to the tables, the window is asked about a position, and both the stored FL3 marks and the
// displayed rows are compared.
class KtoMozePobracKluczTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    void SetUp() override
    {
        // Has to come first: strefa only updates a row of Terminale, so without the device 0012
        // already there the zones would be lost without an error.
        OsobyWUrzadzeniuFixture::SetUp();
        // Zone 3 of 0012 holds positions 5 and 9; zone 4 holds 20.
        strefa(QStringLiteral("0012"), 3, {5, 9});
        strefa(QStringLiteral("0012"), 4, {20});
        // Only position 5 gets a name. Position 9 stays without one, which the status line for 009
        // depends on.
        kavtest::SimulatedReader::RowValues nazwa;
        nazwa.nazwa = QStringLiteral("Biuro");
        reader->writeRow(QStringLiteral("0012"), 5, nazwa);
    }

    // Replaces the whole zone: a second call for the same zone drops the positions of the first.
    // The zone number becomes part of the column name, because a column cannot be a bound value.
    void strefa(const QString& numer, int numerStrefy, std::initializer_list<int> pozycje)
    {
        MapaStrefy mapa;
        // Positions count from 1 and the map from 0, so position 5 sets index 4. A position of 0
        // would wrap round to the largest std::size_t.
        for (const int p : pozycje)
            mapa.set(std::size_t(p - 1));
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET Strefa%1 = ? WHERE Numer = ?").arg(numerStrefy),
            {ZapiszKodStrefy(mapa), numer});
    }

    // A row of person `id` in device `numer` with the slots given (the rest
    // " "), its mark FL3 as given.
    void osoba(const QString& numer, long id, const QString& nazwisko, const QStringList& sloty, bool fl3 = false,
               bool fl2 = false)
    {
        // FL2 goes in with the new row; the slots and FL3 are written by the update below.
        wiersz({.numer = numer, .id = id, .nazwisko = nazwisko, .fl2 = fl2});
        QVariantList wartosci;
        // Always eight values, whatever the length of the list: {"005"} gives "005" and seven
        // blanks, and slots past the eighth are ignored.
        for (int i = 0; i < 8; ++i)
            wartosci << (i < sloty.size() ? sloty[i] : QStringLiteral(" "));
        // The order must follow the placeholders: eight slots, FL3, device, person. The cast is
        // there because QVariant has no constructor for long.
        wartosci << fl3 << numer << qlonglong(id);
        // Both keys are needed in the condition, since person 1 has a row in 0012 and another in
        // 0013.
        installation->terminale()->execute(
            QStringLiteral("UPDATE OsobyWTerminalu SET ST1 = ?, ST2 = ?, ST3 = ?, ST4 = ?, ST5 = ?, ST6 = ?, ST7 = ?, "
                           "ST8 = ?, FL3 = ? WHERE IdTerm = ? AND IdOsoby = ?"),
            wartosci);
    }

    // Reads the stored mark, so rows that the window does not display, such as those of another
    // device, can be checked too.
    bool fl3(const QString& numer, long id) const { return pole(numer, id, QStringLiteral("FL3")).toBool(); }

    // Person ids from column 0 in the order displayed, so comparing the list checks the sorting as
    // well as the selection.
    static QList<long> pokazane(FTerminale& f)
    {
        QList<long> id;
        for (int r = 0; r < f.DGO->model()->rowCount(); ++r)
            id << long(f.DGO->columns().value(r, 0).toLongLong());
        return id;
    }
};

TEST_F(KtoMozePobracKluczTest, MarksOnlyTheDevicesLiveRowsAndShowsTheMarkedOnes)
{
    osoba(QStringLiteral("0012"), 1, QStringLiteral("Adamski"), {QStringLiteral("005")});
    // Starts marked, and "5" is not taken for "005": the old mark has to be cleared.
    osoba(QStringLiteral("0012"), 2, QStringLiteral("Bielski"), {QStringLiteral("5")}, true);
    osoba(QStringLiteral("0012"), 3, QStringLiteral("Cieślak"), {QStringLiteral("203")});
    // Zone 3 holds position 5, but the single slot 005 beside the zone takes that position away
    // again. For 005 the mark is cleared, for 009 the zone still counts.
    osoba(QStringLiteral("0012"), 4, QStringLiteral("Dudek"), {QStringLiteral("203"), QStringLiteral("005")}, true);
    osoba(QStringLiteral("0012"), 5, QStringLiteral("Ejsmont"), {QStringLiteral("005")}, false, true);  // removed
    // Slot 200 gives access without naming a zone: this person is marked for 005 and for 009
    // alike.
    osoba(QStringLiteral("0012"), 6, QStringLiteral("Adamczyk"), {QStringLiteral("200")});
    osoba(QStringLiteral("0013"), 1, QStringLiteral("Adamski"), {QStringLiteral("005")});
    // Marked in another device and without any slot: the mark must survive, because marking
    // touches only the device in the window.
    osoba(QStringLiteral("0013"), 7, QStringLiteral("Fik"), {}, true);
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // Kept to show that the question changes Widok but leaves BiezacaKwerenda as it was.
    const WidokOsob urzadzenia = f.BiezacaKwerenda;

    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("005"));

    const struct {
        const char* numer;
        long id;
        bool znacznik;
    } znaczniki[] = {
        {"0012", 1, true}, {"0012", 2, false}, {"0012", 3, true}, {"0012", 4, false},
        {"0012", 5, false}, {"0012", 6, true}, {"0013", 1, false}, {"0013", 7, true},
    };
    for (const auto& z : znaczniki)
        EXPECT_EQ(fl3(QString::fromLatin1(z.numer), z.id), z.znacznik) << z.numer << " " << z.id;

    EXPECT_EQ(f.Widok, WidokOsob::ZDostepemDoKlucza(QStringLiteral("0012")));
    EXPECT_EQ(f.BiezacaKwerenda, urzadzenia);
    // Adamczyk, Adamski, Cieślak: the order of the names, not of the ids.
    EXPECT_EQ(pokazane(f), (QList<long>{6, 1, 3}));  // by name
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("3"));
    EXPECT_TRUE(f.DGO->isVisible());
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Uprawnienia do  005 - Biuro w urządzeniu  0012 - Magazyn"));

    // Another position: the marks follow the last question.
    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("009"));
    // Adamski has only 005 and drops out; Dudek comes in through zone 3, where nothing takes
    // position 9 away.
    EXPECT_EQ(pokazane(f), (QList<long>{6, 3, 4}));
    EXPECT_TRUE(f.Komunikat->text().startsWith(QStringLiteral("Uprawnienia do  009 -  w urządzeniu  0012")));
}

TEST_F(KtoMozePobracKluczTest, PanelsMarkByTheirDoorsAndExternalKeyDepositoriesNobody)
{
    // For a panel the place of the " X " is the door: here the third slot, so the question 003
    // finds this person and not the one with the first slot.
    osoba(QStringLiteral("0020"), 1, QStringLiteral("Brama Jeden"), {QStringLiteral(" "), QStringLiteral(" "),
                                                                      QStringLiteral(" X ")});
    osoba(QStringLiteral("0020"), 2, QStringLiteral("Brama Dwa"), {QStringLiteral(" X ")});
    osoba(QStringLiteral("0030"), 3, QStringLiteral("Zewnętrzny"), {QStringLiteral("005"), QStringLiteral("200")},
          true);
    FTerminale& f = pokaz(QStringLiteral("0020"));
    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("003"));
    EXPECT_EQ(pokazane(f), QList<long>{1});
    // There are only eight slots, so no row can match door 9.
    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("009"));
    EXPECT_TRUE(pokazane(f).isEmpty());

    // The same window moves to 0030, so f still refers to it. The slots of person 3 would count in
    // 0012; here the mark set beforehand is cleared.
    pokaz(QStringLiteral("0030"));
    f.PokazOsobyZDostepemDoKlucza(QStringLiteral("005"));
    EXPECT_TRUE(pokazane(f).isEmpty());
    EXPECT_FALSE(fl3(QStringLiteral("0030"), 3));
}

// The prompt reads the first three characters' number; answers outside
// 1..192 are refused and asked again; an empty answer ends it.
TEST_F(KtoMozePobracKluczTest, ThePromptsAnswers)
{
    osoba(QStringLiteral("0012"), 1, QStringLiteral("Adamski"), {QStringLiteral("200")});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    // "1925" is cut to 192, the highest number allowed; "12x" gives 12; "4.6" is rounded to 5, not
    // cut to 4.
    const struct {
        const char* odpowiedz;
        const char* stanowisko;
    } dobre[] = {{"5", "005"}, {"005", "005"}, {" 7", "007"}, {"1925", "192"}, {"12x", "012"}, {"4.6", "005"}};
    for (const auto& d : dobre) {
        SCOPED_TRACE(d.odpowiedz);
        // Back to the device's view before each answer, or the check of Widok would pass on the
        // result of the previous one.
        f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
        dialogs->expectInput(QString::fromLatin1(d.odpowiedz), Pytanie);
        // Set by hand, as if a printout were waiting for the choice; an accepted answer has to
        // clear it.
        f.OczekiwanieNaWybor = true;
        f.WyborAkcji_Click(5);
        EXPECT_TRUE(dialogs->verify());
        EXPECT_FALSE(f.OczekiwanieNaWybor);
        EXPECT_EQ(f.Widok, WidokOsob::ZDostepemDoKlucza(QStringLiteral("0012")));
        EXPECT_TRUE(f.Komunikat->text().startsWith(QStringLiteral("Uprawnienia do  ") +
                                                   QString::fromLatin1(d.stanowisko) + QStringLiteral(" - ")));
    }

    // Wrong answers, then nothing: the device's view stays.
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    // Both edges of the range from outside, a negative number, and text without a number.
    for (const char* zla : {"0", "193", "abc", "-5", "000"}) {
        // All answers are queued ahead, each followed by its refusal, because one call below asks
        // six times: five wrong answers and the empty one.
        dialogs->expectInput(QString::fromLatin1(zla), Pytanie);
        dialogs->expectMessage(MsgResult::OK, Blad);
    }
    dialogs->expectInput(QString(), Pytanie);
    f.OczekiwanieNaWybor = true;
    f.WybierzStanowiskoKlucza();
    EXPECT_TRUE(dialogs->verify());
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012")));

    // The list is held in a variable so that the reference to its last entry stays valid.
    const QList<kavtest::DialogCall> pytania = dialogs->calls(kavtest::DialogKind::Input);
    const kavtest::DialogCall& pytanie = pytania.last();
    EXPECT_EQ(pytanie.title, QStringLiteral("Wybór stanowiska."));
    EXPECT_EQ(pytanie.text, f.Wizytowka(0).text() + u'\r' + f.Wizytowka(1).text() + u'\r' + Pytanie);
    EXPECT_TRUE(pytanie.text.contains(QStringLiteral("0012")));
    const kavtest::DialogCall blad = dialogs->calls(kavtest::DialogKind::Message).last();
    EXPECT_EQ(blad.text, QStringLiteral("Błędna dana\r") + Blad + QStringLiteral("\rw przedziale od 1 do 192."));
    EXPECT_EQ(blad.icon, MsgIcon::Critical);
}

// A panel: the message and nothing else, the card still describing it; a
// printout waiting for the choice ends without anything to write.
TEST_F(KtoMozePobracKluczTest, APanelIsRefusedAndAWaitingPrintoutEnds)
{
    FTerminale& f = pokaz(QStringLiteral("0020"));
    const WidokOsob widok = f.Widok;
    // The full text is expected here; the second refusal below gives only its first line.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Dostęp do stanowisk nie dotyczy TROM.\rProszę zmienić "
                                                         "urządzenie na KAV."));
    f.OczekiwanieNaWybor = true;
    f.WyborAkcji_Click(5);
    EXPECT_TRUE(dialogs->verify());
    // A refusal has to clear the flag too, or the printout would go on waiting for a choice that
    // never comes.
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_EQ(f.Widok, widok);
    EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0020")));
    // Exactly one dialog: the message, and no position prompt after it.
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls().first().icon, MsgIcon::Exclamation);

    // From the export menu: the refusal, no save dialog.
    f.TrybEksportu = true;
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Dostęp do stanowisk nie dotyczy TROM."));
    f.Wydruk_Click(3);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    // The calls add up over the test: the first refusal and this one. A save dialog would make it
    // three.
    EXPECT_EQ(dialogs->calls().size(), 2);
}

}  // namespace
