// The window pattern: one instance per window, loaded once, reset between
// tests; control arrays; MDI children; a top-level window's activation, kept
// over its dialogs and while another application is active; busy pointers.
#include "support/PrawdziweKomunikaty.h"
#include "support/QtPrinters.h"
#include "support/Wejscie.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/FormRegistry.h"
#include "ui/MdiMainWindow.h"
#include "ui/MousePointer.h"
#include "ui/QtDialogService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace platform::ui;

namespace {

std::vector<QString> journal;  // what the windows below did, in order

class FProbny : public Form {
public:
    FProbny()
    {
        for (int index : {0, 1, 3})
            Command1.add(index, new QPushButton(QStringLiteral("%1").arg(index), this));
        Command1.connectEach(this, &QPushButton::clicked,
                             [this](int index) { Command1_Click(index); });
    }
    ~FProbny() override { journal.push_back("FProbny destroyed"); }

    ControlArray<QPushButton> Command1;
    int loads = 0;
    int lastClicked = -1;

    void Form_Load() override
    {
        ++loads;
        // The load may already use the program-wide instance.
        form<FProbny>().setWindowTitle("Okno próbne");
        journal.push_back("FProbny loaded");
    }
    void Command1_Click(int Index) { lastClicked = Index; }
};

class FDziecko : public Form {
public:
    explicit FDziecko() { setMdiChild(true); }
    void Form_Activate() override { journal.push_back(objectName() + " activated"); }
    void Form_Deactivate() override { journal.push_back(objectName() + " deactivated"); }
};
class FPierwsze : public FDziecko {
public:
    FPierwsze() { setObjectName("FPierwsze"); }
};
class FDrugie : public FDziecko {
public:
    FDrugie() { setObjectName("FDrugie"); }
};
class FTrzecie : public FDziecko {
public:
    FTrzecie() { setObjectName("FTrzecie"); }
};

// A window of its own on the screen, outside the main window.
class FGorne : public Form {
public:
    FGorne()
    {
        setObjectName("FGorne");
        resize(240, 120);
    }
    void Form_Activate() override { journal.push_back("FGorne activated"); }
    void Form_Deactivate() override { journal.push_back("FGorne deactivated"); }
};

class MDI : public MdiMainWindow {
public:
    int loads = 0;
    void MDIForm_Load() override { ++loads; }
};

class Forms : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override { resetAllForms(); }
};

}  // namespace

TEST_F(Forms, OneInstanceLoadedOnceOnFirstUse)
{
    EXPECT_FALSE(isFormLoaded<FProbny>());
    FProbny& first = form<FProbny>();
    EXPECT_EQ(&form<FProbny>(), &first);
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(first.windowTitle(), "Okno próbne");
    EXPECT_FALSE(first.isVisible());  // created hidden
    EXPECT_EQ(journal, (std::vector<QString>{"FProbny loaded"}));
}

TEST_F(Forms, ResetDestroysEveryWindowAndTheNextUseLoadsAFreshOne)
{
    form<FProbny>().lastClicked = 7;
    form<MDI>();
    resetAllForms();
    EXPECT_EQ(journal.back(), "FProbny destroyed");
    EXPECT_FALSE(isFormLoaded<FProbny>());
    EXPECT_FALSE(isFormLoaded<MDI>());
    EXPECT_EQ(form<FProbny>().lastClicked, -1);
    EXPECT_EQ(form<FProbny>().loads, 1);
}

