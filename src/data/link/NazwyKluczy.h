#pragma once

// The names of a device's key positions (column Nazwa of its rows in klucze),
// as the device window lists them and as printouts and exports of a device's
// configuration write them. Only the device's key and locker positions are
// taken: the keys fill whole rows of 16 positions and the lockers follow the
// last row, so positions between the last key and the end of its row, and
// positions past the last locker, are left out.

#include <QString>

#include <vector>

// A listed position: its number and its name as stored, cut or padded to 20
// characters.
struct NazwaStanowiska {
    int pozycja = 0;
    QString nazwa;

    friend bool operator==(const NazwaStanowiska&, const NazwaStanowiska&) = default;
};

// Whether position `pozycja` belongs to a device with `iloscKluczy` keys and
// `iloscSchowkow` lockers.
bool StanowiskoNaLiscie(int pozycja, int iloscKluczy, int iloscSchowkow);

struct NazwyStanowisk {
    // In the order of their rows (ascending NRST); a position with two rows
    // comes twice.
    std::vector<NazwaStanowiska> stanowiska;
    // The database's description when the rows could not be read (the list
    // is then empty); empty otherwise.
    QString blad;
};

// Tidies the rows of device `numerUrzadzenia` in klucze, then reads the names
// of its key and locker positions (its counts from Terminale; a device
// without a row lists nothing).
NazwyStanowisk CzytajNazwyStanowisk(const QString& numerUrzadzenia);

// A line of the device window's name list: the name, " - " and the position
// as three digits. A name that is blank or holds a NUL character shows as "x ".
QString LiniaListyNazw(const NazwaStanowiska& stanowisko);

// The names as a printout's or an export's block of text, and the printed
// lines it adds to the printout's line count.
struct TekstListyNazw {
    QString tekst;
    int liniiWydruku = 0;
};

// Four positions to a line, or 16 with ";" after each in an export; lines
// end in CR LF and begin with three blanks, after two empty lines.
TekstListyNazw ZbudujTekstListyNazw(const std::vector<NazwaStanowiska>& stanowiska, bool trybEksportu);

// The block of device `numerUrzadzenia` (its rows tidied first).
TekstListyNazw TekstListyNazwKluczy(const QString& numerUrzadzenia, bool trybEksportu);
