#pragma once

#include <QString>

#include <memory>

namespace platform::db {

// The lock file X.ldb beside a database X.mdb, as the original engine keeps
// it: it exists while any connection of any process has the database open.
//
// Each open connection holds a LockFile. On POSIX systems it is a shared
// advisory lock (flock) on its own descriptor of X.ldb; the connection that
// closes last gets the lock exclusively and removes the file. A file that
// can't be created (a read-only folder) is no error: the database then works
// without a lock file.
class LockFile {
public:
    explicit LockFile(const QString& databasePath);
    ~LockFile();  // releases, and removes the file when no one else holds it
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool held() const;

    // Whether a connection of any process (this one too) has the database
    // open: judged by the lock itself, tried without being kept. A lock file
    // that no one holds is a leftover of a process that ended without
    // closing; it is removed here.
    static bool inUse(const QString& databasePath);

    // "X.ldb" beside "X.mdb" (the database's name up to its last suffix).
    static QString pathFor(const QString& databasePath);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::db
