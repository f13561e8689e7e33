#pragma once

// Files and folders of an installation are shared by the operators of one
// group and by the reader program, and by nobody else: folders 02770, files
// 0660 (owner and group read and write), all of the group that owns the
// folder they lie in. Every part of the program that makes a file or a
// folder goes through here (or through the writers of CheckedWrite.h and
// RecordFile.h, and the database layer, which do).
//
// The group: a file or folder made in a folder shared with a group (the
// group may write into it, others may not) gets that folder's group, not the
// creating user's own (Debian gives every user a group of their own); a
// folder made gets the set-group-ID bit, so that what any program makes in
// it later, the database engine's journals too, is the group's from the
// start. A user outside the group can't give it: the file or folder is made
// all the same, and the hook of setGroupRefused hears of it, once per run.
//
// On systems without POSIX permissions these do nothing.

#include <QString>

#include <functional>

namespace platform::files {

// Makes every file and folder the process creates from now on owner-and-group
// only (umask 007): folders 0770, files 0660. Called once at program start.
void useGroupSharedMode();

// Makes the folder `path` and every missing folder above it; each one made
// gets the group of the folder it lies in and 02770. True when `path` is a
// folder afterwards (made now or before).
//
// The mode is set only where it is not so already: a folder made in a
// folder with the set-group-ID bit inherits the bit and the group from the
// system, and a change of mode by a user outside that group would take the
// bit away again (the system clears it), so that what is made in the folder
// later would be nobody's group's.
bool makeSharedFolder(const QString& path);

// Gives an existing file 0660, or an existing folder 02770, and the group of
// the folder it lies in (the mode, as above, only where it differs). False
// when the permissions could not be set.
bool shareWithGroup(const QString& path);

// Whether the permissions refuse this user's account the reading or the
// writing of the file `path`, or the making of files in its folder (where
// the database engine makes a journal). False when they allow it, and when
// something else is in the way (a missing file, a read-only file system).
bool accessRefused(const QString& path);

// The name of the group that owns the file or folder `path` (its number when
// it has no name); empty when it can't be looked at.
QString groupNameOf(const QString& path);

// Creates an empty file with 0660 whatever the umask, of the group of its
// folder. False when it exists already or can't be created.
bool createSharedFile(const QString& path);

// Gives the open file `fd`, which is `path` (or is about to be renamed to
// it, in the same folder), the group of its folder when the folder is shared
// with a group and the file is this user's. Nothing fails for it.
void giveFolderGroup(int fd, const QString& path);
// The same for a file or folder named by its path (the group of the folder
// it lies in).
void giveFolderGroup(const QString& path);

// Called the first time in a run that a file or folder could not be given
// its folder's group because this user is not in that group: with the path
// and the group's name (its number when it has none). From then on nothing
// more is said. Called where the refusal happened, possibly deep inside a
// write: a hook that shows something must do so later. None set: nothing.
void setGroupRefused(std::function<void(const QString& path, const QString& group)> hook);

}  // namespace platform::files
