// The key view on a device's rows of klucze, as the reader program keeps
// them: the connection lamp and the alarm indicators, the positions shown by
// the key and locker counts, empty key codes stored as "0", the text over a
// position, marks, command requests announced once at the next tick, the
// picker of depositories, and the key-state printout.
#include "devices/FWidokKluczy.h"
#include "devices/PrzyciskKlucza.h"
#include "files/AnsiText.h"
#include "link/PlikDoWyslania.h"
#include "link/StanKluczyUrzadzenia.h"
#include "OknoUrzadzenFixture.h"
#include "print/Printer.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "support/Pdf.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "time/Clock.h"
#include "ui/Label.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <set>

using kavtest::SimulatedReader;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using platform::ui::VbColor;
namespace vbcolor = platform::ui::vbcolor;

namespace {

constexpr VbColor Czerwony = 0xFF;
constexpr VbColor Zielony = 0xFF00;
constexpr VbColor Niebieski = 0xFF0000;
// The number under which SetUp logs the operator in. It comes back as the sender in an announced
// request, so it differs from the 1 used for most other values here.
constexpr long Operator = 77;

// The tests write rows as the reader program would, open the view or call its timer handler, and
// then look at the widgets, the rows and the send file.
class WidokKluczyNaZywoTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        sesja().zaloguj(Operator, 255, QStringLiteral("Operator"));
    }

    // A device with its key and locker counts.
    void urzadzenie(const QString& numer, const QString& nazwa, int klucze, int schowki,
                    const QString& typ = QStringLiteral("KAV"))
    {
        // The type text and its number have to agree: TROM is 2, BEL is 3 and anything else counts
        // as the key depository with 1.
        dodaj({.numer = numer, .idTypu = typ == QLatin1String("TROM") ? 2 : typ == QLatin1String("BEL") ? 3 : 1,
               .typ = typ, .nazwa = nazwa});
        // The counts are written in a second step, so dodaj has to have made the row already; an
        // update of a row that is missing would change nothing.
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET IloscKluczy = ?, IloscSchowkow = ? WHERE Numer = ?"),
            {klucze, schowki, numer});
    }

    // A position row as the reader program writes it.
    void pozycja(const QString& numer, int p, int typZD, const QString& txt = QStringLiteral("zdarzenie"),
                 std::optional<QString> nazwa = {}, std::optional<QString> nrKlucza = QStringLiteral("1"))
    {
        // The key code defaults to "1" so that a position counts as filled unless a test says
        // otherwise. Passing nothing leaves the column unset, which for a new row means Null.
        SimulatedReader::RowValues w;
        w.txt = txt;
        w.typZD = typZD;
        w.nazwa = std::move(nazwa);
        w.nrKlucza = std::move(nrKlucza);
        reader->writeRow(numer, p, w);
    }

    // Row `nrst` of a device with this text (its other columns as they are).
    void tekst(const QString& numer, int nrst, const QString& txt)
    {
        SimulatedReader::RowValues w;
        w.txt = txt;
        reader->writeRow(numer, nrst, w);
    }

    FWidokKluczy& widok()
    {
        FWidokKluczy& f = platform::ui::form<FWidokKluczy>();
        // Processing the clicks could also let a due refresh run and repaint a position in the
        // middle of a test. The timer is stopped on each call because the form may have just been
        // made.
        f.TimerPobieranie->stop();  // the test makes the ticks
        return f;
    }

    // The view opened on `numer` as the main window's menu opens it.
    FWidokKluczy& otworz(const QString& numer, const QString& nazwa = QStringLiteral("Magazyn"))
    {
        FWidokKluczy& f = widok();
        f.PokazUrzadzenie(numer, nazwa);
        return f;
    }

    // It asks isHidden, which tells whether the button itself was hidden. Using isVisible would
    // report nothing as shown whenever the window is closed.
    static std::set<int> widoczne(const FWidokKluczy& f)
    {
        std::set<int> wynik;
        f.Klucz.forEach([&](int n, const PrzyciskKlucza& p) {
            if (!p.isHidden())
                wynik.insert(n);
        });
        return wynik;
    }

    static QStringList liniePlikuDoWyslania()
    {
        // A file that does not exist gives an empty list, so a test for "no commands" passes
        // whether or not the file was ever made.
        return platform::files::readAnsiLines(SciezkaPlikuDoWyslania()).value_or(QStringList{});
    }

    // The simulated reader reports what it saw in slot 3, not what stands there now, so it has to
    // make a tick before it is asked.
    std::vector<SimulatedReader::Seen> polecenia()
    {
        reader->tick();
        return reader->seenIn(3);
    }

    // Holds the printed files and is removed with its contents at the end of each test.
    QTemporaryDir katalog;
};

