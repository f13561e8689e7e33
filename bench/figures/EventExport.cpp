// The event review's export of every event of an unlimited search at a
// million events, as the operator makes it: the frame opened in export mode,
// the preparation with its progress and count on screen, and the file the
// save-as routine writes; against the sqlite3 program writing the rows of the
// same statement as CSV into a file. Its memory: the resident set's
// high-water mark set back just before one export and read after it, beside
// the window's resident set before it.
#include "core/Instalacja.h"
#include "events/FPrzeglad.h"
#include "events/ModelZdarzen.h"
#include "figures/Figures.h"
#include "state/Opcje.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite3Program.h"
#include "support/Timing.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>

namespace bench {

namespace {

// The dialogs of the figure: the limit question of the search answered for
// no limit (No, then an empty answer), the save dialog with the export's file.
class SaveInto : public platform::ui::UnattendedDialogs {
public:
    explicit SaveInto(QString file) : UnattendedDialogs([](const char*, const QString&) {}), file_(std::move(file)) {}
    std::optional<QString> saveFileDialog(const platform::ui::FileDialogOptions&) override { return file_; }

private:
    QString file_;
};

void exportEveryEvent(FPrzeglad& window)
{
    window.ComPrint_Click(0);
    window.OpcjaWydruku(0).setChecked(true);
    window.Command1_Click(0);
    window.Command1_Click(2);
}

// The export cancelled by the frame's button a moment after it began, as
// the operator presses it between two slices: the file holds the title
// block, the column titles and whole event lines up to the cancel.
QString cancelledExport(FPrzeglad& window, const QString& file)
{
    QFile::remove(file);
    window.ComPrint_Click(0);
    window.OpcjaWydruku(0).setChecked(true);
    QTimer::singleShot(300, &window, [&window] { window.Command1_Click(1); });
    window.Command1_Click(0);
    window.Command1_Click(2);
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return QStringLiteral("the cancelled export wrote no file");
    const QByteArray bytes = written.readAll();
    const qsizetype lines = bytes.count("\r\n") - 2;  // the separator and the column titles
    return QStringLiteral("an export cancelled after 0.3 s saved %1 whole event lines%2")
        .arg(lines)
        .arg(bytes.endsWith("\r\n") ? QString() : QStringLiteral(" and a cut one"));
}

// The review window holding the unlimited search that the export runs again.
FPrzeglad& searchedWindow()
{
    FPrzeglad& window = platform::ui::form<FPrzeglad>();
    window.resize(1280, 1000);
    window.show();
    window.Form_Activate();
    window.Command2_Click(0);
    QCoreApplication::processEvents();
    if (window.Zdarzenia->rowCount() == 0)
        throw std::runtime_error("the search found no events");
    return window;
}

struct ExportFiles {
    QString database;
    QString here;
    QString base;
};

ExportFiles prepareExport(const Settings& settings)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    const QString folder = workFolder(settings.dataFolder, QStringLiteral("event-export"));
    opcje().SciezkaBazowa = installation;
    ZbudujPolaczenia();
    return {inInstallation(installation, QStringLiteral("\\bazy\\zdarzenia.mdb")),
            folder + QStringLiteral("/zdarzenia.csv"), folder + QStringLiteral("/sqlite3.csv")};
}

QByteArray csvScript(const FPrzeglad& window, const QString& file)
{
    return sqlite3Script(window.KwerendaZdarzen, QStringLiteral(".mode csv\n.output ") + file);
}

}  // namespace

void measureEventExport(const Settings& settings)
{
    const ExportFiles files = prepareExport(settings);
    const QString& database = files.database;
    const QString& here = files.here;
    const QString& base = files.base;
    SaveInto dialogs(here);
    FPrzeglad& window = searchedWindow();
    const QByteArray script = csvScript(window, base);

    const Medians medians =
        alternatingMedians(settings.runs, {[&] { QFile::remove(here); }, [&] { exportEveryEvent(window); }},
                           {[&] { QFile::remove(base); }, [&] { runSqlite3(database, script); }});
    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("%1 events, %2 file (%3)")
                            .arg(window.Zdarzenia->rowCount())
                            .arg(formatBytes(QFileInfo(here).size()))
                            .arg(window.Label4->text()));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("%1 file").arg(formatBytes(QFileInfo(base).size())));
    report(kNote, cancelledExport(window, here));
}

void measureEventExportMemory(const Settings& settings)
{
    const ExportFiles files = prepareExport(settings);
    SaveInto dialogs(files.here);
    FPrzeglad& window = searchedWindow();

    QFile::remove(files.here);
    const qint64 before = residentNow();
    if (!resetPeakResident())
        report(kNote, QStringLiteral("export-memory: the high-water mark can't be set back here; the peak shown is "
                                     "the whole process's"));
    exportEveryEvent(window);
    const qint64 peak = peakResidentSinceReset();
    if (!QFileInfo::exists(files.here))
        throw std::runtime_error("the export wrote no file");

    const qint64 sqlite3Peak = peakOfSqlite3(files.database, csvScript(window, files.base));
    report(kHere, double(peak));
    report(kHereRemark, QStringLiteral("%1 events, %2 file").arg(window.Zdarzenia->rowCount())
                            .arg(formatBytes(QFileInfo(files.here).size())));
    report(kBase, double(before));
    report(kBaseRemark, QStringLiteral("sqlite3 -csv: peak %1").arg(formatBytes(sqlite3Peak)));
}

}  // namespace bench