TEST_F(Forms, UnloadedWindowIsDestroyedLaterAndLoadedAnew)
{
    FProbny* old = &form<FProbny>();
    old->show();
    unloadForm<FProbny>();
    EXPECT_FALSE(old->isVisible());
    EXPECT_FALSE(isFormLoaded<FProbny>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(journal.back(), "FProbny destroyed");
    EXPECT_EQ(form<FProbny>().loads, 1);
}

TEST_F(Forms, ControlArrayIsIndexedAsDesignedAndDispatchesTheIndex)
{
    FProbny& w = form<FProbny>();
    EXPECT_EQ(w.Command1.indexes(), (QList<int>{0, 1, 3}));
    EXPECT_FALSE(w.Command1.contains(2));
    EXPECT_THROW(w.Command1(2), std::out_of_range);
    EXPECT_EQ(w.Command1(3).text(), "3");
    EXPECT_EQ(w.Command1.indexOf(&w.Command1(1)), 1);

    QTest::mouseClick(&w.Command1(3), Qt::LeftButton);
    EXPECT_EQ(w.lastClicked, 3);

    w.Command1.add(11, new QPushButton("11", &w));  // added at run time
    QTest::mouseClick(&w.Command1(11), Qt::LeftButton);
    EXPECT_EQ(w.lastClicked, 11);
    w.Command1.remove(1);
    EXPECT_EQ(w.Command1.indexes(), (QList<int>{0, 3, 11}));
    EXPECT_EQ(w.Command1.upperBound(), 11);
}

TEST_F(Forms, MdiChildIsShownAndHiddenInItsSubwindow)
{
    MDI& mdi = form<MDI>();
    EXPECT_EQ(mdi.loads, 1);
    mdi.show();
    FPierwsze& child = form<FPierwsze>();
    child.show();
    QMdiSubWindow* sub = mdi.subWindowOf(&child);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(mdi.mdiArea()->subWindowList().size(), 1);

    child.hide();
    EXPECT_FALSE(sub->isVisible());
    child.show();
    EXPECT_TRUE(sub->isVisible());

    sub->close();  // the close box hides; the window lives on
    EXPECT_FALSE(child.isVisible());
    EXPECT_TRUE(isFormLoaded<FPierwsze>());
    child.show();
    EXPECT_EQ(mdi.subWindowOf(&child), sub);
    EXPECT_TRUE(sub->isVisible());
}

TEST_F(Forms, UnloadedMdiChildTakesItsSubwindowAlong)
{
    MDI& mdi = form<MDI>();
    mdi.show();
    for (int raz = 0; raz < 3; ++raz) {
        QPointer<FPierwsze> child = &form<FPierwsze>();
        child->show();
        QPointer<QMdiSubWindow> sub = mdi.subWindowOf(child);
        ASSERT_NE(sub, nullptr);

        unloadForm<FPierwsze>();
        EXPECT_FALSE(isFormLoaded<FPierwsze>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(child.isNull());
        EXPECT_TRUE(sub.isNull());
        EXPECT_TRUE(mdi.mdiArea()->subWindowList().isEmpty()) << "no empty subwindow is left behind";
    }
}

TEST_F(Forms, MdiChildLaidOutByHandKeepsItsSizeInItsSubwindow)
{
    form<MDI>().show();
    FPierwsze& child = form<FPierwsze>();
    child.resize(320, 180);
    child.show();
    QCoreApplication::processEvents();  // let the subwindow lay itself out
    EXPECT_EQ(child.size(), QSize(320, 180));
    QMdiSubWindow* sub = form<MDI>().subWindowOf(&child);
    ASSERT_NE(sub, nullptr);
    EXPECT_GE(sub->width(), 320);
    EXPECT_GE(sub->height(), 180);
}

TEST_F(Forms, AHiddenMaximisedChildShowsNoFrameWhenTheAreaActivatesAnother)
{
    // Activating a child while another is maximised, the area restores every
    // maximised subwindow: a hidden one must not show an empty frame.
    MDI& mdi = form<MDI>();
    mdi.show();
    form<FDrugie>().showMaximizedInPlace();
    FPierwsze& ukryte = form<FPierwsze>();
    ukryte.showMaximizedInPlace();
    ukryte.hide();
    QMdiSubWindow* ramka = mdi.subWindowOf(&ukryte);
    ASSERT_NE(ramka, nullptr);
    form<FDrugie>().showMaximizedInPlace();
    form<FDrugie>().zOrderFront();
    ASSERT_TRUE(mdi.subWindowOf(&form<FDrugie>())->isMaximized());
    ASSERT_FALSE(ramka->isVisible());

    form<FTrzecie>().showMaximizedInPlace();
    form<FTrzecie>().zOrderFront();
    QCoreApplication::processEvents();
    EXPECT_EQ(mdi.activeChild(), &form<FTrzecie>());
    EXPECT_FALSE(ramka->isVisible());

    // Shown again, the window comes in its frame.
    ukryte.showMaximizedInPlace();
    EXPECT_TRUE(ramka->isVisible());
    EXPECT_TRUE(ukryte.isVisible());
}

TEST_F(Forms, ActivatingAnotherChildDeactivatesTheActiveOne)
{
    MDI& mdi = form<MDI>();
    mdi.show();
    form<FPierwsze>().show();
    form<FDrugie>().show();  // shown last: the active child
    ASSERT_EQ(mdi.activeChild(), &form<FDrugie>());
    journal.clear();

    mdi.mdiArea()->setActiveSubWindow(mdi.subWindowOf(&form<FPierwsze>()));
    mdi.mdiArea()->setActiveSubWindow(mdi.subWindowOf(&form<FDrugie>()));
    EXPECT_EQ(journal, (std::vector<QString>{"FDrugie deactivated", "FPierwsze activated",
                                             "FPierwsze deactivated", "FDrugie activated"}));
    EXPECT_EQ(mdi.activeChild(), &form<FDrugie>());
}

// The only child hidden and shown again to the front is activated anew
// (the login window after a log-off takes the keys again); shown again
// without being hidden, it is not.
TEST_F(Forms, TheActiveChildHiddenAndShownAgainIsActivatedAnew)
{
    MDI& mdi = form<MDI>();
    ASSERT_TRUE(kavtest::Aktywuj(mdi));
    FPierwsze& child = form<FPierwsze>();
    child.show();
    child.zOrderFront();
    ASSERT_EQ(mdi.activeChild(), &child);
    journal.clear();

    child.zOrderFront();
    EXPECT_TRUE(journal.empty());
    child.hide();
    child.show();
    child.zOrderFront();
    EXPECT_EQ(journal, (std::vector<QString>{"FPierwsze activated"}));
    child.zOrderFront();
    EXPECT_EQ(journal.size(), 1u);
}

// A box the window shows takes the activation for a while: the window is
// neither left nor activated anew, and gets the activation back; only
// another window of the program deactivates it.
TEST_F(Forms, AMessageBoxOverATopLevelWindowIsNoOtherWindow)
{
    FGorne& okno = form<FGorne>();
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    journal.clear();

    kavtest::OdpowiedzNaKomunikat odpowiedz(QMessageBox::Ok, [](QMessageBox&) {
        EXPECT_TRUE(journal.empty()) << "deactivated by its own message";
    });
    QtDialogService().messageBox(QStringLiteral("Komunikat okna"), MsgButtons::OK, MsgIcon::None, {});
    ASSERT_TRUE(odpowiedz.odpowiedziano());
    EXPECT_TRUE(QTest::qWaitFor([&] { return okno.isActiveWindow(); }, 60000)) << "the activation given back";
    EXPECT_TRUE(journal.empty());

    QWidget inne;
    ASSERT_TRUE(kavtest::Aktywuj(inne));
    EXPECT_EQ(journal, (std::vector<QString>{"FGorne deactivated"}));
}

// Another application taking the activation leaves the window as it is; the
// window is left when a window of the program is active next, not when the
// activation comes back to it.
TEST_F(Forms, AnotherApplicationIsNoOtherWindowOfTheProgram)
{
    FGorne& okno = form<FGorne>();
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    journal.clear();

    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    EXPECT_TRUE(journal.empty()) << "back from another application";

    QApplication::setActiveWindow(nullptr);
    QWidget inne;
    ASSERT_TRUE(kavtest::Aktywuj(inne));
    EXPECT_EQ(journal, (std::vector<QString>{"FGorne deactivated"}));

    // A window hidden while it was active is left at once, whatever takes
    // the activation.
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    journal.clear();
    okno.hide();
    EXPECT_EQ(journal, (std::vector<QString>{"FGorne deactivated"}));
}

TEST_F(Forms, ResetWithChildrenInsideTheMainWindowLeavesNoDanglingWindow)
{
    form<FPierwsze>();  // created before the main window
    MDI& mdi = form<MDI>();
    mdi.show();
    form<FPierwsze>().show();
    form<FDrugie>().show();
    resetAllForms();  // must not delete a child twice
    EXPECT_FALSE(isFormLoaded<FPierwsze>());
    EXPECT_EQ(MdiMainWindow::current(), nullptr);
}

TEST(MousePointer, WidgetAndScreenPointers)
{
    QWidget window;
    QWidget grid(&window);
    setMousePointer(&grid, mousepointer::Custom);
    EXPECT_EQ(mousePointer(&grid), 99);
    EXPECT_TRUE(grid.testAttribute(Qt::WA_SetCursor));
    setMousePointer(&grid, 0);
    EXPECT_EQ(mousePointer(&grid), 0);
    EXPECT_FALSE(grid.testAttribute(Qt::WA_SetCursor));

    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyPointer busy;
        EXPECT_EQ(screenMousePointer(), 11);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(screenMousePointer(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
