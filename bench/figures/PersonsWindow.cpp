// The persons window opened on every person, as the persons menu opens it
// (laid out, shown, activated and its first screen painted; loaded before,
// as the start-up loads it), against SQLite
// stepping the window's default list and reading every value of it; then
// how long the window takes from the menu until it has read the rest of its
// list while the event loop runs, and the grid paged down to its last row,
// a page at a time, each page painted.
#include "core/Instalacja.h"
#include "figures/Figures.h"
#include "persons/FOsoby.h"
#include "state/Opcje.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FormRegistry.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace bench {

namespace {

// Every value of every row, each read as its storage class gives it.
qint64 readThroughSqlite(sqlite3* db)
{
    qint64 bytes = 0;
    sqlite::Statement persons(db, ListaOsobWUzyciu().sql());
    const int columns = persons.columnCount();
    while (persons.step()) {
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(persons.get(), column)) {
            case SQLITE_INTEGER:
                bytes += sqlite3_column_int64(persons.get(), column) != 0;
                break;
            case SQLITE_FLOAT:
                bytes += sqlite3_column_double(persons.get(), column) != 0;
                break;
            case SQLITE_NULL:
                break;
            default:
                sqlite3_column_text(persons.get(), column);
                bytes += sqlite3_column_bytes(persons.get(), column);
                break;
            }
        }
    }
    return bytes;
}

// The window loaded anew and hidden, as the start-up leaves it.
void loadWindow()
{
    platform::ui::unloadForm<FOsoby>();
    platform::ui::form<FOsoby>();
}

// The menu's work: the window laid out, shown, activated, its first screen
// painted.
void openWindow()
{
    FOsoby& window = platform::ui::form<FOsoby>();
    window.UlozOknoOsob();
    window.showMaximizedInPlace();
    window.Form_Activate();
    window.repaint();
    QCoreApplication::processEvents();
}

struct Paging {
    std::vector<double> seconds;
    bool reachedEnd = false;
};

Paging pageDownToTheEnd(platform::ui::DataGrid& grid)
{
    Paging paging;
    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(0);
    grid.viewport()->repaint();
    while (bar->value() < bar->maximum()) {
        paging.seconds.push_back(secondsOf([&] {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            grid.viewport()->repaint();
        }));
    }
    const int lastShown = grid.rowAt(grid.viewport()->height() - 1);
    paging.reachedEnd = lastShown == grid.model()->rowCount() - 1 || lastShown < 0;
    return paging;
}

}  // namespace

void measurePersonsWindow(const Settings& settings)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    opcje().SciezkaBazowa = installation;
    ZbudujPolaczenia();
    sqlite::Database direct(inInstallation(installation, QStringLiteral("\\bazy\\terminale.mdb")));

    qint64 read = 0;
    const Medians medians =
        alternatingMedians(settings.runs, {loadWindow, openWindow},
                           {{}, [&] { read = readThroughSqlite(direct.get()); }});
    // Once more, until the window has read every person (which it does a
    // slice at a time after its first screen).
    loadWindow();
    const double wholeList = secondsOf([&] {
        openWindow();
        while (!platform::ui::form<FOsoby>().DatOsoby->recordset().readWhole())
            QCoreApplication::processEvents();
    });
    report(kNote, QStringLiteral("persons window: the menu to every person read took %1").arg(formatSeconds(wholeList)));

    FOsoby& window = platform::ui::form<FOsoby>();
    const int rows = window.DatOsoby->recordCount();
    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("%1 persons listed").arg(rows));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("%1 of values").arg(formatBytes(read)));

    window.resize(1280, 1024);
    window.DataGridOsob->resize(1260, 900);
    const Paging paging = pageDownToTheEnd(*window.DataGridOsob);
    const double slowest = paging.seconds.empty() ? 0 : *std::max_element(paging.seconds.begin(), paging.seconds.end());
    report(kNote, QStringLiteral("persons window: the slowest of %1 page-downs to the last row took %2 (median %3)%4")
                      .arg(paging.seconds.size())
                      .arg(formatSeconds(slowest))
                      .arg(formatSeconds(median(paging.seconds)))
                      .arg(paging.reachedEnd ? QString() : QStringLiteral(" (the last row was not reached)")));
}

}  // namespace bench
