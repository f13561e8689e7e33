// The reader program's state in the device window: caption, icon and status
// line as the status timer's liveness steps decide them, and the message a
// step returns, shown before the rest is applied.
#include "core/Wiadomosc.h"
#include "link/ObecnoscCzytnika.h"
#include "OknoUrzadzenFixture.h"
#include "state/StanCzytnika.h"
#include "time/Clock.h"
#include "ui/Label.h"

#include <QTimer>

#include <optional>
#include <ostream>
#include <string>

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Fixed as the current time in SetUp, so ages and captions come out exact: a heartbeat 600 seconds
// old reads 09:50:00, and a caption that shows the current time reads 10:00:00.
const QDateTime Teraz(QDate(2024, 3, 14), QTime(10, 0, 0));

class StanCzytnikaTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        platform::time::setFixedTime(Teraz);
        reader->setRunning(false);
        // The tests give the status ticks themselves: the window's own timer
        // would add ticks of its own on a slow machine.
        platform::ui::form<FTerminale>().TimerTerm->stop();
    }

    // Writes a heartbeat of the given age, counted back from Teraz. The tests use 600 seconds for
    // a reader that counts as off and 5 for one that counts as active.
    void zgloszenie(int sekundTemu)
    {
        reader->setHeartbeatTime(Teraz.addSecs(-sekundTemu));
        reader->writeHeartbeat();
    }

    // One tick's display in the given blink phase.
    void takt(bool mrugniecie)
    {
        // The step gets the status line's present text as input, so what one tick leaves there can
        // change what the next one decides. Ticks in a test therefore depend on their order.
        FTerminale& f = okno();
        f.PokazWidokCzytnika(PokazStanCzytnika(mrugniecie, f.Komunikat->text()));
    }
};

TEST_F(StanCzytnikaTest, ProgramIconAfterTheLoad)
{
    EXPECT_EQ(okno().ikonaOkna(), 110);
}

// With an old heartbeat the two phases differ in both parts: true gives icon 111 and the full
// caption, false gives icon 108 and a caption of a single space.
TEST_F(StanCzytnikaTest, OldHeartbeatBlinksIconAndCaption)
{
    zgloszenie(600);
    takt(true);
    FTerminale& f = okno();
    EXPECT_EQ(f.ikonaOkna(), 111);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Program KAV-READ jest wyłączony.Ostatnie zgłoszenie - 2024-03-14 09:50:00"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest wyłączony."));

    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 108);
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" "));
}

// No heartbeat is written here. The caption then carries the current time instead of a heartbeat
// time, and it stays readable even in the phase that blanks it for an old heartbeat.
TEST_F(StanCzytnikaTest, EmptyHeartbeatLeavesTheStatusLine)
{
    FTerminale& f = okno();
    f.Komunikat->setText(QStringLiteral("Wysyłam"));
    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 108);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Program KAV-READ jest wyłączony.Brak danych - 2024-03-14 10:00:00"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Wysyłam"));
}

TEST_F(StanCzytnikaTest, FreshHeartbeatMakesTheReaderAliveAndSteady)
{
    FTerminale& f = okno();
    takt(false);  // no heartbeat yet: the status says the reader is off
    zgloszenie(600);
    takt(true);
    // The change to active is only tested if the status line really says the reader is off
    // beforehand, so the test stops here otherwise.
    ASSERT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest wyłączony."));

    zgloszenie(5);
    // Must be registered before the tick, because the message opens inside it. Only the first tick
    // after the change expects a message; the second one below has none registered.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Program KAV-READ jest aktywny."));
    takt(false);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny."));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Program KAV-READ jest aktywny."));

    // The same phase gave icon 108 while the heartbeat was old. Now it gives 111 and an unchanged
    // caption, which is what steady means here.
    takt(false);
    EXPECT_EQ(f.ikonaOkna(), 111);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny."));
}

// What the window shows while a view's message is open, and after it.
struct Wyglad {
    QString tytul;
    int ikona = 0;
    QString komunikat;
    // Compares all three members, so a single EXPECT_EQ covers the whole look of the window.
    bool operator==(const Wyglad&) const = default;
};

