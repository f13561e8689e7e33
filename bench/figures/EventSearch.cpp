// The event review's search at a million events, until the grid shows its
// first screen and the count, against the sqlite3 program running the same
// statement with the same values (its rows written to /dev/null): a day and
// a month, each with the default limit and with none.
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "figures/Figures.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite3Program.h"
#include "support/Timing.h"
#include "tables/Dane.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableView>

#include <memory>

namespace bench {

namespace {

// Inside the generated events (two years up to 2024-01-03).
const QDate kDay(2023, 6, 15);
const QDate kMonthFirst(2023, 6, 1);
const QDate kMonthLast(2023, 6, 30);

void measureEventSearch(const Settings& settings, const QDate& first, const QDate& last, int limit)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    const QString database = inInstallation(installation, QStringLiteral("\\bazy\\zdarzenia.mdb"));
    OpcjeZdarzen options;
    options.Od = first;
    options.Do = last;
    const SqlZWartosciami statement = ZbudujKwerendeZdarzen(ZbudujWarunekZdarzen(options), limit);
    const QByteArray script = sqlite3Script(statement, QStringLiteral(".output /dev/null"));

    platform::db::Connection connection(PolaczenieDoBazy(database));
    ModelZdarzen rows;
    rows.UstawNaglowek(QStringList(LiczbaKolumnZdarzenia, QStringLiteral("Kolumna")));
    QTableView grid;
    grid.setModel(&rows);
    KomorkaZdarzenia cell;
    grid.setItemDelegate(&cell);
    grid.resize(1280, 800);
    grid.show();
    QLabel count;
    count.show();
    int found = 0;
    // What the search does after the limit question: the statement read
    // whole, the rows handed to the grid, the count shown and the screen drawn.
    const auto search = [&] {
        rows.UstawWiersze(nullptr);
        auto read = std::make_unique<platform::db::Recordset>();
        read->open(connection, statement.sql, statement.wartosci);
        found = read->recordCount();
        rows.UstawWiersze(std::move(read));
        count.setText(QString::number(found));
        QCoreApplication::processEvents();
    };
    search();
    report(kHereRemark, QStringLiteral("%1 rows").arg(found));
    report(kBaseRemark, QStringLiteral("sqlite3 program, rows to /dev/null"));
    const Medians medians = alternatingMedians(settings.runs, {{}, search}, {{}, [&] { runSqlite3(database, script); }});
    report(kHere, medians.a);
    report(kBase, medians.b);
}

}  // namespace

void measureEventSearchDay(const Settings& settings)
{
    measureEventSearch(settings, kDay, kDay, DomyslnyLimitZdarzen);
}

void measureEventSearchDayAll(const Settings& settings)
{
    measureEventSearch(settings, kDay, kDay, 0);
}

void measureEventSearchMonth(const Settings& settings)
{
    measureEventSearch(settings, kMonthFirst, kMonthLast, DomyslnyLimitZdarzen);
}

void measureEventSearchMonthAll(const Settings& settings)
{
    measureEventSearch(settings, kMonthFirst, kMonthLast, 0);
}

}  // namespace bench
