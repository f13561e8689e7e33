#pragma once

// Looks at a database file's soundness and contents without changing what it
// holds: nothing is created (a missing file is a problem), no lock file is
// made, and no connection of the program is needed. The one write is that of
// every opening of a shared file: a journal left behind by a writer that
// died is rolled back.

#include <QString>
#include <QStringList>

#include <limits>

namespace platform::db {

// How a file is opened to be looked at.
enum class FileUse {
    // A file of the installation that other programs may use: a journal
    // left by a writer that died is rolled back first, as any opening does.
    Shared,
    // A file of one's own that nobody else uses (a copy made aside): read
    // exactly as it lies, nothing written into it or made beside it.
    Own,
};

// How much of a file the engine's check covers.
enum class CheckDepth {
    // Every page of every table and index read, every page accounted for
    // (the engine's quick check). An index that misses a row of its table,
    // or holds an entry of a row that is gone, passes.
    Pages,
    // The above, and every index compared with its table, entry by entry
    // (the engine's integrity check): a lookup through the index then finds
    // each row. About twice the reading of the quick check.
    Indexes,
};

struct CheckOptions {
    // Up to this size the file is checked whole, which takes time in
    // proportion to its size. A larger file is checked where every reading
    // and writing of it starts: its header and size, its schema, and the
    // first and the last entry of every table and index, each read whole.
    qint64 wholeUpToBytes = std::numeric_limits<qint64>::max();
    FileUse use = FileUse::Shared;
    // Of a file checked whole.
    CheckDepth depth = CheckDepth::Pages;
};

// The first problem the engine finds in the structure of a database file, in
// its own words; empty when it finds none. A file that is missing, can't be
// read or is no database is a problem too.
//
// A shared file is opened for writing where it may be: a journal left
// behind by a writer that died is rolled back, as any opening does; nothing
// else is written. One that another program keeps locked for more than a
// few seconds is not looked at (empty): being busy is no damage. Each check
// reads in one read transaction, so another program's change (a VACUUM
// that shortens the file) comes before it or after it, never in between.
QString structureProblem(const QString& path, const CheckOptions& options = {});

// How long a look at a file waits for another program's lock by default.
inline constexpr int kLookWaitMilliseconds = 5000;

// The names of the tables of a database file, as stored, read without
// writing it (a shared file: but for the journal of a writer that died,
// rolled back as above; a journal of a writer still at work is left to it).
// Throws DbError (a missing file, no database, a journal left behind that
// this user may not roll back; DbErrorKind::Busy when another program keeps
// it locked past `waitMilliseconds`, 0: not waited for at all).
QStringList tableNamesOf(const QString& path, FileUse use = FileUse::Shared,
                         int waitMilliseconds = kLookWaitMilliseconds);

}  // namespace platform::db
