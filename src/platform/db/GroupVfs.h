#pragma once

// The database engine makes files of its own beside a database: the rollback
// journal, the write-ahead log and its shared-memory index, a super-journal.
// They must be the installation group's like the database, or a journal
// that one operator's crash leaves behind is one that the next operator's
// program can't read (and takes the database for damaged). The engine gives
// them the database's permissions but the creating user's own group; in a
// folder whose set-group-ID bit is missing (one the administrator made) it
// would stay so. This file layer wraps the system's own one and gives every
// file the engine makes the group of its folder (files/SharedAccess.h).

namespace platform::db {

// Makes the wrapping file layer the engine's default; later calls do
// nothing. Called before every database is opened.
void useFolderGroupForEngineFiles();

}  // namespace platform::db