// --- Connection lamp and alarm indicators ---

TEST_F(WidokKluczyNaZywoTest, LampAndIndicatorsFollowRows202And208)
{
    constexpr VbColor N = vbcolor::Grey;  // unknown
    constexpr VbColor R = Czerwony;
    constexpr VbColor G = Zielony;
    struct Przypadek {
        // No row, a blank and an empty text are kept apart in the cases although all three must
        // give the same grey, since each reaches the view in a different way.
        std::optional<QString> wiersz202;  // nothing: no row
        // The expected colours follow the bits of the first character's code less that of "0". "A"
        // gives 17, which is 16 + 1, so indicators 4 and 0 are red; "3" gives 2 + 1 and "O" gives
        // 31, all five. "P" gives 32 and "/" gives -1, both outside 0 to 31 and so unknown.
        std::array<VbColor, 5> wskazniki;
        std::optional<QString> wiersz208;
        // The lamp is red only if "Brak" occurs in exactly this spelling, anywhere in the text.
        // "brak" and "BRAK" leave it green, and so does a missing row 208.
        VbColor lampka;
        QString komunikat;
    };
    // clang-format off
    const Przypadek przypadki[] = {
        {QStringLiteral("0"),   {G, G, G, G, G}, QStringLiteral("Połączony  "),      G, QStringLiteral("Połączony")},
        {QStringLiteral("A"),   {R, G, G, G, R}, QStringLiteral("Brak połączenia"),  R, QStringLiteral("Brak połączenia")},
        {QStringLiteral("3xx"), {R, R, G, G, G}, QStringLiteral("brak połączenia"),  G, QStringLiteral("brak połączenia")},
        {QStringLiteral("4"),   {G, G, R, G, G}, QStringLiteral("  BRAK"),           G, QStringLiteral("BRAK")},
        {QStringLiteral("O"),   {R, R, R, R, R}, QStringLiteral("Łącze: Brak"),      R, QStringLiteral("Łącze: Brak")},
        {QStringLiteral("8"),   {G, G, G, R, G}, std::nullopt,                      G, QString()},
        // Nothing the device reported: unknown, never an alarm.
        {std::nullopt,          {N, N, N, N, N}, QStringLiteral("Połączony"),        G, QStringLiteral("Połączony")},
        {QStringLiteral(" "),   {N, N, N, N, N}, QStringLiteral("Połączony"),        G, QStringLiteral("Połączony")},
        {QString(),             {N, N, N, N, N}, QStringLiteral("Połączony"),        G, QStringLiteral("Połączony")},
        {QStringLiteral("P"),   {N, N, N, N, N}, QStringLiteral("Połączony"),        G, QStringLiteral("Połączony")},
        {QStringLiteral("/"),   {N, N, N, N, N}, QStringLiteral("Połączony"),        G, QStringLiteral("Połączony")},
    };
    // clang-format on
    int n = 0;
    for (const Przypadek& p : przypadki) {
        // Each case gets a device of its own, "0001", "0002" and so on, because a case without a
        // row must not find the one an earlier case wrote.
        const QString numer = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        SCOPED_TRACE(testing::Message() << "row 202 " << p.wiersz202.value_or("(none)").toStdString());
        urzadzenie(numer, QStringLiteral("Magazyn"), 16, 0);
        if (p.wiersz202)
            tekst(numer, 202, *p.wiersz202);
        if (p.wiersz208)
            tekst(numer, 208, *p.wiersz208);

        // Opening alone has to read the rows and paint the indicators; no tick is made here.
        FWidokKluczy& f = otworz(numer);

        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.StanKAV(i).backColor(), p.wskazniki[i]) << "indicator " << i;
            // An unknown state is shown in grey, never by hiding the indicator.
            EXPECT_TRUE(f.StanKAV(i).isVisible());
        }
        EXPECT_EQ(f.ShapeOdczyt->backColor(), p.lampka);
        EXPECT_EQ(f.LKomunikat->text(), p.komunikat);
    }
}

