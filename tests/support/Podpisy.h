#pragma once

// Captions that don't fit the room their control gives them, as a person
// sees them: a label's text cut at its right edge (or below, for a label that
// wraps), a button's, check box's or group's caption wider than the control.
// Lengths are measured with each control's own font, so a test lays out its
// window in the language and at the screen size it checks first.

#include <QList>
#include <QSize>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

class QTableView;
class QTreeView;
class QWidget;

namespace kavtest {

// A language and a screen a caption test lays its window out for.
struct UkladOkna {
    int bazaJezyka;  // the options' language base: 1000 Polish, 2000 English, 3000 German
    QSize ekran;
};

// Polish and German, each on a 1600 x 1000 and an 800 x 600 screen.
inline const UkladOkna UkladyOkien[] = {{1000, {1600, 1000}}, {1000, {800, 600}}, {3000, {1600, 1000}}, {3000, {800, 600}}};

// "Polish1600x1000", "German800x600", ...: a case's name in the test's.
std::string NazwaUkladu(const ::testing::TestParamInfo<UkladOkna>& info);
void PrintTo(const UkladOkna& uklad, std::ostream* os);

// Lays the windows made from here on out for `uklad`: the options' language
// and the interface's, and the screen's size.
void UstawUklad(const UkladOkna& uklad);

// One line for every shown caption under `okno` (itself included) that is
// cut: the control's name and class, its text, the room it needs and has.
// Empty when every caption fits.
QStringList UcietePodpisy(const QWidget& okno);

// One line for every cell and column header of `siatka` that is cut: its
// text wider than its column (with the room the view keeps beside it, which
// a grid that elides nothing draws into), in every row, shown or scrolled
// away. Hidden columns are left out.
QStringList UcieteKomorki(const QTableView& siatka);

// The same of the columns `kolumny` of `lista`: their headers and the cells
// of the rows it lists (those under its root, as a file dialog's list shows
// a folder).
QStringList UcieteKolumny(const QTreeView& lista, const QList<int>& kolumny);

}  // namespace kavtest
