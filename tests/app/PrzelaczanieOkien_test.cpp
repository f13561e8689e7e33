// Switching from the event review to the device window as an operator does
// it, by clicks on the main window's menu bar and on the review's search
// button, on a large and on a small screen: afterwards nothing of the review
// is seen anywhere in the main window, and the device window is in front
// wherever it lies. scripts/screenshot.sh devices-after-review saves a
// picture of the main window after the switch on the small screen. The
// same from the import window, opened from the persons window, to the device
// window and back: nothing of the import is left behind the device window,
// and opened again it fills the main window's inside (devices-after-import
// saves a picture of the device window after the switch).
#include "core/PlikKonfiguracji.h"
#include "devices/FTerminale.h"
#include "events/FPrzeglad.h"
#include "files/AnsiText.h"
#include "import/FormImport.h"
#include "persons/FOsoby.h"
#include "main/MDI.h"
#include "state/Opcje.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using platform::ui::form;
using platform::ui::MsgResult;

namespace {

struct Przebieg {
    QSize ekran;
    bool najpierwUrzadzenia;  // the device window was open before the review
};

void PrintTo(const Przebieg& p, std::ostream* os)
{
    *os << p.ekran.width() << "x" << p.ekran.height() << (p.najpierwUrzadzenia ? " devices first" : " review first");
}

std::string NazwaPrzebiegu(const ::testing::TestParamInfo<Przebieg>& info)
{
    return std::to_string(info.param.ekran.width()) + "x" + std::to_string(info.param.ekran.height())
           + (info.param.najpierwUrzadzenia ? "DevicesFirst" : "ReviewFirst");
}

const Przebieg Przebiegi[] = {
    {{1600, 1000}, true}, {{1600, 1000}, false}, {{800, 600}, true}, {{800, 600}, false}};

class PrzelaczanieOkien : public ::testing::TestWithParam<Przebieg> {
protected:
    void SetUp() override { platform::ui::setScreenSizeOverride(GetParam().ekran); }

    // The program started and the first operator logged in; the main window
    // fills the screen of the case (the test's own screen may be of another
    // size).
    MDI& uruchom()
    {
        program.uruchomIZaloguj(dialogs.fake());
        MDI& glowne = form<MDI>();
        glowne.showNormal();
        glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        QApplication::processEvents();
        return glowne;
    }

    // The widget seen at point `punkt` of the main window's inside: the
    // topmost shown one there (the screen may be smaller than the window).
    static const QWidget* Widac(QPoint punkt)
    {
        MDI& glowne = form<MDI>();
        return glowne.childAt(glowne.mdiArea()->viewport()->mapTo(&glowne, punkt));
    }

    static bool Czesc(const QWidget* widac, const QWidget& okno)
    {
        return widac && (widac == &okno || okno.isAncestorOf(widac));
    }

    // What is seen at points all over the main window's inside, a few pixels
    // apart: the points where a widget of `okno` is.
    static QList<QPoint> Widoczne(const QWidget& okno)
    {
        const QWidget* obszar = form<MDI>().mdiArea()->viewport();
        QList<QPoint> punkty;
        for (int y = 1; y < obszar->height(); y += 7)
            for (int x = 1; x < obszar->width(); x += 7)
                if (Czesc(Widac(QPoint(x, y)), okno))
                    punkty << QPoint(x, y);
        return punkty;
    }

    // Whether point `punkt` of `okno` shows `okno` (no other window over it).
    static bool Widoczny(const QWidget& okno, QPoint punkt)
    {
        return Czesc(Widac(okno.mapTo(form<MDI>().mdiArea()->viewport(), punkt)), okno);
    }

    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_P(PrzelaczanieOkien, FromTheReviewToTheDeviceWindowOnlyTheDeviceWindowIsSeen)
{
    const QString zrzut = kavtest::PlikZrzutu();
    MDI& glowne = uruchom();

    if (GetParam().najpierwUrzadzenia) {
        kavtest::KliknijMenu(glowne.MenuKonfiguracja);
        ASSERT_TRUE(form<FTerminale>().isVisible());
    }
    kavtest::KliknijMenu(glowne.MenuPrzeglad);
    FPrzeglad& przeglad = form<FPrzeglad>();
    ASSERT_TRUE(przeglad.isVisible());
    dialogs->expectMessage(MsgResult::Yes);
    kavtest::Kliknij(&przeglad.Command2(0));
    // A window system shows a window a while after it is told to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Widoczne(przeglad).isEmpty(); }, 60000)) << "the review after its search";

    kavtest::KliknijMenu(glowne.MenuKonfiguracja);
    FTerminale& urzadzenia = form<FTerminale>();
    ASSERT_TRUE(urzadzenia.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Widoczny(urzadzenia, urzadzenia.rect().center()); }, 60000));
    const QList<QPoint> przegladu = Widoczne(przeglad);
    EXPECT_TRUE(przegladu.isEmpty()) << "the review is seen at " << przegladu.size() << " points, the first at ("
                                     << przegladu.value(0).x() << ", " << przegladu.value(0).y() << ")";

