#pragma once

// What Qt's own controls read, taken from real dialogs and widgets made for
// the purpose and never shown: the tests of the interface language compare
// them with the words of that language.

#include <QString>

class QCalendarWidget;

namespace kavtest {

struct TekstyQt {
    QString tak, nie, ok, anuluj;  // the standard buttons
    QString otworz, zapiszJako;    // the titles of the open and save dialogs
    QString grudzien;              // a calendar on a December day: its month
    QString cofnij;                // the first entry of a line editor's menu
    // The dates the open and the save dialog, as the dialog service makes
    // them, list a file of 17 December 2026 10:00 with.
    QString dataOtwierania, dataZapisu;
};

TekstyQt OdczytajTekstyQt();

// The month name on the navigation bar of `kalendarz`.
QString MiesiacKalendarza(const QCalendarWidget& kalendarz);

}  // namespace kavtest
