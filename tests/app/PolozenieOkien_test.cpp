// Where the windows open and in which state, as an operator opens them by
// the main window's menus, in Polish and German, on a large and a small
// screen. A child's screen is the main window's area: the key view 100
// twips from its top, centred across it (at its left edge when wider); the
// schedule centred across it at its top; the notepad 50 twips from its left
// and right edges and 500 from its top, 900 twips lower than the area; the
// alert texts, a window of its own, centred on the screen. And a window
// that was maximised when another covered it is maximised when it comes
// back: the event review after a search when the schedule is closed over
// it, the persons window when the notepad is. (Pictures of them:
// ZrzutPolozeniaOkien.cpp.)
#include "common/FKomunikaty.h"
#include "common/FormNotatnik.h"
#include "devices/FWidokKluczy.h"
#include "events/FPrzeglad.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "rights/FHarmonogram.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

using platform::ui::form;
using platform::ui::MsgResult;
using platform::ui::pixelsToTwipsX;
using platform::ui::pixelsToTwipsY;
using platform::ui::twipsToPixelsX;
using platform::ui::twipsToPixelsY;

namespace {

// The program started in the case's language and its first operator logged
// in, the main window over the case's screen.
MDI& Uruchom(kavtest::FakeDialogService& dialogs, const kavtest::UkladOkna& uklad)
{
    kavtest::UstawUklad(uklad);
    kavtest::CalyProgram::zapiszJezyk(uklad.bazaJezyka);
    kavtest::CalyProgram::uruchomIZaloguj(dialogs);
    MDI& glowne = form<MDI>();
    glowne.showNormal();
    glowne.setGeometry(QRect(QPoint(0, 0), uklad.ekran));
    QApplication::processEvents();
    return glowne;
}

// The main window's area within its frame, in twips: a child's screen.
QSize EkranDziecka()
{
    const QSize obszar = form<MDI>().mdiArea()->contentsRect().size();
    return {pixelsToTwipsX(obszar.width()), pixelsToTwipsY(obszar.height())};
}

// A window as placed: its subwindow in the main window, else itself.
QWidget& Zewnetrzne(QWidget& okno)
{
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(okno.parentWidget()))
        return *podokno;
    return okno;
}

// Where a window must stand, in twips of its screen (width and height 0:
// its own), from its outer size and its screen's.
using Regula = std::function<QRect(QSize okno, QSize ekran)>;

struct Okno {
    const char* nazwa;
    QAction* MDI::*menu;
    std::function<QWidget&()> okno;
    bool dzieckoGlownego;  // a child of the main window: its screen is the area
    Regula regula;
};

int Srodek(int ekran, int okno)
{
    return std::max((ekran - okno) / 2, 0);
}

const Okno Okna[] = {
    {"key view", &MDI::MenuRejestracja, [] () -> QWidget& { return form<FWidokKluczy>(); }, true,
     [](QSize okno, QSize ekran) { return QRect(Srodek(ekran.width(), okno.width()), 100, 0, 0); }},
    {"schedule", &MDI::MenuHarmonogram, [] () -> QWidget& { return form<FHarmonogram>(); }, true,
     [](QSize okno, QSize ekran) { return QRect(Srodek(ekran.width(), okno.width()), 0, 0, 0); }},
    {"notepad", &MDI::MenuNotatnik, [] () -> QWidget& { return form<FormNotatnik>(); }, true,
     [](QSize, QSize ekran) { return QRect(50, 500, ekran.width() - 100, ekran.height() - 900); }},
    {"alert texts", &MDI::MenuKomunikat, [] () -> QWidget& { return form<FKomunikaty>(); }, false,
     [](QSize okno, QSize ekran) {
         return QRect(Srodek(ekran.width(), okno.width()), Srodek(ekran.height(), okno.height()), 0, 0);
     }},
};

