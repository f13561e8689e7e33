#include "support/Pdf.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kavtest {

QString Poppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing (package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList StronyPdf(const QString& pdf)
{
    QStringList strony = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .split(QLatin1Char('\f'));
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty())
        strony.removeLast();  // pdftotext ends every page with a form feed
    return strony;
}

}  // namespace kavtest
