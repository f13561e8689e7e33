#pragma once

// The two statement executors of the configuration and the event database.
// Each runs one statement with bound parameters in a transaction of its own
// (read-uncommitted; the configuration and monitor databases wait 3 seconds
// for another program's lock, the event database 30); a failure is shown
// once as the database's description and reported to the caller as false.
// The executors keep one connection per database file, opened at its first
// statement, so that consecutive statements don't pay for opening it.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}


bool WykonajSQLKonfiguracji(const QString& sql, const QVariantList& params = {});
bool WykonajSQLZdarzen(const QString& sql, const QVariantList& params = {});

// Closes the executors' connections (the next statement opens anew): before
// a database file is copied over, removed or replaced, and at a reset.
void ZamknijPolaczeniaWykonawcow();

// A write of one zone of a device (`Strefa1`..`Strefa16` of `Terminale`),
// with further assignments of the same row (e.g. DoAktualizacji = 'T'), run
// as WykonajSQLKonfiguracji runs a statement. Only after that statement
// committed and changed the device's row is the zone copied into the monitor
// database's `Terminale` (its row inserted when the device has none); a
// failure of that copy is silent. Every write of a zone goes through here:
// WykonajSQLKonfiguracji copies nothing into the monitor database.
struct ZapisStrefy {
    QString numerUrzadzenia;   // four digits
    int numerStrefy = 1;       // 1..16
    QString strefa;            // 48 hexadecimal digits
    QString dalszePrzypisania; // SQL assignments, e.g. "DoAktualizacji = ?" (may be empty)
    QVariantList dalszeWartosci;  // values of those assignments
};
bool ZapiszStrefe(const ZapisStrefy& zapis);

// The same two writes inside the caller's transactions, for work that takes
// a whole device over in one transaction (a configuration read back): the
// zone into the device's row on `konfiguracja`, returning the rows changed,
// and its copy into the monitor database's row on `monitor`. Both throw
// platform::db::DbError.
int ZapiszStrefeW(platform::db::Connection& konfiguracja, const ZapisStrefy& zapis);
void PowielStrefeW(platform::db::Connection& monitor, const QString& numerUrzadzenia, int numerStrefy,
                   const QString& strefa);

// --- Statements that stand or fall together (the import) ---

struct PolecenieSQL {
    QString sql;
    QVariantList params;
};
// Runs the statements on the configuration database in one transaction on
// the executor's connection, holding the write lock from its start: all of
// them or none. A failure is rolled back and shown once. The rows changed in
// all; nothing after a failure.
std::optional<int> WykonajSQLKonfiguracjiRazem(const std::vector<PolecenieSQL>& polecenia);

// --- The event review's writes on the database it shows ---

// Runs one statement as WykonajSQLZdarzen does, on the event database of
// `polaczenie` (the main one or an archive under review); returns the rows
// changed, or nothing after a failure (shown once).
std::optional<int> WykonajSQLWBazieZdarzen(const QString& polaczenie, const QString& sql,
                                           const QVariantList& params = {});

// --- A statement and a value it made (the schedule's new key) ---

// Runs `sql` as WykonajSQLKonfiguracji does and, in the same transaction and
// on the same connection, the query `odczyt` (no bound values, e.g. a key
// the insert's trigger gave by last_insert_rowid()). Its first value (Null
// when it returns no row), or nothing after a failure (shown once).
std::optional<QVariant> WykonajSQLKonfiguracjiIOdczytaj(const QString& sql, const QVariantList& params,
                                                        const QString& odczyt);
