/*
 * Puts the program-wide state back to its starting point in one call. Windows are reset first,
 * while the globals and installation state their code may read are still in place.
 */
#include "core/ProgramState.h"

#include "core/Globals.h"
#include "core/Instalacja.h"
#include "devices/Bramki.h"
#include "platform/net/HostName.h"
#include "platform/print/Printer.h"
#include "platform/serial/SerialPort.h"
#include "platform/time/Clock.h"
#include "platform/ui/FormRegistry.h"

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