TEST_F(WidokKluczyNaZywoTest, IndicatorsAndButtonsCarryTheirTexts)
{
    FWidokKluczy& f = widok();
    const std::pair<int, const char*> podpowiedzi[] = {{0, "Sabotaż obudowy"}, {1, "Stan zasilania"},
                                                        {3, "Błąd konfiguracji"}, {4, "Stan programowania"}};
    for (const auto& [i, tekst] : podpowiedzi)
        EXPECT_EQ(f.StanKAV(i).toolTip(), QString::fromUtf8(tekst)) << i;
    EXPECT_EQ(f.StanKAV(0).text(), QStringLiteral("SAB"));
    EXPECT_EQ(f.StanKAV(1).text(), QStringLiteral("ZAS"));
    EXPECT_EQ(f.StanKAV(3).text(), QStringLiteral("ERR"));
    EXPECT_EQ(f.StanKAV(4).text(), QStringLiteral("PRG"));
    // The same numbers are used by the later tests: 0 closes the view, 3 opens the picker and 5
    // prints.
    EXPECT_EQ(f.Command(0).toolTip(), QStringLiteral("Zamknij okno"));
    EXPECT_EQ(f.Command(3).toolTip(), QStringLiteral("Zmień KAV"));
    EXPECT_EQ(f.Command(5).toolTip(), QStringLiteral("Wydruk stanu kluczy"));
}

// --- Positions ---

TEST_F(WidokKluczyNaZywoTest, PositionsShownByKeyAndLockerCounts)
{
    struct Przypadek {
        int klucze, schowki;
        std::set<int> widoczne;
        // The value expected in LiczbaStanowisk, which in these cases is the position of the first
        // locker and not a count of positions.
        int pierwszySchowek;
    };
    // With 20 keys the lockers do not follow at 21. The keys take up two full groups of 16, so the
    // first locker is 32 + 1 = 33 and positions 21 to 32 stay empty. With 16 keys it is 17, and
    // with none it is 1.
    std::set<int> klucze20_3;
    for (int p = 1; p <= 20; ++p)
        klucze20_3.insert(p);
    klucze20_3.insert({33, 34, 35});
    const Przypadek przypadki[] = {
        {20, 3, klucze20_3, 33},
        {16, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 17},
        {0, 2, {1, 2}, 1},
        {0, 0, {}, 1},
    };
    int n = 0;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.klucze << " keys, " << p.schowki << " lockers");
        const QString numer = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        urzadzenie(numer, QStringLiteral("Magazyn"), p.klucze, p.schowki);
        // Rows are written for all of 1 to 40, so a position that stays hidden is hidden by the
        // counts and not for want of a row.
        for (int poz = 1; poz <= 40; ++poz)
            pozycja(numer, poz, 1);

        FWidokKluczy& f = otworz(numer);

        EXPECT_EQ(widoczne(f), p.widoczne);
        EXPECT_EQ(f.LiczbaStanowisk, p.pierwszySchowek);
        EXPECT_EQ(f.NumerUrzadzeniaWidoku, numer);
    }

    // A device Terminale does not hold shows nothing, its rows whatever they are.
    for (int poz = 1; poz <= 5; ++poz)
        pozycja(QStringLiteral("0099"), poz, 1);
    EXPECT_TRUE(widoczne(otworz(QStringLiteral("0099"))).empty());
}

