// The combo of the simple style: its list stays open under the text, goes
// with the combo (and is deleted with it), bears its name, never takes the
// focus; the arrows, PageUp, PageDown and the mouse choose rows, a click
// alone being told as a click and leaving the chosen name selected for the
// typing that follows; nothing drops down.
#include "ui/SimpleCombo.h"

#include "support/Wejscie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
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

    // The list is named as the combo is.
    combo->hide();
    combo->setAccessibleName(QStringLiteral("Lista osób"));
    combo->show();
    EXPECT_EQ(combo->rows()->accessibleName(), QStringLiteral("Lista osób"));
}

// The list lies beside the combo in the parent, yet goes with the combo; a
// parent deleted first takes both.
TEST_F(SimpleComboTest, TheListIsDeletedWithTheCombo)
{
    QPointer<QListView> lista = combo->rows();
    delete combo;
    EXPECT_TRUE(lista.isNull());

    auto* rodzic = new QWidget;
    QPointer<QListView> drugaLista = (new SimpleCombo(rodzic))->rows();
    delete rodzic;
    EXPECT_TRUE(drugaLista.isNull());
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
    // The chosen name selected whole: typing replaces it.
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("Kozak Ola"));
    kavtest::Pisz(QStringLiteral("L"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("L"));

    kavtest::KliknijDwukrotnie(combo->rows()->viewport(), wiersz(1));
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_EQ(dwukrotne.count(), 1);
    EXPECT_EQ(dwukrotne.at(0).at(0).toInt(), 1);
}

// PageDown and PageUp move the chosen row by as many rows as the list shows,
// and no further than its ends.
TEST_F(SimpleComboTest, PageDownAndPageUpMoveByThePageTheListShows)
{
    QStringList osoby;
    for (int i = 0; i < 40; ++i)
        osoby << QStringLiteral("Osoba %1").arg(i, 2, 10, QLatin1Char('0'));
    combo->setModel(new QStringListModel(osoby, combo));
    combo->setCurrentIndex(-1);
    ASSERT_TRUE(kavtest::Aktywuj(okno));
    combo->setFocus();
    QListView* lista = combo->rows();
    const int naStronie = lista->viewport()->height() / lista->sizeHintForRow(0);
    ASSERT_GT(naStronie, 1);
    ASSERT_LT(3 * naStronie, 40);

    kavtest::Nacisnij(Qt::Key_PageDown);
    EXPECT_EQ(combo->currentIndex(), naStronie - 1) << "the last row of the first page";
    kavtest::Nacisnij(Qt::Key_PageDown);
    EXPECT_EQ(combo->currentIndex(), 2 * naStronie - 1);
    EXPECT_EQ(combo->currentText(), osoby.at(2 * naStronie - 1));
    EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualRect(lista->currentIndex()))) << "shown";
    kavtest::Nacisnij(Qt::Key_PageUp);
    EXPECT_EQ(combo->currentIndex(), naStronie - 1);

    for (int i = 0; i < 5; ++i)
        kavtest::Nacisnij(Qt::Key_PageDown);
    EXPECT_EQ(combo->currentIndex(), 39);
    for (int i = 0; i < 5; ++i)
        kavtest::Nacisnij(Qt::Key_PageUp);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(kavtest::Fokus(), combo);
}

}  // namespace
