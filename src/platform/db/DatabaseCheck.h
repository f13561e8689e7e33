#pragma once

// Looks at a database file's soundness and contents without changing what it
// holds: nothing is created (a missing file is a problem), no lock file is
// made, and no connection of the program is needed.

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

// The first problem the engine finds in the structure of a database file, in
// its own words; empty when it finds none. A file that is missing, can't be
// read or is no database is a problem too.
//
// Up to `wholeUpToBytes` the file is checked whole (the engine's quick check:
// every page of every table and index, every page accounted for), which takes
// time in proportion to its size. A larger file is checked where every
// reading and writing of it starts: its header and size, its schema, and the
// first and the last entry of every table and index, each read whole.
//
// A shared file is opened for writing where it may be, to roll a journal
// back; nothing else is written. One that another program keeps locked for
// more than a few seconds is not looked at (empty): being busy is no damage.
QString structureProblem(const QString& path, qint64 wholeUpToBytes = std::numeric_limits<qint64>::max(),
                         FileUse use = FileUse::Shared);

// How long a look at a file waits for another program's lock by default.
inline constexpr int kLookWaitMilliseconds = 5000;

// The names of the tables of a database file, as stored, read without
// writing it. Throws DbError (a missing file, no database; DbErrorKind::Busy
// when another program keeps it locked past `waitMilliseconds`, 0: not
// waited for at all).
QStringList tableNamesOf(const QString& path, FileUse use = FileUse::Shared,
                         int waitMilliseconds = kLookWaitMilliseconds);

}  // namespace platform::db
