// The event review's first search at a million events, as the operator makes
// it: the window opened on its database (its connection made by the
// activation), the dates and options set, START pressed and the limit
// question answered, until the grid shows its first screen and the count.
// Against the sqlite3 program running the same statement with the same
// values, its rows to /dev/null, its start included; beside it the statement
// alone, through SQLite's C API on a connection opened just before, every
// value read as text as that program reads it.
#include "core/Instalacja.h"
#include "events/FPrzeglad.h"
#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "figures/Figures.h"
#include "state/Opcje.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Sqlite3Program.h"
#include "support/Timing.h"
#include "tables/Dane.h"
#include "ui/FormRegistry.h"
#include "ui/UnattendedDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace bench {

namespace {

// Inside the generated events (two years up to 2024-01-07).
const QDate kDay(2023, 6, 15);
const QDate kMonthFirst(2023, 6, 1);
const QDate kMonthLast(2023, 6, 30);
// A device with a handful of events on kDay.
const QString kFewEventsDevice = QStringLiteral("0012");

struct Search {
    QDate first;
    QDate last;
    bool defaultLimit = true;  // or none
    QString device;            // empty: every device
};

// The limit question (the search's one Yes/No question) answered Yes for
// the default limit, or No and then an empty answer for none; every other
// dialog as in any unattended run, and noted.
class LimitAnswer : public platform::ui::UnattendedDialogs {
public:
    explicit LimitAnswer(bool defaultLimit)
        : UnattendedDialogs([](const char* kind, const QString& text) {
              report(kNote, QStringLiteral("search: %1 answered at once: %2").arg(kind, text.simplified()));
          }),
          defaultLimit_(defaultLimit)
    {
    }
    platform::ui::MsgResult messageBox(const QString& text, platform::ui::MsgButtons buttons, platform::ui::MsgIcon icon,
                                       const QString& title) override
    {
        if (buttons == platform::ui::MsgButtons::YesNo)
            return defaultLimit_ ? platform::ui::MsgResult::Yes : platform::ui::MsgResult::No;
        return UnattendedDialogs::messageBox(text, buttons, icon, title);
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }

private:
    bool defaultLimit_;
};

// The window as the menu leaves it, with the search's options set; loaded
// anew, so the search to come is its first.
FPrzeglad& openWindow(const Search& search)
{
    platform::ui::unloadForm<FPrzeglad>();
    FPrzeglad& window = platform::ui::form<FPrzeglad>();
    window.resize(1280, 1000);
    window.show();
    window.Form_Activate();
    window.DTPicker(0).UstawWartosc(search.first);
    window.DTPicker(1).UstawWartosc(search.last);
    if (!search.device.isEmpty()) {
        window.Opcja(1).setChecked(true);
        window.IdTermSzukany = search.device;
    }
    QCoreApplication::processEvents();
    return window;
}

// START pressed: the search, and the events after it, in which the grid's
// first screen and the count are drawn.
void searchInWindow(FPrzeglad& window)
{
    window.Command2_Click(0);
    QCoreApplication::processEvents();
}

// The statement alone: prepared, bound and stepped to its end, every value
// read as text. The number of rows.
qint64 runStatement(sqlite3* db, const SqlZWartosciami& statement)
{
    sqlite::Statement rows(db, statement.sql);
    const std::vector<sqlite::ReadyValue> values = sqlite::readyValues(statement.wartosci);
    sqlite::bindReady(rows.get(), values);
    const int columns = rows.columnCount();
    qint64 count = 0;
    while (rows.step()) {
        ++count;
        for (int column = 0; column < columns; ++column)
            sqlite3_column_text(rows.get(), column);
    }
    return count;
}

void measureEventSearch(const Settings& settings, const Search& search)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    const QString database = inInstallation(installation, QStringLiteral("\\bazy\\zdarzenia.mdb"));
    opcje().SciezkaBazowa = installation;
    ZbudujPolaczenia();
    LimitAnswer dialogs(search.defaultLimit);

    // The statement the window builds, for SQLite's side.
    FPrzeglad* window = &openWindow(search);
    searchInWindow(*window);
    const SqlZWartosciami statement = window->KwerendaZdarzen;
    const int found = window->Zdarzenia->rowCount();
    if (found == 0)
        throw std::runtime_error("the search found no events");

    const QByteArray script = sqlite3Script(statement, QStringLiteral(".output /dev/null"));
    // A search takes some milliseconds, and the sqlite3 program's start
    // varies with the machine's load: more runs than the other figures.
    const int runs = std::max(21, settings.runs * 4);
    const Medians medians =
        alternatingMedians(runs, {[&] { window = &openWindow(search); }, [&] { searchInWindow(*window); }},
                           {{}, [&] { runSqlite3(database, script); }});

    std::unique_ptr<sqlite::Database> plain;
    qint64 stepped = 0;
    const double alone = medianSeconds(runs, {[&] {
                                                            plain = std::make_unique<sqlite::Database>(database);
                                                            // The schema read, as the window's connection has it.
                                                            plain->scalar(QStringLiteral("SELECT count(*) FROM Dane "
                                                                                         "WHERE 0"));
                                                        },
                                                        [&] { stepped = runStatement(plain->get(), statement); }});

    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("%1 rows").arg(window->Zdarzenia->rowCount()));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("its start included; the statement alone %1").arg(formatSeconds(alone)));
    if (stepped != found)
        report(kNote, QStringLiteral("search: the window listed %1 rows, SQLite's C API stepped %2")
                          .arg(found)
                          .arg(stepped));
}

}  // namespace

void measureEventSearchDay(const Settings& settings)
{
    measureEventSearch(settings, {kDay, kDay, true, {}});
}

void measureEventSearchDayFew(const Settings& settings)
{
    measureEventSearch(settings, {kDay, kDay, true, kFewEventsDevice});
}

void measureEventSearchDayAll(const Settings& settings)
{
    measureEventSearch(settings, {kDay, kDay, false, {}});
}

void measureEventSearchMonth(const Settings& settings)
{
    measureEventSearch(settings, {kMonthFirst, kMonthLast, true, {}});
}

void measureEventSearchMonthAll(const Settings& settings)
{
    measureEventSearch(settings, {kMonthFirst, kMonthLast, false, {}});
}

}  // namespace bench
