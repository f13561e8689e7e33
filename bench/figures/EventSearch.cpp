// The event review's first search at a million events, as the operator meets
// it: in a fresh process, the window opened on its database (its connection
// made by the activation), the dates and options set, START pressed and the
// limit question answered, until the grid shows its first screen and the
// count. Against the statement alone: the window's statement prepared, bound
// and stepped to its end through SQLite's C API, every value read as text, on
// a connection opened just before. Each run is a process of its own that
// times both, the window first; both sides must list the same rows.
#include "core/Instalacja.h"
#include "events/FPrzeglad.h"
#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "figures/Figures.h"
#include "state/Opcje.h"
#include "support/ChildProcess.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"
#include "tables/Dane.h"
#include "ui/FormRegistry.h"
#include "ui/UnattendedDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// Inside the generated events (two years up to 2024-01-07).
const QDate kDay(2023, 6, 15);
const QDate kMonthFirst(2023, 6, 1);
const QDate kMonthLast(2023, 6, 30);
// A device with a handful of events on kDay.
const QString kFewEventsDevice = QStringLiteral("0012");

// What one run of a search process reports.
const QString kWindowSeconds = QStringLiteral("window-seconds");
const QString kStatementSeconds = QStringLiteral("statement-seconds");
const QString kWindowRows = QStringLiteral("window-rows");
const QString kStatementRows = QStringLiteral("statement-rows");

struct Search {
    QDate first;
    QDate last;
    bool defaultLimit = true;  // or none
    QString device;            // empty: every device
};

Search searchOf(const QString& key)
{
    if (key == u"search-day-few")
        return {kDay, kDay, true, kFewEventsDevice};
    if (key == u"search-day-all")
        return {kDay, kDay, false, {}};
    if (key == u"search-month")
        return {kMonthFirst, kMonthLast, true, {}};
    if (key == u"search-month-all")
        return {kMonthFirst, kMonthLast, false, {}};
    return {kDay, kDay, true, {}};
}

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

// The window as the menu leaves it, with the search's options set.
FPrzeglad& openWindow(const Search& search)
{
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

// The rows a side listed: their number and their events (rowids) in order.
struct Listed {
    qint64 rows = 0;
    QCryptographicHash events{QCryptographicHash::Sha1};

    void add(qlonglong rowid) { ++rows, events.addData(QByteArrayView(reinterpret_cast<const char*>(&rowid), sizeof rowid)); }
    QString text() { return QStringLiteral("%1 %2").arg(rows).arg(QString::fromLatin1(events.result().toHex())); }
};

// The statement alone: prepared, bound and stepped to its end, every value
// read as text; the events it listed.
void runStatement(sqlite3* db, const SqlZWartosciami& statement, Listed& listed)
{
    sqlite::Statement rows(db, statement.sql);
    const std::vector<sqlite::ReadyValue> values = sqlite::readyValues(statement.wartosci);
    sqlite::bindReady(rows.get(), values);
    const int columns = rows.columnCount();
    while (rows.step()) {
        for (int column = 0; column < columns; ++column)
            sqlite3_column_text(rows.get(), column);
        listed.add(sqlite3_column_int64(rows.get(), KolumnaRowidZdarzenia));
    }
}

}  // namespace

void measureEventSearch(const Settings& settings)
{
    const QString& key = settings.figure;
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    // Each run starts from nothing: the first search of a session varies
    // with the machine's load, so more runs than the other figures.
    const int runs = std::max(21, settings.runs * 4);
    std::vector<double> window;
    std::vector<double> alone;
    QStringList windowRows;
    QStringList statementRows;
    for (int run = 0; run < runs; ++run) {
        const ChildRun child = runChild(settings.onceArguments(key), settings.budgetSeconds);
        const QString windowSeconds = lastValue(child.reported, kWindowSeconds);
        const QString statementSeconds = lastValue(child.reported, kStatementSeconds);
        if (child.exitCode != 0 || windowSeconds.isEmpty() || statementSeconds.isEmpty())
            throw std::runtime_error(qPrintable(QStringLiteral("the search process of %1 failed").arg(key)));
        window.push_back(windowSeconds.toDouble());
        alone.push_back(statementSeconds.toDouble());
        windowRows.append(lastValue(child.reported, kWindowRows));
        statementRows.append(lastValue(child.reported, kStatementRows));
        for (const QString& note : allValues(child.reported, kNote))
            report(kNote, note);
    }
    const QString rows = windowRows.first().section(u' ', 0, 0);
    report(kHere, median(window));
    report(kHereRemark, QStringLiteral("%1 rows").arg(rows));
    report(kBase, median(alone));
    report(kBaseRemark, QStringLiteral("%1 rows").arg(statementRows.first().section(u' ', 0, 0)));
    windowRows.removeDuplicates();
    statementRows.removeDuplicates();
    if (windowRows != statementRows)
        report(kDiffer, QStringLiteral("%1: the window listed %2, the statement alone %3 (rows and their events)")
                            .arg(key, windowRows.join(QStringLiteral(" / ")), statementRows.join(QStringLiteral(" / "))));
}

void measureEventSearchOnce(const Settings& settings)
{
    const Search search = searchOf(settings.once);
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    const QString database = inInstallation(installation, QStringLiteral("\\bazy\\zdarzenia.mdb"));
    opcje().SciezkaBazowa = installation;
    ZbudujPolaczenia();
    LimitAnswer dialogs(search.defaultLimit);

    // START pressed: the search, and the events after it, in which the grid's
    // first screen and the count are drawn.
    FPrzeglad& window = openWindow(search);
    report(kWindowSeconds, secondsOf([&] {
               window.Command2_Click(0);
               QCoreApplication::processEvents();
           }));
    Listed inWindow;
    for (int row = 0; row < window.Zdarzenia->rowCount(); ++row)
        inWindow.add(window.Zdarzenia->Rowid(row));
    report(kWindowRows, inWindow.text());

    const SqlZWartosciami statement = window.KwerendaZdarzen;
    sqlite::Database fresh(database);
    // The schema read, as the window's connection has it.
    fresh.scalar(QStringLiteral("SELECT count(*) FROM Dane WHERE 0"));
    Listed stepped;
    report(kStatementSeconds, secondsOf([&] { runStatement(fresh.get(), statement, stepped); }));
    report(kStatementRows, stepped.text());
}

}  // namespace bench