    // Wherever the device window lies, it is what is seen.
    const QWidget* obszar = glowne.mdiArea()->viewport();
    const QRect naObszarze(urzadzenia.mapTo(obszar, QPoint(0, 0)), urzadzenia.size());
    int zaslonietych = 0;
    for (int y = naObszarze.top() + 1; y < std::min(naObszarze.bottom(), obszar->height()); y += 11)
        for (int x = naObszarze.left() + 1; x < std::min(naObszarze.right(), obszar->width()); x += 11) {
            if (!Czesc(Widac(QPoint(x, y)), urzadzenia))
                ++zaslonietych;
        }
    EXPECT_EQ(zaslonietych, 0);

    if (!zrzut.isEmpty()) {
        ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, zrzut)) << zrzut.toStdString();
    }
}

TEST_P(PrzelaczanieOkien, FromTheImportToTheDeviceWindowNothingOfTheImportIsLeft)
{
    const QString zrzut = kavtest::PlikZrzutu();
    // The options file offers the import: its language (a picture's, or
    // Polish), reader speed and option word (the other lines keep their
    // defaults).
    const int jezyk = opcje().BazaJezyka >= 1000 ? opcje().BazaJezyka : 1000;
    ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaPlikuKonfiguracji(),
                                                {QStringLiteral("%1,\" - język programu.\"").arg(jezyk),
                                                 QStringLiteral("\"9600\",\" - prędkość portu COM do czytnika\""),
                                                 QStringLiteral("\"IMPORT\",\" - IMPORT, do konwersji danych.\"")}));
    MDI& glowne = uruchom();

    if (GetParam().najpierwUrzadzenia)
        kavtest::KliknijMenu(glowne.MenuKonfiguracja);
    kavtest::KliknijMenu(glowne.MenuOsoby);
    FOsoby& osoby = form<FOsoby>();
    ASSERT_TRUE(osoby.CommandImport->isVisible());
    kavtest::Kliknij(osoby.CommandImport);
    FormImport& import = form<FormImport>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Widoczne(import).isEmpty(); }, 60000)) << "the import window";

    kavtest::KliknijMenu(glowne.MenuKonfiguracja);
    FTerminale& urzadzenia = form<FTerminale>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Widoczny(urzadzenia, urzadzenia.rect().center()); }, 60000));
    const QList<QPoint> importu = Widoczne(import);
    EXPECT_TRUE(importu.isEmpty()) << "the import is seen at " << importu.size() << " points, the first at ("
                                   << importu.value(0).x() << ", " << importu.value(0).y() << ")";
    if (!zrzut.isEmpty()) {
        ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, zrzut)) << zrzut.toStdString();
    }

    // Opened again from the persons window, it fills the main window's inside.
    kavtest::KliknijMenu(glowne.MenuOsoby);
    kavtest::Kliknij(osoby.CommandImport);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Widoczne(import).isEmpty(); }, 60000)) << "the import window again";
    const QRect obszar = glowne.mdiArea()->viewport()->rect();
    EXPECT_EQ(QRect(import.mapTo(glowne.mdiArea()->viewport(), QPoint(0, 0)), import.size()).intersected(obszar),
              QRect(import.mapTo(glowne.mdiArea()->viewport(), QPoint(0, 0)), import.size()));
    for (const QPoint rog : {QPoint(2, 2), QPoint(import.width() - 3, import.height() - 3)})
        EXPECT_TRUE(Widoczny(import, rog)) << rog.x() << ", " << rog.y();
}

INSTANTIATE_TEST_SUITE_P(Screens, PrzelaczanieOkien, ::testing::ValuesIn(Przebiegi), NazwaPrzebiegu);

}  // namespace
