#pragma once

// Files and folders of an installation are shared by the operators of one
// group and by the reader program, and by nobody else: folders 0770, files
// 0660 (owner and group read and write). On systems without POSIX
// permissions these do nothing.

#include <QString>

namespace platform::files {

// Makes every file and folder the process creates from now on owner-and-group
// only (umask 007): folders 0770, files 0660. Called once at program start.
void useGroupSharedMode();

// Gives an existing file 0660, or an existing folder 0770. False when the
// permissions could not be set.
bool shareWithGroup(const QString& path);

// Creates an empty file with 0660 whatever the umask. False when it exists
// already or can't be created.
bool createSharedFile(const QString& path);

}  // namespace platform::files
