#include "db/GroupVfs.h"

#include "files/SharedAccess.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace platform::db {

namespace {

// A file of the wrapping layer: the system layer's file follows it in the
// same block of memory, which the engine allocates (szOsFile) and never
// constructs, so this holds plain values only.
struct GroupFile {
    sqlite3_file base;     // its methods forward to `real`
    sqlite3_file* real;
    const char* database;  // a main database's name (kept by the engine until xClose), else null
    int sharedMemoryGiven;
};

sqlite3_vfs* systemVfs = nullptr;

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<GroupFile*>(file)->real;
}

QString pathOf(const char* name)
{
    return QFile::decodeName(name);
}

int forwardClose(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int forwardRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int forwardWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int forwardTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int forwardSync(sqlite3_file* file, int flags)
{
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int forwardFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int forwardLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int forwardUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int forwardCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int forwardFileControl(sqlite3_file* file, int op, void* arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int forwardSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int forwardDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// The shared-memory index is made at its first mapping, beside the database.
int forwardShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** mapped)
{
    GroupFile* own = reinterpret_cast<GroupFile*>(file);
    const int rc = own->real->pMethods->xShmMap(own->real, page, pageSize, extend, mapped);
    if (rc == SQLITE_OK && own->database && !own->sharedMemoryGiven) {
        own->sharedMemoryGiven = 1;
        files::giveFolderGroup(pathOf(own->database) + QStringLiteral("-shm"));
    }
    return rc;
}

int forwardShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}

void forwardShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int forwardShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int forwardFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pages);
}

int forwardUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// The methods of each version (1..3): a wrapped file offers those of the
// system layer's file, no more.
constexpr sqlite3_io_methods methodsOfVersion(int version)
{
    return {.iVersion = version,
            .xClose = forwardClose,
            .xRead = forwardRead,
            .xWrite = forwardWrite,
            .xTruncate = forwardTruncate,
            .xSync = forwardSync,
            .xFileSize = forwardFileSize,
            .xLock = forwardLock,
            .xUnlock = forwardUnlock,
            .xCheckReservedLock = forwardCheckReservedLock,
            .xFileControl = forwardFileControl,
            .xSectorSize = forwardSectorSize,
            .xDeviceCharacteristics = forwardDeviceCharacteristics,
            .xShmMap = forwardShmMap,
            .xShmLock = forwardShmLock,
            .xShmBarrier = forwardShmBarrier,
            .xShmUnmap = forwardShmUnmap,
            .xFetch = forwardFetch,
            .xUnfetch = forwardUnfetch};
}
constexpr sqlite3_io_methods kMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

bool exists(const char* name)
{
    return name && QFileInfo::exists(pathOf(name));
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    GroupFile* own = reinterpret_cast<GroupFile*>(file);
    own->base.pMethods = nullptr;
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    own->database = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    own->sharedMemoryGiven = 0;
    const bool made = (flags & SQLITE_OPEN_CREATE) && name && !exists(name);
    const int rc = systemVfs->xOpen(systemVfs, name, own->real, flags, outFlags);
    if (rc != SQLITE_OK || !own->real->pMethods)
        return rc;
    if (made)
        files::giveFolderGroup(pathOf(name));
    const int version = std::clamp(own->real->pMethods->iVersion, 1, 3);
    own->base.pMethods = &kMethods[version - 1];
    return rc;
}

sqlite3_vfs* makeGroupVfs()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    if (!systemVfs)
        return nullptr;
    // Every other method is the system layer's own, called with this layer
    // in its place: they read no more of it than the application data and
    // the longest path, which are the same.
    static sqlite3_vfs vfs = *systemVfs;
    vfs.pNext = nullptr;
    vfs.zName = "kavkon-group";
    vfs.szOsFile = int(sizeof(GroupFile)) + systemVfs->szOsFile;
    vfs.xOpen = openFile;
    sqlite3_vfs_register(&vfs, 1);
    return &vfs;
}

}  // namespace

void useFolderGroupForEngineFiles()
{
    static sqlite3_vfs* const registered = makeGroupVfs();
    Q_UNUSED(registered);
}

}  // namespace platform::db
