#pragma once

// The single accessor of the rows of `klucze` (mailbox database): reads one
// row (mode 0), or writes the columns chosen by the mode bits (1 TXT,
// 2 TypZD, 4 CZAS, 8 Nazwa) from a row value, creating a missing row. The
// caller passes the values and gets back what the row holds; nothing is kept
// between calls.

#include "reguly/NumeracjaStanowisk.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// One row of klucze as this program reads and writes it.
struct WierszKlucza {
    QString TXT = QStringLiteral(" ");
    std::uint8_t TypZD = 0;
    QString CZAS = QStringLiteral("     ");                  // exactly 5 characters
    QString Nazwa = QString(20, QLatin1Char(' '));          // exactly 20 characters
    std::int16_t NrKlucza = 0;
};

// Columns chosen by the bits of a write mode.
namespace TrybKlucza {
inline constexpr std::uint8_t Odczyt = 0;
inline constexpr std::uint8_t TXT = 1;
inline constexpr std::uint8_t TypZD = 2;
inline constexpr std::uint8_t CZAS = 4;
inline constexpr std::uint8_t Nazwa = 8;
}  // namespace TrybKlucza

struct WynikKlucza {
    // The row as read, or as stored after a write (a new row gets all four
    // columns from the value, its text a single blank unless TXT is
    // written). A missing or unreadable row reads as blanks.
    WierszKlucza wiersz;
    // False when a write did not reach the database: a caller that goes on
    // to wait for a reply must not count it as posted. A read is always true.
    bool zapisano = true;
    // Why a write failed, as the database described it (may be empty).
    QString blad = {};
};

// Reads or writes row `numerWiersza` of device `numerUrzadzenia` ("12" is
// taken as "0012"). Writing the clock text UstawienieZegara into row 207 of
// any device asks every device for the clock instead: row 207 of all devices
// (not of the mailbox) gets it; no row is created.
WynikKlucza CzytajZapiszKlucz(const QString& numerUrzadzenia, std::uint8_t numerWiersza, std::uint8_t tryb,
                              const WierszKlucza& wartosci = {});

// Gives all rows of the old device number the new number; raises the
// pending change ZmianaUrzadzen.
bool ZmienNumerUrzadzeniaWKluczach(const QString& nowyNumer, const QString& staryNumer);

// Tidies the rows of device `numerUrzadzenia`: deletes those with neither
// NRST nor NrKlucza, and gives one without NRST the last three characters of
// its NrKlucza. Each repair is kept as made; failures are passed over.
void UporzadkujWierszeKluczy(const QString& numerUrzadzenia);

// A position row of a device as the key-position names read it (Null texts
// read as empty).
struct WierszStanowiska {
    QString NRST;
    QString Nazwa;
};
// The rows of device `numerUrzadzenia`, ordered by NRST. The database's
// description of the failure when they can't be read.
struct StanowiskaWKluczach {
    std::vector<WierszStanowiska> wiersze;
    std::optional<QString> blad;
};
StanowiskaWKluczach CzytajStanowiskaUrzadzenia(const QString& numerUrzadzenia);

// A row of a device as the key view reads it: NRST as stored, NrKlucza as
// stored (Null an invalid QVariant), TXT ("" for Null), TypZD (0 for Null),
// Nazwa (nothing for Null).
struct WierszPozycjiKlucza {
    QString NRST;
    QVariant NrKlucza;
    QString TXT;
    int TypZD = 0;
    std::optional<QString> Nazwa;
};
// Every row of device `numerUrzadzenia`, ordered by NRST; nothing when they
// can't be read.
std::vector<WierszPozycjiKlucza> CzytajPozycjeKluczy(const QString& numerUrzadzenia);

// Stores "0" in NrKlucza of row `nrst` of device `numerUrzadzenia`, only
// while the column still holds `poprzedni` (as read before): a code the
// reader program wrote meanwhile is never overwritten. Failures are passed
// over (the next refresh tries again).
void UstawZerowyNrKlucza(const QString& numerUrzadzenia, const QString& nrst, const QVariant& poprzedni);

// The key and locker rows of device `numerUrzadzenia` in the numbering
// `numeracja`: NRST up to the last key, or after the keys' blocks of 16 up
// to the last locker, compared as three-digit texts; ordered by NRST.
// Nothing when they can't be read.
std::optional<std::vector<WierszPozycjiKlucza>> CzytajKluczeISchowki(const QString& numerUrzadzenia,
                                                                        const NumeracjaStanowisk& numeracja);
// Deletes the last row (in the table's order) of position `nrst` of device
// `numerUrzadzenia`. The database's description of the failure, or nothing.
std::optional<QString> UsunWierszStanowiska(const QString& numerUrzadzenia, const QString& nrst);