TEST_F(WidokKluczyNaZywoTest, APositionWithoutARowStaysHiddenAndEachRowIsPaintedByItsState)
{
    // Eight keys and only four rows: positions 5 to 8 belong to the device but have to stay
    // hidden.
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 8, 0);
    // Set before the view is opened, because the version decides about position 4: it has an
    // ordinary state, and only its key code "46" together with "A0" hides it.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET WersjaDEP = 'A0' WHERE Numer = '0012'"));
    pozycja(QStringLiteral("0012"), 1, 1);
    pozycja(QStringLiteral("0012"), 2, 2, QStringLiteral("pobrany"), {}, QStringLiteral("0"));
    // A mark is kept in the state itself as 100 added to it, so 101 is a marked position in state
    // 1 and is painted black.
    pozycja(QStringLiteral("0012"), 3, 101);
    pozycja(QStringLiteral("0012"), 4, 1, QStringLiteral("ukryty"), {}, QStringLiteral("46"));  // "A0": hidden

    FWidokKluczy& f = otworz(QStringLiteral("0012"));

    EXPECT_EQ(widoczne(f), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(f.Klucz(1).obraz(), ObrazKlucza::Klucz);
    EXPECT_EQ(f.Klucz(2).obraz(), ObrazKlucza::Brak);
    EXPECT_EQ(f.Klucz(3).kolorTla(), vbcolor::Black);
    EXPECT_EQ(f.WersjaUrzadzenia, QStringLiteral("A0"));

    // The next refresh hides what lost its row.
    installation->klucze()->execute(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = '0012' AND NRST = '001'"));
    // The refresh has to take positions away as well as add them: 1 has lost its row and
    // disappears, while 2 and 3 stay.
    f.TimerPobieranie_Timer();
    EXPECT_EQ(widoczne(f), (std::set<int>{2, 3}));
}

TEST_F(WidokKluczyNaZywoTest, AnEmptyKeyCodeOfAShownPositionIsStoredAsZero)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    struct Przypadek {
        int p;
        std::optional<QString> nrKlucza;  // nothing: Null
        QVariant potem;                   // invalid: Null
    };
    // Null, empty, blank and "00" all become "0", while "5" and even the non-numeric "x" are kept.
    // Position 20 lies beyond the 16 keys, so its Null has to survive.
    const Przypadek przypadki[] = {
        {1, std::nullopt, QStringLiteral("0")},
        {2, QString(), QStringLiteral("0")},
        {3, QStringLiteral("  "), QStringLiteral("0")},
        {4, QStringLiteral("00"), QStringLiteral("0")},
        {5, QStringLiteral("5"), QStringLiteral("5")},
        {6, QStringLiteral("x"), QStringLiteral("x")},
        {20, std::nullopt, QVariant()},  // not a position of the device: left alone
    };
    // All the rows must be there before the view opens, since opening it is what stores the zeros.
    for (const Przypadek& p : przypadki)
        pozycja(QStringLiteral("0012"), p.p, 1, QStringLiteral("t"), {}, p.nrKlucza);

    otworz(QStringLiteral("0012"));

    for (const Przypadek& p : przypadki) {
        const auto wiersze = reader->rows(QStringLiteral("0012"), p.p);
        // Exactly one row for the position shows that the code was stored in the existing row and
        // not added as a second one.
        ASSERT_EQ(wiersze.size(), 1U);
        EXPECT_EQ(wiersze[0].nrKlucza, p.potem) << "position " << p.p;
    }
}

// --- The pointer over a position ---

TEST_F(WidokKluczyNaZywoTest, HoverShowsTheEventTextOnlyWhileAKeyEventStands)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    // The states that give only the name include 102: a marked position does not show its event
    // although state 2 without the mark does.
    const std::pair<int, bool> przypadki[] = {{1, true},  {2, true},  {3, true},   {7, true},  {8, true},
                                               {12, true}, {9, false}, {0, false}, {102, false}};
    // The view is opened before position 5 has any row and no tick follows, so the text shown must
    // come from the row as it stands at the moment of the movement.
    FWidokKluczy& f = otworz(QStringLiteral("0012"));
    for (const auto& [typZD, zTekstem] : przypadki) {
        SCOPED_TRACE(typZD);
        pozycja(QStringLiteral("0012"), 5, typZD, QStringLiteral(" Pobrał Kowalski  "), QStringLiteral("Sala 5"));
        // The event is built and sent by hand with no button pressed. It reaches the widget
        // directly, so it does not matter where the real pointer is or whether the button is
        // shown.
        QMouseEvent ruch(QEvent::MouseMove, QPointF(5, 5), f.Klucz(5).mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.Klucz(5), &ruch);
        // The event text is trimmed and joined to the name with " - ". Without an event the name
        // stands alone, with no separator left over.
        EXPECT_EQ(f.Klucz(5).toolTip(), zTekstem ? QStringLiteral("Pobrał Kowalski - Sala 5") : QStringLiteral("Sala 5"));
    }
}

