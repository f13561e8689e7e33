#pragma once

// A change of a person's record carried into the person's rows in the
// devices: the statement the person-change code KodAkcjiOsoby calls for, the
// count of the rows that wait to be sent, mailbox slot 001 emptied for the
// send timer to post the code, and what the persons window then shows.

#include "core/Wiadomosc.h"

#include <QDate>
#include <QString>

#include <optional>

// What the persons window shows after a push (FOsoby::PokazZmianyOsoby).
struct WidokZmianOsoby {
    // The notice for KomunikatOsob; nothing keeps its text (a rename).
    std::optional<QString> komunikat;
    bool sygnal = false;        // beep: nothing waits to be sent
    bool wlaczWysylke = false;  // enable the way to the device window's send (ComAkcja 15)
    bool rekordZwolniony = false;  // the removed person's slot was freed: the list is read anew
    // A failure the executor did not show already (the count that can't be read).
    std::optional<Wiadomosc> blad;
};

// The statement on the rows of person `IdOsoby` not removed, by
// KodAkcjiOsoby: 0 the name `Nazwisko`; 1 and 3 marked; 2 the active flag
// `Aktywny` with the end `DoKiedy` ("yyyy-MM-dd"; empty, "2000-01-01" and
// "2090-01-01" are the open bounds and keep the stored end) on the rows whose
// flag differs, marked; 4 access mode 0, inactive, marked; other codes
// nothing. Person 0, whatever the code: the rights that ended before today
// expire on every row of the installation, removed rows too. False when the statement failed (the executor showed why).
bool AktualizujOsobeWUrzadzeniach(long IdOsoby, bool Aktywny, const QString& Nazwisko, const QString& DoKiedy);

// The push of a person change, KodAkcjiOsoby set beforehand. A failed
// statement ends it with nothing more done (no count, slot, flag or freed
// record; the notice kept). Code 0 ends after its statement. Otherwise the
// rows waiting anywhere in the installation are counted with a query of its
// own (no window's view is touched): with none, text 375 and a beep; with
// some, slot 001 emptied, the pending flag ZmianyOsobDoWyslania raised, the
// send action enabled and text 374. After code 4 the removed person's slot
// is freed (its initial PIN DomyslnyPin, its photo deleted) and the code
// becomes 100.
WidokZmianOsoby WprowadzZmianyOsoby(long IdOsoby, bool Aktywny, const QString& Nazwisko, const QString& DoKiedy);

// The end of a validity as the persons window hands it on: nothing for an
// empty text, an open bound or a text that is no date.
std::optional<QDate> KoniecWaznosci(const QString& DoKiedy);