// Takes copies of the values, so a snapshot keeps its content when the window changes later.
Wyglad wyglad(FTerminale& f)
{
    return {f.windowTitle(), f.ikonaOkna(), f.Komunikat->text()};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Wyglad.
// Without it a failed comparison would print raw bytes instead of the three values.
void PrintTo(const Wyglad& w, std::ostream* os)
{
    *os << '{' << w.tytul.toStdString() << ", " << w.ikona << ", " << w.komunikat.toStdString() << '}';
}

TEST_F(StanCzytnikaTest, ViewsMessageComesBeforeCaptionIconAndStatus)
{
    FTerminale& f = okno();
    f.setWindowTitle(QStringLiteral("przed"));
    f.Komunikat->setText(QStringLiteral("stary"));
    const Wyglad przed = wyglad(f);
    // The view below sets a different icon. Caption, icon and status line all start from other
    // values than the view's, so any part applied too early would show in wTrakcie.
    ASSERT_EQ(przed.ikona, 110);

    WidokCzytnika widok;
    widok.wiadomosc = Wiadomosc{QStringLiteral("Czytnik odpowiada"), MsgIcon::Critical};
    widok.tytul = QStringLiteral("po");
    widok.ikona = IkonaCzytnikaMrugniecie;
    widok.komunikat = QStringLiteral("nowy");
    Wyglad wTrakcie;
    // The callback runs while the message is open and writes through references, so wTrakcie and f
    // have to outlive the call that shows the view.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czytnik odpowiada")).whileOpen([&] {
        wTrakcie = wyglad(f);
    });

    f.PokazWidokCzytnika(widok);

    ASSERT_TRUE(dialogs->verify());
    // Checked with ASSERT because the lines below index the first call, which would be out of
    // range on an empty list.
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("Czytnik odpowiada"));
    EXPECT_EQ(dialogs->calls()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(wTrakcie, przed) << "nothing is applied while the message is open";
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(wyglad(f), (Wyglad{"po", IkonaCzytnikaMrugniecie, "nowy"}));
}

TEST_F(StanCzytnikaTest, ViewWithoutAMessageShowsNoneAndSetsOnlyItsParts)
{
    FTerminale& f = okno();
    f.setWindowTitle(QStringLiteral("przed"));
    f.Komunikat->setText(QStringLiteral("stary"));

    // Applied in this order, each on what the one before left: the parts
    // set, and what the window shows after.
    struct Przypadek {
        // An empty optional means the part is left alone, which is not the same as an empty value:
        // in the last row QString() clears the status line, while {} in the row before it keeps
        // "nowy".
        std::optional<QString> tytul;
        std::optional<int> ikona;
        std::optional<QString> komunikat;
        Wyglad po;
    };
    const Przypadek przypadki[] = {
        {QStringLiteral("tytuł"), {}, {}, {"tytuł", 110, "stary"}},
        {{}, IkonaCzytnika, {}, {"tytuł", IkonaCzytnika, "stary"}},
        {{}, {}, QStringLiteral("nowy"), {"tytuł", IkonaCzytnika, "nowy"}},
        {{}, {}, {}, {"tytuł", IkonaCzytnika, "nowy"}},
        {QStringLiteral(" "), IkonaCzytnikaMrugniecie, QString(), {" ", IkonaCzytnikaMrugniecie, ""}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.po.tytul.toStdString() + "/" + std::to_string(p.po.ikona) + "/" + p.po.komunikat.toStdString());
        // A new view for each row, so no part set by an earlier row is carried over; what persists
        // between rows is the window alone.
        WidokCzytnika widok;
        widok.tytul = p.tytul;
        widok.ikona = p.ikona;
        widok.komunikat = p.komunikat;
        f.PokazWidokCzytnika(widok);
        EXPECT_EQ(wyglad(f), p.po);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// Uses the view for the time after login instead of a tick. With a heartbeat 5 seconds old it
// carries both a message and a caption, and the caption must still read "przed" while the message
// is open.
TEST_F(StanCzytnikaTest, LoginViewShowsItsMessageBeforeTheCaption)
{
    FTerminale& f = okno();
    f.setWindowTitle(QStringLiteral("przed"));
    zgloszenie(5);
    QString tytulWTrakcie;
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Program KAV-READ jest aktywny.")).whileOpen([&] {
        tytulWTrakcie = f.windowTitle();
    });

    f.PokazWidokCzytnika(WidokCzytnikaPoLogowaniu());

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(tytulWTrakcie, QStringLiteral("przed"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny."));
}

}  // namespace
