#pragma once

// Counts the syncs to disk that SQLite asks of the file system, for the
// connections of both sides of a figure: while an instance lives, the default
// file system is a thin layer over the real one that counts each file's
// syncs. Only connections opened while it lives are counted, and they must be
// closed before it goes.

namespace bench {

class SyncCounter {
public:
    SyncCounter();
    ~SyncCounter();
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    // Syncs so far (take differences around a piece of work).
    long syncs() const;
};

}  // namespace bench
