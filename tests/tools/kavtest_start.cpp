// kavtest-start FOLDER: runs the program's start-up on the installation in
// FOLDER (which is also the program folder) without a screen, then ends. The
// tests start several at once to see what concurrent starts leave. Messages
// go to the error output; every question gets the cautious answer.
#include "core/Instalacja.h"
#include "files/SharedAccess.h"
#include "main/Main.h"
#include "time/Clock.h"
#include "ui/UnattendedDialogs.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>

int main(int argc, char* argv[])
{
    // As the program itself: what it makes is the installation group's.
    platform::files::useGroupSharedMode();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kavtest-start FOLDER\n");
        return 2;
    }
    const platform::ui::UnattendedDialogs bezOkien([](const char* rodzaj, const QString& tekst) {
        std::fprintf(stderr, "%s: %s\n", rodzaj, qPrintable(tekst));
    });
    UstawFolderProgramu(QString::fromLocal8Bit(argv[1]));
    // Every reading of the clock moves it on, so the start-up's pauses pass at once.
    platform::time::setFixedTime(QDateTime::currentDateTime(), 50);
    Main();
    return 0;
}
