#pragma once

// Taking over the configuration read back from the current device, once the
// operator accepted it and the backup handshake has copied the configuration
// database (the reader program waits meanwhile): the header sets the
// device's parameters, the zone lines its zones, and the person records
// rebuild the device's persons, the rights copy of the monitor database and
// the persons' own rows. It is stored in two transactions, one of the
// configuration database and then one of the monitor database (the rights
// copy, the zone copies), and the file is deleted only once both committed:
// a take-over whose first transaction did not commit (the program was
// killed, a database failed) changed nothing and is run again from the
// file; one cut between the two is completed at the next start (its mark,
// stored with the first, says so, and which file it took over). The person work table is changed only
// once both committed.
//
// The device window asks the operator and shows the progress; these steps
// decide and write.

#include "link/KonfiguracjaUrzadzenia.h"
#include "tables/Terminale.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::db {
class Connection;
}

// The layouts of the current device (biezaceUrzadzenie()) with the
// installation's card prefix and the option ZapisKartHex.
KontekstKonfiguracji KontekstBiezacegoUrzadzenia();

// Applies a header to device `numer`'s row on `baza`, inside the caller's
// transaction, by the row's type: a KAV depository gets its counts, times
// and flags, a TROM panel its door flags, times and flag from the panel
// part, any other device nothing. Nothing is written for a device without a
// row. Throws platform::db::DbError.
void ZapiszNaglowekKonfiguracji(platform::db::Connection& baza, const QString& numer,
                                const NaglowekKonfiguracji& naglowek);

// The file read back from device `kontekst.numer`, read into values, with
// its identity; nothing when it is missing or can't be read.
std::optional<KonfiguracjaUrzadzenia> CzytajOdczytanaKonfiguracje(const KontekstKonfiguracji& kontekst);

struct OdbiorOsob {
    KontekstKonfiguracji kontekst;
    bool wprowadzPinIKarte = false;  // the operator's answer to text 920
};

struct WynikOdbioru {
    int rekordy = 0;  // records taken from the person buffer
    // Records whose person row, person-in-device row or row of the rights
    // copy could not be written.
    int bledne = 0;
    // Nothing was taken over: the database's description. The file stays.
    std::optional<QString> blad;
};

// The text of time window `okno` as a person's row shows it: 12 blanks for
// none (0), the window's hours for 1..8, text 393 for 9.
QString TekstOknaCzasowego(int okno);
// An access mode's text: text 1..4 ("-------------", "PIN", "KARTA",
// "KARTA + PIN"); on a BEL depository "GSM" for 4 and the mode's digit for 5..7.
QString TekstTrybuDostepu(int idTypu, int idTrybu);
// Language `kod`'s name (text 23200 + kod; "Polski" for a code without one).
QString NazwaJezyka(int kod);

// Takes `konfiguracja` of device `odbior.kontekst.numer` over. In one
// transaction of the configuration database: the take-over marked as one to
// complete, the device's persons go (those not removed already, FL2 FALSE),
// the header and the zones are written, and every person record fills the
// person's entry of a copy of the person work table (card, PIN text,
// language); a record with a mode also brings the person's own row up to
// date from that entry and adds the person's row in the device (as sent,
// with the device's name as its row holds it). A record whose row fails is
// counted and the others go on; any other failure takes nothing over, the
// person work table too is as it was. After that, in one transaction of the
// monitor database: the device's rows of the rights copy are replaced by
// those of the rows written, and the zones copied (a failure there counts
// the rows of the copy as failed). Once both committed the mark is taken
// off, the file deleted (only the one `konfiguracja` was read from: not a
// later reading written in its place, nor any for a configuration without
// a file's identity) and the copy of the person work table put in place of
// osobyTab(); then the current device is read anew from its row and the
// change of the device's persons announced.
// `postep` is told the number of a record before it is written, at most
// every 50 ms of the program's clock (the first record always), while the
// transaction is open: it must not let window events run.
WynikOdbioru OdbierzKonfiguracje(const KonfiguracjaUrzadzenia& konfiguracja, const OdbiorOsob& odbior,
                                 const std::function<void(int)>& postep);

// At start: completes the take-overs cut between their two transactions
// (those still marked): each device's rights copy and zone copies made from
// what the configuration database's part stored (the device's rows not
// removed, its zones), then the mark taken off and the file deleted when it
// is still the one taken over (the mark keeps its identity; a later reading
// stays for its own take-over). One whose monitor database fails again
// stays marked for the next start. The numbers of the devices completed.
QStringList DokonczPrzerwaneOdbiory();
