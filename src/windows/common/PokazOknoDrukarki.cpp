#include "common/PokazOknoDrukarki.h"

#include "state/Globals.h"
#include "print/Printer.h"
#include "ui/DialogService.h"

#include <exception>

QPrinter& wybranaDrukarka()
{
    return platform::print::programPrinter().device();
}

void PokazOknoDrukarki()
{
    g().AnulowanoWydruk = false;
    auto result = platform::ui::PrinterDialogResult::Failed;
    try {
        result = platform::ui::dialogs().printerDialog(wybranaDrukarka());
    } catch (const std::exception&) {
        // A failing dialog counts as a cancel: nothing is printed.
    }
    g().AnulowanoWydruk = result != platform::ui::PrinterDialogResult::Accepted;
}
