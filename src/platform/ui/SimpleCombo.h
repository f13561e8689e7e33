#pragma once

#include <QComboBox>
#include <QListView>
#include <QPointer>

namespace platform::ui {

// A combo box of the simple style: a text field with its list always open
// under it, never dropping down. The combo keeps the keyboard focus (the list
// never takes it), so what a person types goes into the text field, Up and
// Down move the chosen row by one, PageUp and PageDown by the rows the list
// shows, and Enter and Esc reach the combo's key events. A click on a row
// chooses it (currentIndex and activated, as an entry of a drop-down list
// does), selects the text it puts in the text field whole (so that typing
// starts anew) and is rowClicked besides; the keys that move through the
// rows raise activated alone. A double click on a row is rowDoubleClicked.
//
// The list is a sibling of the combo in the same parent (a combo always has
// one), placed under it: it shows, hides, moves and comes to the front with
// it. The combo owns it: it goes when the combo goes. It bears the combo's
// accessible name, taken each time the combo is shown.
class SimpleCombo : public QComboBox {
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget* parent);
    ~SimpleCombo() override;

    QListView* rows() const { return rows_; }

    // The height of the whole control, the text field and its list under it
    // (the list gets what the text field leaves).
    void setHeightWithList(int pixels);

    // The rows the list shows are the combo's: setting them sets both.
    void setModel(QAbstractItemModel* model) override;
    void setModelColumn(int visibleColumn);

    // The list is always open: there is nothing to drop down.
    void showPopup() override {}
    // Shown and hidden, the list with it.
    void setVisible(bool visible) override;

signals:
    // A row clicked with the mouse (never a row the keys reached).
    void rowClicked(int row);
    void rowDoubleClicked(int row);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeRows();
    void showCurrentRow(int row);
    // PageUp and PageDown: the chosen row `pages` pages on (negative: back).
    void moveByPages(int pages);

    QPointer<QListView> rows_;
    int heightWithList_ = 0;
};

}  // namespace platform::ui
