#pragma once

// The single accessor of the rows of `klucze` (mailbox database): reads one
// row into the program-wide buffers KluczTXT, KluczTypZD, KluczCzas,
// KluczNazwa (and KluczNrKlucza) with mode 0, or writes the columns chosen by
// the mode bits (1 TXT, 2 TypZD, 4 CZAS, 8 Nazwa) from those buffers,
// creating a missing row. Returns false when a write did not reach the
// database (a caller that goes on to wait for a reply must not count it as
// posted); a read always returns true (a missing row reads as blanks).

#include <QString>

#include <cstdint>

bool CzytajZapiszKlucz(const QString& numerUrzadzenia, std::uint8_t numerWiersza, std::uint8_t tryb);

// Gives all rows of the old device number the new number.
bool ZmienNumerUrzadzeniaWKluczach(const QString& nowyNumer, const QString& staryNumer);