// --- Marks and command requests ---

TEST_F(WidokKluczyNaZywoTest, ShiftWithTheLeftButtonMarksAndUnmarksWithoutSendingAnything)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    pozycja(QStringLiteral("0012"), 5, 2);
    FWidokKluczy& f = otworz(QStringLiteral("0012"));

    // The mark is written to the row at once: 2 becomes 102 here, and the second click takes the
    // 100 off again and gives 2.
    QTest::mouseClick(&f.Klucz(5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(reader->rows(QStringLiteral("0012"), 5)[0].typZD.toInt(), 102);
    EXPECT_EQ(f.Klucz(5).kolorTla(), vbcolor::Black);
    // A mark kept only in the button's colour would be lost here, as the refresh paints each
    // position anew from its row.
    f.TimerPobieranie_Timer();
    EXPECT_EQ(f.Klucz(5).kolorTla(), vbcolor::Black) << "the refresh paints the mark from the row";

    QTest::mouseClick(&f.Klucz(5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(reader->rows(QStringLiteral("0012"), 5)[0].typZD.toInt(), 2);
    EXPECT_EQ(f.Klucz(5).kolorTla(), vbcolor::White);

    // With a command pending this tick would announce it. The file, the reader's slot and the
    // request flag all have to show that marking stays local.
    f.TimerPobieranie_Timer();
    EXPECT_TRUE(liniePlikuDoWyslania().isEmpty());
    EXPECT_TRUE(polecenia().empty());
    EXPECT_EQ(f.PolecenieDoWyslania, 0);
}

TEST_F(WidokKluczyNaZywoTest, EveryOtherClickRequestsACommandAnnouncedOnceAtTheNextTick)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    for (int p = 1; p <= 16; ++p)
        pozycja(QStringLiteral("0012"), p, 1);
    FWidokKluczy& f = otworz(QStringLiteral("0012"));

    struct Klik {
        int p;
        Qt::MouseButton przycisk;
        Qt::KeyboardModifiers klawisze;
    };
    // Only the left button with Shift alone marks. Shift with the right button, or Shift together
    // with Ctrl, already counts as a request.
    const Klik kliki[] = {
        {7, Qt::LeftButton, Qt::NoModifier},
        {12, Qt::RightButton, Qt::ShiftModifier},
        {3, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier},
        {16, Qt::RightButton, Qt::NoModifier},
    };
    for (const Klik& k : kliki) {
        QTest::mouseClick(&f.Klucz(k.p), k.przycisk, k.klawisze);
        EXPECT_EQ(f.Klucz(k.p).kolorTla(), Niebieski) << k.p;
        EXPECT_EQ(reader->rows(QStringLiteral("0012"), k.p)[0].typZD.toInt(), 1) << "no mark on " << k.p;
    }
    // A line is the device number, an "8" and the position in three digits, so position 7 of
    // device 0012 gives "00128007". The lines are appended in the order of the clicks.
    EXPECT_EQ(liniePlikuDoWyslania(), (QStringList{QStringLiteral("00128007"), QStringLiteral("00128012"),
                                                   QStringLiteral("00128003"), QStringLiteral("00128016")}));
    EXPECT_EQ(f.PozycjaPolecenia, 16);
    EXPECT_TRUE(polecenia().empty()) << "nothing is announced before the tick";

    // The tick also comes while the view is hidden.
    f.hide();
    f.TimerPobieranie_Timer();
    // The second tick is there to show that the first one cleared the request; if it did not, the
    // reader would be told twice.
    f.TimerPobieranie_Timer();
    const auto ogloszone = polecenia();
    ASSERT_EQ(ogloszone.size(), 1U);
    EXPECT_EQ(ogloszone[0].text, QStringLiteral("SAZMIANY"));
    EXPECT_EQ(ogloszone[0].czas, QString::number(Operator));
    // One announcement covers everything gathered since the last tick: four clicks made four lines
    // but only one entry in the slot.
    EXPECT_EQ(reader->sentLines().size(), 4);
    EXPECT_FALSE(zmianyDoWyslania().CzekamNaZmiany) << "nobody waits for this reply";
    // At 10 seconds between ticks, a request waits at most about that long before it is announced.
    EXPECT_EQ(f.TimerPobieranie->interval(), 10000);
}

TEST_F(WidokKluczyNaZywoTest, ACommandThatCannotBeWrittenIsShownAndNotAnnounced)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    pozycja(QStringLiteral("0012"), 7, 1);
    FWidokKluczy& f = otworz(QStringLiteral("0012"));
    // A folder where the send file should be: it can't be appended to.
    ASSERT_TRUE(QDir().mkpath(SciezkaPlikuDoWyslania()));
    // The message has to name the file, so that the operator can tell what could not be written.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("PlikDoWyslania"));

    QTest::mouseClick(&f.Klucz(7), Qt::LeftButton);

    // Blue stands for a request that has been written. A position left in its old colour tells the
    // operator that the click had no effect, and the request flag stays at 0 so that the next tick
    // has nothing to announce.
    EXPECT_NE(f.Klucz(7).kolorTla(), Niebieski);
    EXPECT_EQ(f.PolecenieDoWyslania, 0);
    f.TimerPobieranie_Timer();
    EXPECT_TRUE(polecenia().empty());
}

// The reason the system gives in the message, in the interface language as
// the rest of it: a click on a shown position when the send file is a folder.
TEST_F(WidokKluczyNaZywoTest, TheReasonACommandCannotBeWrittenIsInTheInterfaceLanguage)
{
    struct Przypadek {
        int bazaJezyka;
        const char* wiadomosc;
        const char* powod;
    };
    // The base number chooses the language: 1000 is Polish, 2000 English and 3000 German. The
    // German text is given without its beginning because the file name stands within the sentence,
    // so only the part after it is fixed.
    const Przypadek przypadki[] = {
        {1000, "Nie można dopisać rekordu do pliku ", "Jest katalogiem"},
        {3000, "kann kein Datensatz angehängt werden", "Ist ein Verzeichnis"},
        {2000, "Cannot append a record to the file ", "Is a directory"},
    };
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    pozycja(QStringLiteral("0012"), 7, 1);
    ASSERT_TRUE(QDir().mkpath(SciezkaPlikuDoWyslania()));
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.bazaJezyka);
        // The language has to be set before the view is opened and clicked, as the message is made
        // up in the language valid by then.
        kavtest::UstawUklad({p.bazaJezyka, {800, 600}});
        FWidokKluczy& f = otworz(QStringLiteral("0012"));
        // The click that follows is meant for an active window, so the case is given up if the
        // view could not be activated.
        ASSERT_TRUE(kavtest::Aktywuj(f));
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("PlikDoWyslania"));
        kavtest::Kliknij(&f.Klucz(7));
        ASSERT_TRUE(dialogs->verify());
        // The list of calls grows from case to case, so only the last entry belongs to this one.
        const QString tekst = dialogs->calls().last().text;
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(p.wiadomosc))) << tekst.toStdString();
        EXPECT_TRUE(tekst.endsWith(QString::fromUtf8(p.powod))) << tekst.toStdString();
    }
}

