#pragma once

// The login's result and the log-off: they change the operator's session
// (state/Sesja.h), whose change signal lets every window apply its rows of
// the rights table (core/Uprawnienia.h), and they greet, warn and journal.

#include "core/Uprawnienia.h"

#include <QString>

// Applies a login result. A good entry passes the person's rights text, ID
// (above 0) and name; a failed one "0", 0 and an empty name.
//
// A good login makes the person the operator with the rights mask of the
// text, greets the operator (text 207 and the name) and journals code 500; a
// failed one leaves nobody identified, says so (texts 208, 209) and counts it,
// and from the third failure on, every failure is journaled with code 501.
void UstawUprawnieniaOperatora(const QString& Uprawnienia, long IdOsoby, const QString& Nazwa);

// The log-off: the operator becomes IdWylogowanegoOperatora with no rights,
// so every menu but the log-off is disabled. No message, no journal row; the
// failure counter and the operator's name stay as they were.
void WylogujOperatora();
