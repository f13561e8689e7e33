/*
 * Holds the table of everything the benchmark can measure, and the arithmetic that judges and
 * words each result. A row joins a key, the two descriptions printed for it, a goal and the
 * function that measures it; the searches add a second function for a single first run. The runner
 * walks figures() to start the children, and each child finds its own row again through figureOf
 * with the key it was given. Goal works on plain doubles, seconds unless its unit is bytes, so
 * here, base and a limit that isn't a ratio must share one unit.
 */
#include "figures/Figures.h"

#include "support/Timing.h"

#include <cmath>

namespace bench {

// Decides on the unrounded values, so a row can show a figure equal to its limit and still miss
// the goal. A value exactly at the limit meets it.
bool Goal::met(double here, double base) const
{
    switch (kind) {
    case Kind::Ratio:
        // Multiplying instead of dividing needs no special case for a base of 0. With a limit of
        // 3.0 and a base of 0.2 s, here may take up to 0.6 s.
        return here <= limit * base;
    case Kind::More:
        // The limit is the allowed growth over base: with 0.015, a base of 0.004 s and a here of
        // 0.018 s pass, as the difference is 0.014 s. A here below base gives a negative
        // difference and passes too.
        return here - base <= limit;
    case Kind::AtMost:
        break;
    }
    // Reached for AtMost, where base plays no part in the verdict.
    return here <= limit;
}

// Also used for limits and differences, not just measured values. Bytes lose their fraction in the
// conversion to qint64.
QString Goal::format(double value) const
{
    return unit == Unit::Bytes ? formatBytes(qint64(value)) : formatSeconds(value);
}

QString Goal::text() const
{
    // A ratio's limit has no unit, so it bypasses format: 3.0 prints as "≤ 3x" and 1.5 as "≤
    // 1.5x". The plus sign of More marks its limit as an addition to base, not a total.
    switch (kind) {
    case Kind::Ratio:
        return QStringLiteral("≤ %1x").arg(limit);
    case Kind::More:
        return QStringLiteral("≤ +") + format(limit);
    case Kind::AtMost:
        break;
    }
    return QStringLiteral("≤ ") + format(limit);
}

QString Goal::comparison(double here, double base) const
{
    // Kept apart from the number because the difference is formatted as an absolute value. Equal
    // values get a plus.
    const QString sign = here >= base ? QStringLiteral("+") : QStringLiteral("-");
    // The wording doesn't always follow the goal: an AtMost goal in bytes shows the difference
    // from base, while one in seconds, such as search-day-few, falls through to the ratio although
    // base has no say in its verdict.
    if (kind == Kind::More || (unit == Unit::Bytes && kind != Kind::Ratio))
        return sign + format(std::abs(here - base));
    // A base of 0 would make the division meaningless; the ratio is then shown as 0.00x.
    const double ratio = base > 0 ? here / base : 0;
    // Fewer decimals as the ratio grows: 2.5 prints as "2.50x", 12.5 as "12.5x" and 250 as "250x".
    return QStringLiteral("%1x").arg(ratio, 0, 'f', ratio < 10 ? 2 : ratio < 100 ? 1 : 0);
}

namespace {

// A row of the event review's first search of `what`.
Figure searchFigure(const QString& key, const QString& what, Goal goal)
{
    // The key does more than name the row: searchOf in EventSearch.cpp picks the dates, device and
    // limit by it. A key it doesn't list gets one day with the default limit, which is how
    // search-day works, so a new search needs an entry there too or it measures that day under
    // another name. The text of `what` lands in the middle of a sentence, hence the trailing comma
    // one caller passes.
    return {key,
            QStringLiteral("event review, first search of %1 in a fresh process, START to the grid's first screen "
                           "and count")
                .arg(what),
            QStringLiteral("the statement alone: the window's statement with the same values prepared, bound and "
                           "stepped to its end through SQLite's C API, every value read as text, on a connection "
                           "opened just before, in the same process after the window's search; both sides list the "
                           "same events in the same order"),
            goal, measureEventSearch, measureEventSearchOnce};
}

}  // namespace

// The order here is the order of measuring and of the printed rows.
const QList<Figure>& figures()
{
    using K = Goal::Kind;
    // Built once, on the first call, and never changed afterwards. The runner and figureOf hand
    // out pointers to its elements, so it has to stay constant. Keys must be unique: with a
    // duplicate, both rows would be measured by the first one's function. Limits of More and
    // AtMost are in seconds unless the goal names Bytes, so 0.015 allows 15 ms.
    static const QList<Figure> table = {
        {QStringLiteral("open"),
         QStringLiteral("`Recordset::open` + every value, 64,000 `Osoby` rows"),
         QStringLiteral("a plain C reader of the same SELECT on its own connection: sqlite3_column_* into rows of "
                        "its own (numbers as they are, texts copied into one buffer; its buffers kept from one "
                        "reading to the next), then going over them once"),
         {K::Ratio, 3.0}, measureOpenAndIterate},
        {QStringLiteral("insert"),
         QStringLiteral("100,000 INSERTs into `Dane` in one transaction through `Connection::execute`"),
         QStringLiteral("one statement prepared once, bound and stepped 100,000 times in one transaction, on a copy "
                        "of the same event database (the same CHAR(n) triggers), from the same values held ready as "
                        "a plain C client holds them: numbers, UTF-8 texts, dates already written out"),
         {K::Ratio, 1.5}, measureInserts},
        {QStringLiteral("upgrade"),
         QStringLiteral("first schema upgrade of the supplied old-layout databases, empty (`AktualizujStrukturyBaz`)"),
         QStringLiteral("the schema statements the upgrade itself sent to SQLite (traced on a scratch copy, values "
                        "filled in), run on a fresh copy in one transaction per database, the column-rule "
                        "triggers dropped first and made once at the end; the result checked to be the same schema"),
         {K::Ratio, 3.0}, measureSchemaUpgrade},
        {QStringLiteral("upgrade-full"),
         QStringLiteral("first schema upgrade of an old-layout installation at full size (its databases holding the "
                        "generated persons, devices and events)"),
         QStringLiteral("as for the empty upgrade: the statements the upgrade sent, replayed in one transaction per "
                        "database on a fresh copy of the same full-size old layout"),
         {K::Ratio, 3.0}, measureFullSizeUpgrade},
        {QStringLiteral("update"),
         QStringLiteral("one `WykonajSQLKonfiguracji` UPDATE of an `Osoby` row at 8,000 persons"),
         QStringLiteral("the same UPDATE on a connection kept open: BEGIN, prepare, bind, step, COMMIT"),
         {K::Ratio, 2.0}, measureExecutorUpdate},
        {QStringLiteral("grid"),
         QStringLiteral("bound grid refresh (`DataControl` + `DataGrid`), 64,000 `Osoby` rows, every row selected"),
         QStringLiteral("the same refresh with no row selected (not SQLite: the goal compares the two)"),
         {K::Ratio, 1.5}, measureGridRefresh},
        {QStringLiteral("start-up"),
         QStringLiteral("steady start-up (`Main()` to the login) at full size, each start in a process of its own"),
         QStringLiteral("the same start-up on an empty installation (not SQLite: the goal is the difference); each "
                        "start in a process of its own, both installations started once before"),
         {K::More, 0.1}, measureStartUp},
        // A search of up to some thousand events: the window's first screen
        // and its reading of the rows on top of the statement alone.
        searchFigure(QStringLiteral("search-day"), QStringLiteral("one day (default limit)"), {K::More, 0.015}),
        searchFigure(QStringLiteral("search-day-few"),
                     QStringLiteral("one device's day, fewer events than the default limit,"), {K::AtMost, 0.010}),
        searchFigure(QStringLiteral("search-day-all"), QStringLiteral("one day (no limit)"), {K::More, 0.015}),
        searchFigure(QStringLiteral("search-month"), QStringLiteral("one month (default limit)"), {K::More, 0.015}),
        // Tens of thousands: reading the rows into the grid's own copy.
        searchFigure(QStringLiteral("search-month-all"), QStringLiteral("one month (no limit)"), {K::Ratio, 2.5}),
        {QStringLiteral("export-all"),
         QStringLiteral("event review export of every event of an unlimited search (preparation with its progress "
                        "on screen, then the file), 1,000,000 events"),
         QStringLiteral("the sqlite3 program writing the rows of the same statement with -csv into a file, its "
                        "start included"),
         {K::Ratio, 1.2}, measureEventExport},
        {QStringLiteral("export-memory"),
         QStringLiteral("peak memory of that export (resident set, its high-water mark set back just before it)"),
         QStringLiteral("the window's resident set before the export, holding the unlimited search the export runs "
                        "again (not SQLite: the goal is the growth); in brackets the sqlite3 program's own peak "
                        "writing the same CSV"),
         {K::More, mebibytes(50), Goal::Unit::Bytes}, measureEventExportMemory},
        {QStringLiteral("review-memory"),
         QStringLiteral("peak memory of the event review holding a search of every event (no dates, no limit), its "
                        "first screen drawn, in a process of its own, 1,000,000 events"),
         QStringLiteral("the peak of the same process before the search, the window opened (not SQLite; the goal is "
                        "the peak itself)"),
         {K::AtMost, mebibytes(150), Goal::Unit::Bytes}, measureReviewMemory},

        {QStringLiteral("persons"),
         QStringLiteral("the persons window, loaded as the start-up leaves it, opened by its menu (laid out, shown, "
                        "activated, first screen painted), 64,000 persons in use"),
         QStringLiteral("sqlite3 stepping the window's default list (every person in use by ID) and reading every "
                        "value of every row"),
         {K::Ratio, 2.0}, measurePersonsWindow},
        {QStringLiteral("login"),
         QStringLiteral("PIN login of the last operator in the table at 64,000 persons, Enter to the login done "
                        "(messages answered at once, journal row, device list filled again)"),
         QStringLiteral("the look-up alone: the login's statement on `Osoby` prepared once, bound and stepped through "
                        "SQLite's C API on a connection kept open, its row read as text; both sides find the same "
                        "person"),
         {K::More, 0.050}, measureLogin},
    };
    return table;
}

// Gives null for an unknown key, and callers must test for it before using the row. They turn it
// into an exception that names the key.
const Figure* figureOf(const QString& key)
{
    for (const Figure& figure : figures()) {
        // The match is exact, upper and lower case included.
        if (figure.key == key)
            return &figure;
    }
    return nullptr;
}

}  // namespace bench
