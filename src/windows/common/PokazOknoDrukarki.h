#pragma once

class QPrinter;

// The printer every printout prints on: the device of the program's printer
// (platform::print::programPrinter()), which the last printer dialog set up
// (the system's default printer before the first one). Resetting the program
// printer (platform::print::resetProgramPrinter) forgets the choice.
QPrinter& wybranaDrukarka();

// Shows the printer dialog for wybranaDrukarka() and leaves the answer in
// g().AnulowanoWydruk: false when the operator confirmed, true when the
// operator cancelled or the dialog failed (e.g. no printer at all). Every
// printout calls it right before printing and prints nothing when the flag is
// set.
void PokazOknoDrukarki();
