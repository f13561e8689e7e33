#include "state/ProgramState.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "core/Bramki.h"
#include "net/HostName.h"
#include "print/Printer.h"
#include "serial/SerialPort.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"

void resetProgramState()
{
    platform::ui::resetAllForms();
    ResetujStanInstalacji();
    resetGlobals();
    WyczyscBramki();
    platform::print::resetProgramPrinter();
    platform::serial::clearPortPaths();
    platform::time::useSystemClock();
    platform::net::clearLocalHostNameOverride();
}