// --- The picker ---

TEST_F(WidokKluczyNaZywoTest, PickerOffersKeyDepositoriesOnlyAndLeavesTheCurrentDevice)
{
    // The rows go in as 0012, 0300, 0005 and 0400 on purpose. The picker must leave out the TROM
    // and the BEL and still list 0012 before 0005, which sorting by number would turn round.
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    urzadzenie(QStringLiteral("0300"), QStringLiteral("Brama"), 0, 0, QStringLiteral("TROM"));
    urzadzenie(QStringLiteral("0005"), QStringLiteral("Portiernia    "), 16, 0);
    urzadzenie(QStringLiteral("0400"), QStringLiteral("Zewnętrzne"), 16, 0, QStringLiteral("BEL"));
    pozycja(QStringLiteral("0005"), 3, 1);
    tekst(QStringLiteral("0005"), 208, QStringLiteral("Brak połączenia"));
    // The current device of the program is set apart from the one the view shows, to prove later
    // that picking another device in the view does not change it.
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    FWidokKluczy& f = otworz(QStringLiteral("0012"), QStringLiteral("Magazyn"));

    f.Command_Click(3);

    ASSERT_TRUE(f.Lista->isVisible());
    QStringList pozycje;
    for (int i = 0; i < f.Lista->count(); ++i)
        pozycje << f.Lista->item(i)->text();
    // In the table's order; names cut or padded to 20.
    EXPECT_EQ(pozycje, (QStringList{QStringLiteral("Magazyn              0012"),
                                    QStringLiteral("Portiernia           0005")}));
    EXPECT_EQ(f.Lista->currentRow(), 0);

    // Escape closes the list without a choice; the view goes on showing device 0012 until the
    // double click below.
    QTest::keyClick(f.Lista, Qt::Key_Escape);
    EXPECT_FALSE(f.Lista->isVisible());

    f.Command_Click(3);
    f.Lista->setCurrentRow(1);
    // Takes the selected row, closes and empties the list and reads the rows of the new device at
    // once: its single position 3 and its red lamp show before any tick.
    f.Lista_DblClick();

    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_EQ(f.Lista->count(), 0);
    EXPECT_EQ(f.LOpis->text(), QStringLiteral("0005 Portiernia"));
    EXPECT_EQ(f.NumerUrzadzeniaWidoku, QStringLiteral("0005"));
    EXPECT_EQ(widoczne(f), (std::set<int>{3}));
    EXPECT_EQ(f.ShapeOdczyt->backColor(), Czerwony);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));

    // The refresh stays on the device picked.
    f.TimerPobieranie_Timer();
    EXPECT_EQ(f.NumerUrzadzeniaWidoku, QStringLiteral("0005"));
}

