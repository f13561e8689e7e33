// Label arrays used as pop-up menus: hover painting and click handling.
#include "ui/LabelMenu.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QMouseEvent>
#include <QTest>

#include <vector>

using namespace platform::ui;

namespace {

// Checks a LabelMenu laid over a frame and a sparse array of labels by sending it mouse events and
// reading back what changed. SetUp fills the array and shows the frame before each test body
// builds its own menu on them, so the menu goes away before the fixture's frame and labels do.
// Hover tests judge the paint through the two colour predicates, and the click test records what
// its handler saw.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int index : {0, 1, 2, 5})  // sparse on purpose
            labels.add(index, new Label(QStringLiteral("Polecenie %1").arg(index), &frame));
        frame.show();
    }

    // A pointer move over a label, as the window system delivers it.
    static void hover(Label& label)
    {
        // The position is given twice, in the label's own coordinates and on the screen; no button
        // is held, so this is a plain hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), label.mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so a test can check the colours on its next line without
        // running the event loop.
        QCoreApplication::sendEvent(&label, &move);
    }

    static bool isBlackOnOpaque(const Label& label)
    {
        return label.foreColor() == vbcolor::Black && label.isOpaque()
            && label.autoFillBackground();
    }
    static bool isWhiteOnTransparent(const Label& label)
    {
        return label.foreColor() == vbcolor::White && !label.isOpaque()
            && !label.autoFillBackground();
    }

    QFrame frame;
    ControlArray<Label> labels;
};

}  // namespace

TEST_F(MenuFixture, HoverPaintsTheElementUnderThePointerBlackOnOpaqueAndTheOthersWhite)
{
    LabelMenu menu(&frame, labels);
    // Visual Basic colours hold blue, green, red from the high byte down: 0xC0C000 is red 0, green
    // 192, blue 192.
    labels(2).setBackColor(0xC0C000);
    hover(labels(2));
    EXPECT_TRUE(isBlackOnOpaque(labels(2)));
    for (int index : {0, 1, 5})
        EXPECT_TRUE(isWhiteOnTransparent(labels(index))) << "label " << index;
    EXPECT_EQ(labels(2).palette().color(QPalette::Window), fromVbColor(0xC0C000));

    // No leave event is sent to label 2; the move over label 5 alone has to turn it back.
    hover(labels(5));
    EXPECT_TRUE(isWhiteOnTransparent(labels(2)));
    EXPECT_TRUE(isBlackOnOpaque(labels(5)));

    menu.clearHighlight();
    for (int index : labels.indexes())
        EXPECT_TRUE(isWhiteOnTransparent(labels(index))) << "label " << index;
}

TEST_F(MenuFixture, BoldHoverStyleAlsoSetsTheHighlightedElementInBold)
{
    LabelMenu menu(&frame, labels);
    menu.setHoverStyle(LabelMenu::HoverStyle::Bold);
    hover(labels(1));
    EXPECT_TRUE(labels(1).isBold());
    EXPECT_TRUE(isBlackOnOpaque(labels(1)));
    for (int index : {0, 2, 5}) {
        EXPECT_FALSE(labels(index).isBold()) << "label " << index;
        EXPECT_TRUE(isWhiteOnTransparent(labels(index))) << "label " << index;
    }
}

TEST_F(MenuFixture, ClickHidesTheFrameBeforeTheHandlerRuns)
{
    LabelMenu menu(&frame, labels);
    std::vector<std::pair<int, bool>> handled;  // index, frame visible then
    // Visibility is read inside the handler, so the pair (5, false) proves the frame was hidden
    // before the call, not after it.
    menu.setClickHandler([&](int index) { handled.emplace_back(index, frame.isVisible()); });

    QTest::mouseClick(&labels(5), Qt::LeftButton);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], std::make_pair(5, false));

    // A label added while the program runs belongs to the menu as well.
    frame.show();
    labels.add(7, new Label(QStringLiteral("Nowe"), &frame));
    // Qt keeps a child added to an already visible parent hidden until it is shown itself.
    labels(7).show();
    QTest::mouseClick(&labels(7), Qt::LeftButton);
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1], std::make_pair(7, false));

    QTest::mouseClick(&labels(1), Qt::RightButton);  // only the left button clicks
    EXPECT_EQ(handled.size(), 2u);
}
