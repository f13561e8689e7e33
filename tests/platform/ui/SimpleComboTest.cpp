// The combo of the simple style: its list stays open under the text, goes
// with the combo, never takes the focus; the arrows and the mouse choose
// rows, a click alone being told as a click; nothing drops down.
#include "ui/SimpleCombo.h"

#include "support/Wejscie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>

using platform::ui::SimpleCombo;

namespace {

class SimpleComboTest : public ::testing::Test {
protected:
    SimpleComboTest()
    {
        okno.resize(300, 300);
        combo = new SimpleCombo(&okno);
        combo->setModel(new QStringListModel({"Adamska Ewa", "Kowal Jan", "Kozak Ola"}, combo));
        combo->setGeometry(10, 20, 200, 24);
        combo->setHeightWithList(150);
        combo->setCurrentIndex(-1);
    }

    QPoint wiersz(int r) const { return combo->rows()->visualRect(combo->model()->index(r, 0)).center(); }

    QWidget okno;
    SimpleCombo* combo;
};

TEST_F(SimpleComboTest, TheListStandsUnderTheTextAndGoesWithIt)
{
    combo->hide();
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    EXPECT_FALSE(combo->rows()->isVisible()) << "hidden before its window showed";
    combo->show();
    EXPECT_TRUE(combo->rows()->isVisible());
    EXPECT_EQ(combo->rows()->geometry(), QRect(10, 44, 200, 126));
    combo->move(30, 40);
    EXPECT_EQ(combo->rows()->geometry().topLeft(), QPoint(30, 64));
    combo->setHeightWithList(100);
    EXPECT_EQ(combo->rows()->height(), 76);
    combo->hide();
    EXPECT_FALSE(combo->rows()->isVisible());

    // Hidden with the window, shown again with it.
    combo->show();
    okno.hide();
    okno.show();
    EXPECT_TRUE(combo->rows()->isVisible());

    EXPECT_EQ(combo->rows()->model(), combo->model());
    EXPECT_EQ(combo->rows()->focusPolicy(), Qt::NoFocus);
    EXPECT_GE(combo->lineEdit()->geometry().right(), combo->width() - 4) << "no arrow beside the text";
}

TEST_F(SimpleComboTest, KeysGoToTheTextAndTheArrowsChooseRows)
{
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    combo->setFocus();
    QSignalSpy wybrane(combo, &QComboBox::activated);
    QSignalSpy klikniete(combo, &SimpleCombo::rowClicked);

    kavtest::Pisz(QStringLiteral("Ko"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ko"));
    kavtest::Nacisnij(Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);
    kavtest::Nacisnij(Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Kowal Jan"));
    EXPECT_EQ(combo->rows()->currentIndex().row(), 1);
    EXPECT_EQ(wybrane.count(), 2);
    EXPECT_EQ(klikniete.count(), 0) << "the keys click nothing";

    // Nothing drops down.
    kavtest::Nacisnij(Qt::Key_Down, Qt::AltModifier);
    kavtest::Nacisnij(Qt::Key_F4);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(kavtest::Fokus(), combo);
}

TEST_F(SimpleComboTest, AClickChoosesARowADoubleClickIsTold)
{
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    combo->setFocus();
    QSignalSpy wybrane(combo, &QComboBox::activated);
    QSignalSpy klikniete(combo, &SimpleCombo::rowClicked);
    QSignalSpy dwukrotne(combo, &SimpleCombo::rowDoubleClicked);

    kavtest::Kliknij(combo->rows()->viewport(), wiersz(2));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Kozak Ola"));
    ASSERT_EQ(wybrane.count(), 1);
    EXPECT_EQ(wybrane.at(0).at(0).toInt(), 2);
    ASSERT_EQ(klikniete.count(), 1);
    EXPECT_EQ(klikniete.at(0).at(0).toInt(), 2);
    EXPECT_EQ(kavtest::Fokus(), combo) << "the typing goes on in the text";

    kavtest::KliknijDwukrotnie(combo->rows()->viewport(), wiersz(1));
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_EQ(dwukrotne.count(), 1);
    EXPECT_EQ(dwukrotne.at(0).at(0).toInt(), 1);
}

}  // namespace
