#pragma once

// Printing a printout's text on the program printer (the one the last printer
// dialog chose, PokazOknoDrukarki). The text builders make the whole text;
// this prints it as one document: CR LF and a lone CR each end a line, a TAB
// goes to the next column that is a multiple of 8. A running text that fills
// a sheet goes on at the top of the next; a printout made of pages prints
// each page on one sheet.

#include "print/Printer.h"

#include <QString>
#include <QStringList>

struct UkladWydruku {
    platform::print::Printer::Orientation orientacja = platform::print::Printer::Orientation::Portrait;
    QString czcionka = QStringLiteral("Courier New CE");
    double rozmiar = 10.0;  // points (pages: at most this)
    bool pogrubiona = false;
};

// Prints `tekst` in `uklad`. A printer that can't start or end the document
// shows text 273 ("Błąd wydruku") with the critical icon and gives false;
// the document is then abandoned.
bool DrukujTekst(const QString& tekst, const UkladWydruku& uklad);
// The same for a printout made of pages: each page on a sheet of its own,
// whatever the printer's paper and margins, all in one size. When a page is
// longer or wider than the sheet's printable area at `uklad.rozmiar`, every
// page prints at the largest size at which each page's every line fits, as
// measured on the printer.
bool DrukujStrony(const QStringList& strony, const UkladWydruku& uklad);
