#pragma once

class QPrinter;

// The printer every printout prints on: the device of the program's printer
// (platform::print::programPrinter()), which the last printer dialog set up
// (the system's default printer before the first one). Resetting the program
// printer (platform::print::resetProgramPrinter) forgets the choice.
QPrinter& wybranaDrukarka();

// Shows the printer dialog for wybranaDrukarka(). Returns whether printing
// goes on: true when the operator confirmed, false when the operator
// cancelled or the dialog failed (e.g. no printer at all). Every printout
// calls it right before printing and prints nothing on false.
[[nodiscard]] bool PokazOknoDrukarki();
