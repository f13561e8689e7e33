#include "figures/Figures.h"

namespace bench {

bool Goal::met(double here, double base) const
{
    return kind == Kind::Ratio ? here <= limit * base : here - base <= limit;
}

QString Goal::text() const
{
    return kind == Kind::Ratio ? QStringLiteral("≤ %1x").arg(limit) : QStringLiteral("≤ +%1 s").arg(limit);
}

QString Goal::comparison(double here, double base) const
{
    if (kind == Kind::SecondsMore)
        return QStringLiteral("%1%2 s").arg(here >= base ? QStringLiteral("+") : QString()).arg(here - base, 0, 'f', 2);
    const double ratio = base > 0 ? here / base : 0;
    return QStringLiteral("%1x").arg(ratio, 0, 'f', ratio < 10 ? 2 : ratio < 100 ? 1 : 0);
}

const QList<Figure>& figures()
{
    using K = Goal::Kind;
    static const QList<Figure> table = {
        {QStringLiteral("open"),
         QStringLiteral("`Recordset::open` + every value, 64,000 `Osoby` rows"),
         QStringLiteral("sqlite3 stepping the same SELECT on its own connection and keeping every value as a "
                        "QVariant (by storage class), then going over them once"),
         {K::Ratio, 2.0}, measureOpenAndIterate},
        {QStringLiteral("insert"),
         QStringLiteral("100,000 INSERTs into `Dane` in one transaction through `Connection::execute`"),
         QStringLiteral("one statement prepared once, bound and stepped 100,000 times in one transaction, on a copy "
                        "of the same event database (the same CHAR(n) triggers), from the same values"),
         {K::Ratio, 1.5}, measureInserts},
        {QStringLiteral("upgrade"),
         QStringLiteral("first schema upgrade of the supplied old-layout databases (`AktualizujStrukturyBaz`)"),
         QStringLiteral("the schema statements the upgrade itself sent to SQLite (traced on a scratch copy, values "
                        "filled in), run on a fresh copy in one transaction per database, the column-rule "
                        "triggers dropped first and made once at the end; the result checked to be the same schema"),
         {K::Ratio, 3.0}, measureSchemaUpgrade},
        {QStringLiteral("update"),
         QStringLiteral("one `WykonajSQLKonfiguracji` UPDATE of an `Osoby` row at 8,000 persons"),
         QStringLiteral("the same UPDATE on a connection kept open: BEGIN, prepare, bind, step, COMMIT"),
         {K::Ratio, 2.0}, measureExecutorUpdate},
        {QStringLiteral("grid"),
         QStringLiteral("bound grid refresh (`DataControl` + `DataGrid`), 64,000 `Osoby` rows, every row selected"),
         QStringLiteral("the same refresh with no row selected (not SQLite: the goal compares the two)"),
         {K::Ratio, 1.5}, measureGridRefresh},
        {QStringLiteral("start-up"),
         QStringLiteral("steady start-up (`Main()` to the login) at full size"),
         QStringLiteral("the same start-up on an empty installation (not SQLite: the goal is the difference); each "
                        "start in a process of its own, both installations started once before"),
         {K::SecondsMore, 0.3}, measureStartUp},
        {QStringLiteral("search-day"),
         QStringLiteral("event review search of one day, default limit, to the grid's first screen and count"),
         QStringLiteral("the sqlite3 program running the same statement with the same values, rows to /dev/null"),
         {K::Ratio, 1.2}, measureEventSearchDay},
        {QStringLiteral("search-day-all"),
         QStringLiteral("event review search of one day, no limit, to the grid's first screen and count"),
         QStringLiteral("the sqlite3 program running the same statement with the same values, rows to /dev/null"),
         {K::Ratio, 1.2}, measureEventSearchDayAll},
        {QStringLiteral("search-month"),
         QStringLiteral("event review search of one month, default limit, to the grid's first screen and count"),
         QStringLiteral("the sqlite3 program running the same statement with the same values, rows to /dev/null"),
         {K::Ratio, 1.2}, measureEventSearchMonth},
        {QStringLiteral("search-month-all"),
         QStringLiteral("event review search of one month, no limit, to the grid's first screen and count"),
         QStringLiteral("the sqlite3 program running the same statement with the same values, rows to /dev/null"),
         {K::Ratio, 1.2}, measureEventSearchMonthAll},
        {QStringLiteral("export-all"),
         QStringLiteral("event review export of every event of an unlimited search (preparation with its progress "
                        "on screen, then the file), 1,000,000 events"),
         QStringLiteral("the sqlite3 program writing the rows of the same statement with -csv into a file"),
         {K::Ratio, 1.5}, measureEventExport},

        {QStringLiteral("persons"),
         QStringLiteral("the persons window opened by its menu (laid out, shown, activated, first screen painted), "
                        "64,000 persons in use"),
         QStringLiteral("sqlite3 stepping the window's default list (every person in use by ID) and reading every "
                        "value of every row"),
         {K::Ratio, 2.0}, measurePersonsWindow},
    };
    return table;
}

const Figure* figureOf(const QString& key)
{
    for (const Figure& figure : figures()) {
        if (figure.key == key)
            return &figure;
    }
    return nullptr;
}

}  // namespace bench
