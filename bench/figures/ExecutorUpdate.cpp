// One person changed through the configuration executor, against SQLite
// running the same UPDATE on a connection it keeps open.
#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "figures/Figures.h"
#include "state/Opcje.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/SyncCounter.h"
#include "support/Timing.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

const QString kUpdate = QStringLiteral("UPDATE Osoby SET Funkcja = ? WHERE IdOsoby = ?");

// Each run writes a value of its own, so that every run changes the row.
class NextValues {
public:
    explicit NextValues(int person) : person_(person) {}
    QVariantList operator()() { return {QStringLiteral("Funkcja %1").arg(++run_), person_}; }

private:
    int person_;
    int run_ = 0;
};

void updateThroughSqlite(sqlite::Database& db, const QVariantList& values)
{
    db.execute(QStringLiteral("BEGIN"));
    {
        sqlite::Statement update(db.get(), kUpdate);
        for (int i = 0; i < values.size(); ++i)
            sqlite::bindPlain(update.get(), i + 1, values[i]);
        update.step();
    }
    db.execute(QStringLiteral("COMMIT"));
    if (sqlite3_changes(db.get()) != 1)
        throw std::runtime_error("SQLite's UPDATE changed no person");
}

}  // namespace

void measureExecutorUpdate(const Settings& settings)
{
    // Each side on a copy of its own: a write of one side would otherwise
    // empty the page cache of the other's connection.
    const Sizes sizes = Sizes::persons8k();
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, sizes);
    const QString programFolder = workFolder(settings.dataFolder, QStringLiteral("update/program"));
    const QString sqliteFolder = workFolder(settings.dataFolder, QStringLiteral("update/sqlite"));
    copyInstallation(installation, programFolder);
    copyInstallation(installation, sqliteFolder);
    opcje().SciezkaBazowa = programFolder;
    ZbudujPolaczenia();

    SyncCounter counter;
    sqlite::Database kept(inInstallation(sqliteFolder, QStringLiteral("\\bazy\\terminale.mdb")));
    sqlite3_busy_timeout(kept.get(), 3000);
    NextValues values(sizes.persons / 2);
    long programSyncs = 0;
    long sqliteSyncs = 0;
    // A run is a few milliseconds, most of them the syncs to disk, whose
    // time varies: many more runs than the other figures.
    const int runs = std::max(51, settings.runs * 10);
    const Medians medians = alternatingMedians(
        runs,
        {{}, [&] {
             const long before = counter.syncs();
             if (!WykonajSQLKonfiguracji(kUpdate, values()))
                 throw std::runtime_error("the executor's UPDATE failed");
             programSyncs = counter.syncs() - before;
         }},
        {{}, [&] {
             const long before = counter.syncs();
             updateThroughSqlite(kept, values());
             sqliteSyncs = counter.syncs() - before;
         }});
    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("%1 syncs").arg(programSyncs));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("%1 syncs").arg(sqliteSyncs));
}

}  // namespace bench
