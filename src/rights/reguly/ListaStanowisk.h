#pragma once

// The position list of the persons window: the items a slot of a person's
// device row is chosen from, and the item a slot's present code opens at.
// The first three characters of every item are the code its choice writes.

#include "reguly/NumeracjaStanowisk.h"
#include "reguly/Strefy.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A position row of the device as the mailbox lists it: the number and the
// name as stored.
struct StanowiskoNaLiscie {
    QString nrst;
    QString nazwa;
};

// The texts of the list's fixed items, in the interface language.
struct TekstyListyStanowisk {
    QString usun;          // the remove item, three blanks first
    QString wszystko;      // after "200"
    QString deponowanie;   // after "201"
};

// The items, in order: the remove item; each row of `stanowiska` that is a
// key or locker of `numeracja` (other numbers passed over), as
// "nnn  -  name" with "    -    " for a blank name; "200" and "201" with
// their texts; "202".."216", each followed by "  aktywna  " when its zone
// is defined.
QStringList PozycjeListyStanowiskOsoby(const std::vector<StanowiskoNaLiscie>& stanowiska,
                                       const NumeracjaStanowisk& numeracja, const StrefyUrzadzenia& strefy,
                                       const TekstyListyStanowisk& teksty);

// The item a slot holding `kod` opens at: 0 (the remove item) for an empty
// slot, else the first item whose first three characters are `kod`; -1 when
// none is.
int PozycjaKoduNaLiscie(const QStringList& pozycje, QStringView kod);
