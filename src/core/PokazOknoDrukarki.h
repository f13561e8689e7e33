#pragma once

class QPrinter;

// The printer every printout prints on: the one the operator chose in the
// last printer dialog (the system's default printer before the first one).
// It lives for the whole run; resetWybranaDrukarka() sets it back to its defaults.
QPrinter& wybranaDrukarka();
void resetWybranaDrukarka();

// Shows the printer dialog for wybranaDrukarka() and leaves the answer in
// g().AnulowanoWydruk: false when the operator confirmed, true when the
// operator cancelled or the dialog failed (e.g. no printer at all). Every
// printout calls it right before printing and prints nothing when the flag is
// set.
void PokazOknoDrukarki();
