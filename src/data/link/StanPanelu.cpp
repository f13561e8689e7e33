/*
 * Reads a door panel's option flags and last event from two klucze rows and decodes the state
 * value into indicators. CzytajStanPanelu only collects the values; WskaznikStanuPanelu works on a
 * number alone, touches no database, and splits it into a two-bit door code and independent bits.
 */
#include "link/StanPanelu.h"

#include "link/CzytajZapiszKlucz.h"

namespace {

constexpr std::uint8_t WierszZdarzenia = 1;   // last event and state value
constexpr std::uint8_t WierszFlagPanelu = 2;  // option flags

// Door pictures.
constexpr int ObrazDrzwiOtwartych = 101;
constexpr int ObrazDrzwiZamknietych = 102;
constexpr int ObrazDrzwiZablokowanych = 108;

// Parts of the state value: the two lowest bits are the door's code.
constexpr int KodDrzwi = 3;
constexpr int KodZamkniete = 0;
constexpr int KodOtwarte = 1;
constexpr int KodZbytDlugoOtwarte = 2;
constexpr int KodSiloweOtwarcie = 3;
constexpr int BitAwariiPrzejscia = 4;
constexpr int BitSabotazu = 8;
constexpr int BitBlokady = 16;
constexpr int BitAwariiZasilania = 32;

}  // namespace

StanPanelu CzytajStanPanelu(const QString& numer)
{
    StanPanelu stan;
    stan.flagi = CzytajZapiszKlucz(numer, WierszFlagPanelu, TrybKlucza::Odczyt).wiersz.TypZD;
    const WierszKlucza zdarzenie = CzytajZapiszKlucz(numer, WierszZdarzenia, TrybKlucza::Odczyt).wiersz;
    stan.ostatnieZdarzenie = zdarzenie.TXT.trimmed();
    stan.stan = zdarzenie.NrKlucza;
    return stan;
}

std::optional<WskaznikPanelu> WskaznikStanuPanelu(int v)
{
    // A value that does not fit a byte is no state, so the caller gets nothing instead of
    // indicators made from stray bits.
    if (v < 0 || v > 255)
        return std::nullopt;
    WskaznikPanelu w;
    switch (v & KodDrzwi) {
    case KodZamkniete:
        w.obrazDrzwi = ObrazDrzwiZamknietych;
        break;
    case KodOtwarte:
        w.obrazDrzwi = ObrazDrzwiOtwartych;
        break;
    // This code sets no door picture, so obrazDrzwi keeps its initial value unless the block bit
    // below sets it.
    case KodZbytDlugoOtwarte:
        w.zbytDlugoOtwarte = true;
        break;
    case KodSiloweOtwarcie:
        w.siloweOtwarcie = true;
        w.obrazDrzwi = ObrazDrzwiOtwartych;
        break;
    default:
        break;
    }
    w.awariaPrzejscia = (v & BitAwariiPrzejscia) != 0;
    w.sabotaz = (v & BitSabotazu) != 0;
    // Tested after the door code because it must win: 17 is 16 + 1, so picture 101 for the open
    // door is replaced by 108.
    if (v & BitBlokady)
        w.obrazDrzwi = ObrazDrzwiZablokowanych;
    w.awariaZasilania = (v & BitAwariiZasilania) != 0;
    return w;
}