void SprawdzPolozenie(const Okno& o)
{
    SCOPED_TRACE(o.nazwa);
    MDI& glowne = form<MDI>();
    kavtest::KliknijMenu(glowne.*o.menu);
    QWidget& okno = o.okno();
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.isVisible(); }, 60000));
    QApplication::processEvents();
    QWidget& zewnetrzne = Zewnetrzne(okno);
    ASSERT_EQ(&zewnetrzne != &okno, o.dzieckoGlownego);
    EXPECT_FALSE(zewnetrzne.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const QSize ekran = o.dzieckoGlownego
                            ? EkranDziecka()
                            : QSize(platform::ui::screenWidthTwips(), platform::ui::screenHeightTwips());
    const QSize wymiary(pixelsToTwipsX(zewnetrzne.width()), pixelsToTwipsY(zewnetrzne.height()));
    const QRect oczekiwane = o.regula(wymiary, ekran);
    const QRect jest = zewnetrzne.frameGeometry();
    EXPECT_NEAR(jest.x(), twipsToPixelsX(oczekiwane.x()), 1);
    EXPECT_NEAR(jest.y(), twipsToPixelsY(oczekiwane.y()), 1);
    if (!oczekiwane.size().isEmpty()) {
        EXPECT_NEAR(jest.width(), twipsToPixelsX(oczekiwane.width()), 1);
        EXPECT_NEAR(jest.height(), twipsToPixelsY(oczekiwane.height()), 1);
    }
}

class PolozenieOkien : public ::testing::TestWithParam<kavtest::UkladOkna> {
protected:
    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_P(PolozenieOkien, EachWindowOpensWhereItsMenuPutsIt)
{
    Uruchom(dialogs.fake(), GetParam());
    for (const Okno& o : Okna)
        SprawdzPolozenie(o);

    // Each activation of the key view places it again, wherever it was left.
    FWidokKluczy& widok = form<FWidokKluczy>();
    kavtest::KliknijMenu(form<MDI>().MenuRejestracja);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widok.isVisible(); }, 60000));
    Zewnetrzne(widok).move(3, 40);
    kavtest::KliknijMenu(form<MDI>().MenuHarmonogram);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widok.isVisible(); }, 60000));
    SprawdzPolozenie(Okna[0]);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PolozenieOkien, ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

// A window maximised by its menu, a window its menu opens over it, and the
// way the operator then leaves the window in front.
struct Zasloniecie {
    const char* nazwa;
    std::function<platform::ui::Form&(MDI&, kavtest::FakeDialogService&)> zmaksymalizowane;
    QAction* MDI::*zaslaniajace;
    std::function<QWidget&()> okno;
};

const Zasloniecie Zasloniecia[] = {
    {"the review after a search, under the schedule",
     [](MDI& glowne, kavtest::FakeDialogService& dialogs) -> platform::ui::Form& {
         kavtest::KliknijMenu(glowne.MenuPrzeglad);
         FPrzeglad& przeglad = form<FPrzeglad>();
         dialogs.expectMessage(MsgResult::Yes);
         kavtest::Kliknij(&przeglad.Command2(0));
         return przeglad;
     },
     &MDI::MenuHarmonogram, [] () -> QWidget& { return form<FHarmonogram>(); }},
    {"the persons window, under the notepad",
     [](MDI& glowne, kavtest::FakeDialogService&) -> platform::ui::Form& {
         kavtest::KliknijMenu(glowne.MenuOsoby);
         return form<FOsoby>();
     },
     &MDI::MenuNotatnik, [] () -> QWidget& { return form<FormNotatnik>(); }},
};

TEST_P(PolozenieOkien, AMaximisedWindowIsMaximisedWhenItComesBack)
{
    MDI& glowne = Uruchom(dialogs.fake(), GetParam());
    for (const Zasloniecie& z : Zasloniecia) {
        SCOPED_TRACE(z.nazwa);
        platform::ui::Form& okno = z.zmaksymalizowane(glowne, dialogs.fake());
        QMdiSubWindow* podokno = glowne.subWindowOf(&okno);
        ASSERT_NE(podokno, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return podokno->isMaximized(); }, 60000));

        kavtest::KliknijMenu(glowne.*z.zaslaniajace);
        QWidget& przed = z.okno();
        ASSERT_TRUE(QTest::qWaitFor([&] { return przed.isVisible(); }, 60000));
        EXPECT_TRUE(podokno->isMaximized()) << "while covered";
        EXPECT_FALSE(glowne.subWindowOf(&przed)->isMaximized()) << "the window in front keeps its own size";
        kavtest::KliknijZamkniecie(przed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !przed.isVisible(); }, 60000));
        QApplication::processEvents();

        EXPECT_TRUE(podokno->isMaximized());
        const QRect obszar = glowne.mdiArea()->viewport()->rect();
        EXPECT_EQ(podokno->geometry(), obszar);
        // Its content within the area, none of it cut.
        QWidget* widok = glowne.mdiArea()->viewport();
        EXPECT_TRUE(obszar.contains(QRect(okno.mapTo(widok, QPoint(0, 0)), okno.size())));
    }
}

}  // namespace
