#include "files/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace platform::files {

namespace {

// The entry of `folder` whose name equals `name` in any letter case; the exact
// spelling wins, then the first in name order. Empty when there is none.
QString entryIgnoringCase(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

}  // namespace

QString toLocalPath(const QString& windowsPath)
{
#ifdef Q_OS_WIN
    // The file system ignores letter case itself.
    return windowsPath;
#else
    QString path = windowsPath;
    path.replace(u'\\', u'/');
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    const bool trailingSlash = path.endsWith(u'/');
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);

    // `resolved` always ends with a separator (or is empty for "here").
    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool onDisk = true;  // every component so far exists
    for (const QString& component : components) {
        QString name = component;
        if (onDisk && component != u"." && component != u"..") {
            const QString found = entryIgnoringCase(resolved.isEmpty() ? QStringLiteral("./") : resolved,
                                                    component);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        resolved += name + u'/';
    }
    if (!trailingSlash && resolved.size() > 1)
        resolved.chop(1);
    return resolved;
#endif
}

QString underBase(const QString& baseFolder, const QString& relativePath)
{
    QString relative = relativePath;
    while (relative.startsWith(u'/') || relative.startsWith(u'\\'))
        relative.remove(0, 1);
    if (baseFolder.isEmpty())
        return toLocalPath(relative);
    QString base = baseFolder;
    if (!base.endsWith(u'/') && !base.endsWith(u'\\'))
        base += u'/';
    return toLocalPath(base + relative);
}

}  // namespace platform::files
