// Every caption of the schedule window with its editor open fits its
// control, in Polish and in German, on a 1600 x 1000 and an 800 x 600 screen,
// and the window lies inside the main window's area.
#include "rights/OknoHarmonogramuFixture.h"

#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/MdiMainWindow.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kavtest {
namespace {

// Runs the one test for each layout of UkladyOkien. The parameter carries the screen size used
// below.
class PodpisyHarmonogramu : public OknoHarmonogramuFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoHarmonogramuFixture::SetUp();
        // Comes after the base, which sets a wide screen of its own; in the reverse order that
        // size would replace the one under test.
        kavtest::UstawUklad(GetParam());
    }
};

TEST_P(PodpisyHarmonogramu, EveryCaptionFitsWithTheEditorOpenInsideTheMainWindow)
{
    dodaj({});
    // Long names widen the columns and lengthen the captions, which makes the fit harder than with
    // the default row.
    dodaj({.kiedy = QDateTime(QDate(2024, 6, 2), QTime(18, 0)), .urzadzenie = QStringLiteral("Brama wjazdowa nr 12"),
           .nazwisko = QStringLiteral("Grzybowska-Wiśniewska Małgorzata")});

    // Must exist before the schedule window is shown, so that this opens as a subwindow inside its
    // area.
    platform::ui::MdiMainWindow glowne;
    glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
    glowne.show();
    okno().PokazNaSrodku();
    ASSERT_TRUE(Aktywuj(okno()));
    // Opens the editor, the state with the largest number of captions on view.
    Kliknij(&okno().Command2(3));
    ASSERT_TRUE(okno().FrameDodaj->isVisible());

    const QStringList uciete = UcietePodpisy(okno());
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    // value(0) gives null for an empty list, so a window shown outside the area fails the check
    // below instead of crashing.
    const QMdiSubWindow* podokno = glowne.mdiArea()->subWindowList().value(0);
    ASSERT_NE(podokno, nullptr);
    EXPECT_TRUE(QRect(QPoint(0, 0), glowne.mdiArea()->viewport()->size()).contains(podokno->geometry()))
        << podokno->geometry().x() << "," << podokno->geometry().y() << " " << podokno->width() << "x"
        << podokno->height() << " in " << glowne.mdiArea()->viewport()->width() << "x"
        << glowne.mdiArea()->viewport()->height();
    // The frame's position is converted to window coordinates, since its own geometry is relative
    // to its parent.
    const QRect panel(okno().FrameDodaj->mapTo(&okno(), QPoint(0, 0)), okno().FrameDodaj->size());
    EXPECT_TRUE(okno().rect().contains(panel));
}

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyHarmonogramu,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
}  // namespace kavtest
