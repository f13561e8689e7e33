/*
 * Builds, keeps and copies the installations the figures run on. cachedInstallation() names a
 * folder by seed, sizes and generator version; when it isn't there, generate() creates an
 * installation, fills its SQLite databases and adds the department list. Rows are pulled through a
 * callback and mostly made one at a time, so a million events never stand in memory together. File
 * steps that fail throw std::runtime_error.
 */
#include "support/GeneratedInstallation.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "db/BoundTexts.h"
#include "db/SqlValue.h"
#include "files/SequentialFile.h"
#include "files/WinPath.h"
#include "support/Sqlite.h"
#include "support/Timing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace bench {

namespace {

// Changes whenever the rows drawn for a seed change, so that an installation
// kept from before is not taken for one of the new kind.
// v2: events carry the event review's codes and families (the program's
// own "PRG" rows among them) and their notes' record numbers.
const QString kGeneratorVersion = QStringLiteral("v2");

void require(bool ok, const QString& what)
{
    if (!ok)
        throw std::runtime_error(what.toStdString());
}

// Inserts `count` rows from `next` in one transaction, each value bound as
// the program's database layer stores it.
void insertRows(sqlite::Database& db, const QString& table, const QStringList& columns, qint64 count,
                const std::function<QVariantList()>& next)
{
    // Outside a transaction SQLite would commit each row by itself, which is far slower for a
    // million rows.
    db.execute(QStringLiteral("BEGIN"));
    sqlite::Statement insert(db.get(), sqlite::insertStatement(table, columns));
    for (qint64 i = 0; i < count; ++i) {
        const QVariantList values = next();
        platform::db::BoundTexts texts;  // kept until the row is stepped
        texts.reserveFor(values);
        // Values are paired with columns by position alone, and SQLite counts parameters from 1.
        for (int c = 0; c < values.size(); ++c)
            platform::db::sqlvalue::bind(insert.get(), c + 1, values[c], texts);
        insert.step();
        // SQLite accepts new bindings on a stepped statement only after a reset.
        insert.reset();
    }
    db.execute(QStringLiteral("COMMIT"));
}

void fillConfiguration(const QString& folder, RealisticRows& rows, const Sizes& sizes)
{
    sqlite::Database db(inInstallation(folder, QStringLiteral("\\bazy\\terminale.mdb")));
    // Person 1 comes with the new installation, so the first row drawn is person 2; 64000 persons
    // mean 63999 rows, IDs 2 to 64000.
    int id = 1;
    insertRows(db, QStringLiteral("Osoby"), RealisticRows::personColumns, sizes.persons - 1,
               [&] { return rows.person(++id); });
    int number = 0;
    insertRows(db, QStringLiteral("Terminale"), RealisticRows::deviceColumns, sizes.devices,
               [&] { return rows.device(++number); });
    // Collected before inserting because insertRows() needs the count, and a device can give fewer
    // rows than its share.
    QList<QVariantList> personsInDevices;
    for (number = 1; number <= sizes.devices; ++number)
        personsInDevices += rows.personsInDevice(number);
    qsizetype next = 0;
    insertRows(db, QStringLiteral("OsobyWTerminalu"), RealisticRows::personInDeviceColumns, personsInDevices.size(),
               [&] { return personsInDevices[next++]; });
}

void fillEvents(const QString& folder, RealisticRows& rows, const Sizes& sizes)
{
    sqlite::Database db(inInstallation(folder, QStringLiteral("\\bazy\\zdarzenia.mdb")));
    insertRows(db, QStringLiteral("Dane"), RealisticRows::eventColumns, sizes.events, [&] { return rows.nextEvent(); });
}

void writeDepartmentList(const QString& folder)
{
    platform::files::SequentialWriter list;
    require(list.open(inInstallation(folder, QStringLiteral("\\ListaDzialow.txt"))), QStringLiteral("department list"));
    for (const QString& department : RealisticRows::departments())
        list.write(department);
    require(list.close(), QStringLiteral("department list"));
}

// The new installation comes first, as it brings the databases the rows go into. Both fills use
// one RealisticRows, so names and devices in the events match those in the configuration.
void generate(const QString& folder, quint32 seed, const Sizes& sizes)
{
    UtworzNowaInstalacje(folder);
    RealisticRows rows(seed, sizes);
    fillConfiguration(folder, rows, sizes);
    fillEvents(folder, rows, sizes);
    if (sizes.persons > 1)
        writeDepartmentList(folder);
}

// QFile::copy() doesn't overwrite, so a file already at the target makes this throw;
// copyInstallation() therefore clears the target first.
void copyTree(const QString& from, const QString& to)
{
    require(QDir().mkpath(to), QStringLiteral("can't create %1").arg(to));
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else if (entry.suffix().compare(u"ldb", Qt::CaseInsensitive) != 0)
            require(QFile::copy(entry.filePath(), target), QStringLiteral("can't copy %1").arg(entry.filePath()));
    }
}

}  // namespace

QString inInstallation(const QString& folder, const QString& relative)
{
    return platform::files::underBase(folder, relative);
}

QString cachedInstallation(const QString& dataFolder, quint32 seed, const Sizes& sizes)
{
    // Seed 7 at full size gives seed7-p64000-pd64000-d200-e1000000-v2.
    const QString name = QStringLiteral("seed%1-%2-%3").arg(seed).arg(sizes.key(), kGeneratorVersion);
    const QString folder = dataFolder + QStringLiteral("/installations/") + name;
    if (QFileInfo::exists(inInstallation(folder, QStringLiteral("\\bazy\\terminale.mdb"))))
        return folder;

    // Made aside and renamed when complete: an interrupted run leaves no
    // half-filled installation to be taken for a whole one.
    const QString partial = folder + QStringLiteral(".partial");
    // What an interrupted run left here would otherwise mix with the new installation.
    QDir(partial).removeRecursively();
    std::fprintf(stderr, "kavbench: generating the installation %s (kept for later runs)...\n", qPrintable(name));
    const double seconds = secondsOf([&] { generate(partial, seed, sizes); });
    require(QDir().rename(partial, folder), QStringLiteral("can't rename %1").arg(partial));
    std::fprintf(stderr, "kavbench: generated in %s\n", qPrintable(formatSeconds(seconds)));
    return folder;
}

void upgradeInstallation(const QString& folder)
{
    // The three connections are of one type, so the compiler won't notice if they are swapped:
    // terminale, klucze, zdarzenia.
    AktualizujStrukturyBaz(PolaczenieDoBazy(inInstallation(folder, QStringLiteral("\\bazy\\terminale.mdb"))),
                           PolaczenieDoBazy(inInstallation(folder, QStringLiteral("\\Monitor\\klucze.mdb"))),
                           PolaczenieDoBazy(inInstallation(folder, QStringLiteral("\\bazy\\zdarzenia.mdb"))));
}

void copyInstallation(const QString& from, const QString& to)
{
    // Also drops files that `from` doesn't have, such as those an earlier run added.
    QDir(to).removeRecursively();
    copyTree(from, to);
}

// Each call deletes what the folder held, so it is for the start of a figure, before anything is
// put there. The name may hold slashes, as in "start-up/full"; mkpath() makes the folders between.
QString workFolder(const QString& dataFolder, const QString& name)
{
    const QString folder = dataFolder + QStringLiteral("/work/") + name;
    QDir(folder).removeRecursively();
    require(QDir().mkpath(folder), QStringLiteral("can't create %1").arg(folder));
    return folder;
}

}  // namespace bench
