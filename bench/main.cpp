// kavbench: KavKon's speed at the sizes real installations reach, side by
// side with SQLite itself doing the same work (see Runner.h and
// figures/Figures.h). `make bench` builds and runs it.
#include "core/ZakonczenieProgramu.h"
#include "figures/Figures.h"
#include "Runner.h"
#include "time/Clock.h"
#include "ui/UnattendedDialogs.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

namespace {

// The offscreen platform's notices about what it can't do (raise a window,
// pass size hints) and the missing runtime folder say nothing about the
// figures; everything else the program writes goes through.
void quietHeadlessNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(u"This plugin does not support") || message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHeadlessNotices);
    platform::time::readSystemTimeZoneOnce();  // as the program does
    QApplication app(argc, argv);
    // Nobody is there to answer: every dialog gets the cautious answer at
    // once and is counted and written out, so a figure that met one says so.
    platform::ui::UnattendedDialogs dialogs([](const char* kind, const QString& text) {
        std::fprintf(stderr, "kavbench: %s answered at once: %s\n", kind, qPrintable(text.simplified()));
    });
    // Where the program would end itself (a failed gate, a database that
    // can't be opened) the measurement fails instead, and says so.
    ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
    try {
        const bench::Settings settings = bench::parseSettings(QApplication::arguments());
        if (!settings.startUpFolder.isEmpty())
            return bench::startUpOnce(settings.startUpFolder, dialogs);
        if (!settings.once.isEmpty())
            return bench::measureOnce(settings);
        if (!settings.figure.isEmpty())
            return bench::measureFigure(settings);
        return bench::runFigures(settings);
    } catch (const std::invalid_argument& usage) {
        std::fprintf(stderr, "%s\n", usage.what());
        return 2;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kavbench: %s\n", failure.what());
    } catch (const ProgramZakonczony& end) {
        std::fprintf(stderr, "kavbench: the program ended itself (exit code %d)\n", end.kod);
    }
    return 1;
}
