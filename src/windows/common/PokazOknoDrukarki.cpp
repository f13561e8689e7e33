#include "common/PokazOknoDrukarki.h"

#include "print/Printer.h"
#include "ui/DialogService.h"

#include <exception>

QPrinter& wybranaDrukarka()
{
    return platform::print::programPrinter().device();
}

bool PokazOknoDrukarki()
{
    try {
        return platform::ui::dialogs().printerDialog(wybranaDrukarka()) == platform::ui::PrinterDialogResult::Accepted;
    } catch (const std::exception&) {
        // A failing dialog counts as a cancel: nothing is printed.
        return false;
    }
}