TEST_F(WidokKluczyNaZywoTest, AnEmptyPickerDoesNothingOnADoubleClick)
{
    urzadzenie(QStringLiteral("0300"), QStringLiteral("Brama"), 0, 0, QStringLiteral("TROM"));
    FWidokKluczy& f = otworz(QStringLiteral("0300"), QStringLiteral("Brama"));
    // The only device is a TROM, so the list opens with no rows. The double click then has no
    // selected row to read and must leave the view on the device it has.
    f.Command_Click(3);
    EXPECT_EQ(f.Lista->count(), 0);
    f.Lista_DblClick();
    EXPECT_EQ(f.LOpis->text(), QStringLiteral("0300 Brama"));
    EXPECT_EQ(f.NumerUrzadzeniaWidoku, QStringLiteral("0300"));
}

// --- The key-state printout ---

TEST_F(WidokKluczyNaZywoTest, KeyStateTextLinesAndHeader)
{
    platform::time::ClockGuard zegar;
    const QDateTime teraz(QDate(2024, 4, 10), QTime(9, 15, 0));
    // The three cover the awkward columns: a plain position, one with no name at all and a state
    // too long for its column, and a marked one whose name comes padded with blanks.
    const std::vector<PozycjaKlucza> pozycje = {
        {7, 1, 1, QStringLiteral("Zwrot"), QStringLiteral("Sala")},
        {8, 0, 8, QStringLiteral("Pobranie"), std::nullopt},
        {33, 0, 102, QString(), QStringLiteral("Schowek 1           ")},
    };
    const QString tekst = TekstStanuKluczy(QStringLiteral("0012"), pozycje, teraz);
    // Positions are written in three digits. The state column is 20 characters wide, so "Pobranie
    // bez uprawnień" is cut to "Pobranie bez uprawni" and the event follows without a gap. A
    // missing name takes less room than a given one, so that line's state starts further left.
    EXPECT_EQ(tekst, QStringLiteral("\r\r\r\r\tśroda, 10 kwietnia 2024 09:15:00   Stan kluczy urządzenia - 0012.\r\n\r\n"
                                    "\t007 - Sala                  Zdeponowany         Zwrot\r\n"
                                    "\t008 -             Pobranie bez uprawniPobranie\r\n"
                                    "\t033 - Schowek 1                                 \r\n"));

    // The uncut texts. States 7 and 12 share one, and a state without a text of its own, a marked
    // one such as 101 included, gives an empty string.
    const std::pair<int, const char*> stany[] = {{1, "Zdeponowany"}, {2, "Pobrany"}, {7, "Przekroczono czas"},
                                                  {12, "Przekroczono czas"}, {8, "Pobranie bez uprawnień"},
                                                  {9, "AWARIA"}, {3, ""}, {101, ""}};
    for (const auto& [typZD, stan] : stany)
        EXPECT_EQ(TekstStanuKlucza(typZD), QString::fromUtf8(stan)) << typZD;
}

