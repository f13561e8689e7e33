/*
 * Keeps the program's current dialog service in one shared pointer and turns '|' separated filter
 * strings into Qt name filters. dialogs() looks at the pointer on each call, so a service
 * installed later takes effect at once, and the Qt one is built only when first needed.
 */
#include "ui/DialogService.h"

#include "ui/QtDialogService.h"

#include <QCoreApplication>

namespace platform::ui {

namespace {

DialogService* installedService = nullptr;

DialogService& realService()
{
    static QtDialogService service;
    return service;
}

}  // namespace

DialogService& dialogs()
{
    return installedService ? *installedService : realService();
}

DialogService* setDialogService(DialogService* service)
{
    DialogService* previous = installedService;
    installedService = service;
    return previous;
}

QString defaultDialogTitle()
{
    return QCoreApplication::applicationName();
}

QList<FileFilterEntry> parseFileFilter(const QString& filter)
{
    QList<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps over label and pattern pairs: "A|*.a|B" has three parts, so i = 0 gives an entry and i
    // = 2 ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileFilterEntry entry;
        entry.label = parts[i];
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            entry.patterns << pattern.trimmed();
        entries << entry;
    }
    return entries;
}

QStringList toQtNameFilters(const QString& filter)
{
    QStringList result;
    for (const FileFilterEntry& entry : parseFileFilter(filter)) {
        QStringList globs;
        for (const QString& pattern : entry.patterns)
            globs << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        if (globs.isEmpty())
            globs << QStringLiteral("*");
        const QString label = entry.label.trimmed();
        // The two-argument arg() fills both places in one pass, so a "%2" inside a label stays
        // text.
        result << QStringLiteral("%1 (%2)").arg(label.isEmpty() ? globs.join(QLatin1Char(' ')) : label,
                                                globs.join(QLatin1Char(' ')));
    }
    return result;
}

}  // namespace platform::ui
