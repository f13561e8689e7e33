/*
 * Keeps one printer object for the run, built on first use, and turns each dialog outcome into the
 * cancel flag.
 */
#include "core/PokazOknoDrukarki.h"

#include "core/Globals.h"
#include "platform/ui/DialogService.h"

#include <QPrinter>

#include <exception>
#include <memory>

namespace {

std::unique_ptr<QPrinter>& printerInstance()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

}  // namespace

QPrinter& wybranaDrukarka()
{
    auto& printer = printerInstance();
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

void resetWybranaDrukarka()
{
    // Destroys the object, so no reference from wybranaDrukarka() may be kept across this call;
    // the next call there builds a new one.
    printerInstance().reset();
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