TEST_F(WidokKluczyNaZywoTest, PrintButtonPrintsTheKeyStatesReadBackFromPdf)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 20, 3);
    // Odd positions are in state 1 and even ones in state 2, so that neighbouring lines must
    // differ and a line printed with its neighbour's state would be noticed.
    for (int p = 1; p <= 20; ++p)
        pozycja(QStringLiteral("0012"), p, p % 2 ? 1 : 2, QStringLiteral("Zdarzenie %1").arg(p),
                QStringLiteral("Pozycja %1").arg(p));
    pozycja(QStringLiteral("0012"), 33, 8, QStringLiteral("Bez prawa"), QStringLiteral("Szafka"));
    // Position 30 has a row but lies in the gap between the 20 keys and the first locker at 33.
    // The printout has to leave it out just as the view does.
    pozycja(QStringLiteral("0012"), 30, 1, QStringLiteral("Niewidoczna"), QStringLiteral("Poza"));
    FWidokKluczy& f = otworz(QStringLiteral("0012"));
    const QString pdf = katalog.filePath(QStringLiteral("stan.pdf"));
    dialogs->expectPrinterToPdf(pdf);

    f.Command_Click(5);

    const QStringList strony = kavtest::StronyPdf(pdf);
    ASSERT_EQ(strony.size(), 1);
    const QString& s = strony[0];
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("\\d{4} \\d\\d:\\d\\d:\\d\\d +Stan kluczy urządzenia - 0012\\."))));
    // The spaces are matched loosely because text read back from a PDF need not keep the column
    // widths. The line end is required so that "Zdarzenie 1" cannot be satisfied by "Zdarzenie
    // 10".
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("001 - Pozycja 1 +Zdeponowany +Zdarzenie 1\\n"))));
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("020 - Pozycja 20 +Pobrany +Zdarzenie 20\\n"))));
    // No space is allowed between the state and the event here: the state is cut at the full width
    // of its column.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("033 - Szafka +Pobranie bez uprawniBez prawa"))));
    EXPECT_FALSE(s.contains(QStringLiteral("Niewidoczna")));
    EXPECT_EQ(platform::print::programPrinter().orientation(), platform::print::Printer::Orientation::Portrait);
    EXPECT_EQ(dialogs->calls().size(), 1);

    // The timer's refreshes never print.
    f.TimerPobieranie_Timer();
    // Still the single call made by the button: a refresh opens no printer dialog and no message.
    EXPECT_EQ(dialogs->calls().size(), 1);
}

TEST_F(WidokKluczyNaZywoTest, ACancelledDialogPrintsNothingAndAFailingPrinterIsReported)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    pozycja(QStringLiteral("0012"), 1, 1);
    FWidokKluczy& f = otworz(QStringLiteral("0012"));

    const QString anulowany = katalog.filePath(QStringLiteral("anulowany.pdf"));
    // The printer is pointed at a file in advance. Had the cancelled dialog been ignored, the job
    // would have gone there and the file would exist.
    platform::print::programPrinter().printToPdf(anulowany);
    dialogs->expectPrinter(false);
    f.Command_Click(5);
    EXPECT_FALSE(QFile::exists(anulowany));

    // The folder "brak" is never made, so the printer cannot create its file and the printing
    // fails after the dialog was accepted.
    dialogs->expectPrinterToPdf(katalog.filePath(QStringLiteral("brak/stan.pdf")));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd wydruku"));
    f.Command_Click(5);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    // The failed job has to be closed as well as reported, so that the printer is not left in the
    // middle of it for the next printout.
    EXPECT_FALSE(platform::print::programPrinter().isPrinting());
}

// --- Opening and closing ---

TEST_F(WidokKluczyNaZywoTest, CloseButtonHidesTheViewAndShowsTheDeviceWindow)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn"), 16, 0);
    FWidokKluczy& f = otworz(QStringLiteral("0012"));
    ASSERT_TRUE(f.isVisible());

    // Closing leads back to the device window, which the test has not opened itself, so its being
    // visible is the button's doing.
    f.Command_Click(0);

    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(platform::ui::form<FTerminale>().isVisible());
}

}  // namespace
