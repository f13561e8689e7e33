#include "core/ProgramState.h"

#include "core/Globals.h"
#include "core/PokazOknoDrukarki.h"
#include "platform/ui/FormRegistry.h"

void resetProgramState()
{
    platform::ui::resetAllForms();
    resetGlobals();
    resetWybranaDrukarka();
}
