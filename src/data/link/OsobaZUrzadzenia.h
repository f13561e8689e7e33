#pragma once

// A person's own row of Osoby brought up to date from a person record that a
// device gave back (a configuration read back from the device), from the
// person's entry of the person work table: a person the database doesn't
// know gets a row, a free slot is taken over, and a person in use changes
// only when the operator agreed to take PINs and cards from the device.

#include <QString>

class OsobyTab;

struct UstawieniaOsobyZUrzadzenia {
    bool wprowadzPinIKarte = false;  // the operator's answer to text 920
    int idTypu = 0;                  // the device's type
    QString wersja;                  // its version code
};

// The card as a person's row keeps it: the last 14 - L characters of the
// 14-character card (L the card-prefix length, DlugoscPrefiksuKarty), that is
// without the installation's card prefix; all 14 for a person in use under
// the customer option "WUL".
QString KartaOsoby(const QString& karta, bool osobaWUzyciu);

// Writes person `idOsoby`'s row from its entry of the person work table
// `tablica` (osobyTab(), or the copy a take-over builds). `aktywny` (the
// record is not blocked) is written for a person in use; a new person and a
// taken-over slot are active (the person's row in the device carries the
// block). An ID without an entry (outside 1..64000) writes nothing. False
// only when the database refused; nothing is shown.
bool ZapiszOsobeZUrzadzenia(long idOsoby, bool aktywny, const UstawieniaOsobyZUrzadzenia& ustawienia,
                            const OsobyTab& tablica);
