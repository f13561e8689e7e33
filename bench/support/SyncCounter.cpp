/*
 * Slips a counting layer in as SQLite's default file system and forwards its work to the previous
 * default. Opening a file places the real file's storage behind a small header and installs a
 * method table; each method finds the real file through that header, and the sync method also
 * counts. The count is shared by the whole process and carries on from one instance to the next.
 */
#include "support/SyncCounter.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace bench {

namespace {

sqlite3_vfs* realVfs = nullptr;  // null while no counter lives
sqlite3_vfs countingVfs;
std::atomic<long> syncCount{0};

// A file of the counting layer: its own header, then the real file's storage.
struct CountingFile {
    // Must stay the first member: SQLite hands over a pointer to this base, which is cast back to
    // the whole structure.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<CountingFile*>(file)->real;
}

const sqlite3_io_methods& realMethods(sqlite3_file* file)
{
    return *real(file)->pMethods;
}

int countedSync(sqlite3_file* file, int flags)
{
    // Counted before the real call, so a sync that fails counts too.
    ++syncCount;
    return realMethods(file).xSync(real(file), flags);
}

// Everything else goes straight to the real file.
const sqlite3_io_methods countingMethods = {
    3,
    [](sqlite3_file* f) { return realMethods(f).xClose(real(f)); },
    [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return realMethods(f).xRead(real(f), buffer, amount, offset);
    },
    [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        return realMethods(f).xWrite(real(f), buffer, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return realMethods(f).xTruncate(real(f), size); },
    countedSync,
    [](sqlite3_file* f, sqlite3_int64* size) { return realMethods(f).xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return realMethods(f).xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return realMethods(f).xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* reserved) { return realMethods(f).xCheckReservedLock(real(f), reserved); },
    [](sqlite3_file* f, int op, void* arg) { return realMethods(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return realMethods(f).xSectorSize(real(f)); },
    [](sqlite3_file* f) { return realMethods(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
        return realMethods(f).xShmMap(real(f), region, size, extend, memory);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return realMethods(f).xShmLock(real(f), offset, n, flags); },
    [](sqlite3_file* f) { realMethods(f).xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return realMethods(f).xShmUnmap(real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** pointer) {
        return realMethods(f).xFetch(real(f), offset, amount, pointer);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
        return realMethods(f).xUnfetch(real(f), offset, pointer);
    },
};

int countingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* counting = reinterpret_cast<CountingFile*>(file);
    // The first byte after the header; the constructor enlarges szOsFile to make room for it.
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    // SQLite closes a file whose methods are set even when opening failed, so they stay null until
    // the real open succeeds.
    counting->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, counting->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed open may still have set the real file's methods. SQLite sees only the null in
        // the header and won't close it, so that is done here.
        if (counting->real->pMethods)
            counting->real->pMethods->xClose(counting->real);
        return rc;
    }
    counting->base.pMethods = &countingMethods;
    return rc;
}

}  // namespace

SyncCounter::SyncCounter()
{
    if (realVfs)
        throw std::logic_error("one sync counter at a time");
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions and their data for deleting, checking paths, time and the
    // like; only the name, file size and open are replaced.
    countingVfs = *realVfs;
    countingVfs.zName = "kavbench-counting";
    // SQLite allocates this many bytes per file: a 16-byte header and a real file of 120 bytes
    // need 136.
    countingVfs.szOsFile = int(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.xOpen = countingOpen;
    sqlite3_vfs_register(&countingVfs, 1);
}

SyncCounter::~SyncCounter()
{
    // The real file system becomes the default again before the layer goes, so that the choice of
    // the next default isn't left to SQLite.
    sqlite3_vfs_register(realVfs, 1);
    sqlite3_vfs_unregister(&countingVfs);
    realVfs = nullptr;
}

long SyncCounter::syncs() const
{
    return syncCount.load();
}

}  // namespace bench
