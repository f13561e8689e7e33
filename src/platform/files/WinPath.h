#pragma once

#include <QString>

namespace platform::files {

// Turns a path written the Windows way (backslashes, any letter case) into a
// path of this file system: backslashes become slashes, and every component
// that exists on disk in another letter case is replaced by the name on disk
// ("\Monitor" and "\monitor" reach the same folder). Components that don't
// exist are kept as written (so a path to a file still to be created works).
// A drive letter or UNC prefix is kept as it is on Windows.
QString toLocalPath(const QString& windowsPath);

// Joins a base folder and a Windows-style relative path ("\bazy\x.mdb") and
// resolves the result with toLocalPath.
QString underBase(const QString& baseFolder, const QString& relativePath);

}  // namespace platform::files
