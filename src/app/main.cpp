#include "core/ObrazyZasobow.h"
#include "files/SharedAccess.h"
#include "main/Main.h"
#include "serial/SerialPort.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/QtDialogService.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    platform::files::useGroupSharedMode();
    platform::time::readSystemTimeZoneOnce();
    for (const platform::serial::PassedOverVariable& zmienna : platform::serial::readPortPathsFromEnvironment())
        std::fprintf(stderr, "kavkon: %s\n", qPrintable(zmienna.describe()));
    QApplication app(argc, argv);
    // The program ends only through its own end (the end menu, closing the
    // main window, the idle limit), which writes the options file first;
    // hiding the last visible window during start-up must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(IkonaZasobu(110));  // the program's icon

    platform::ui::QtDialogService dialogi;
    platform::ui::setDialogService(&dialogi);

    Main();
    return app.exec();
}
