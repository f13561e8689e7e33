#include "link/StanKlucza.h"

#include "tables/WersjaUrzadzenia.h"

#include <algorithm>

using platform::ui::VbColor;
namespace vbcolor = platform::ui::vbcolor;

namespace {

constexpr VbColor KolorOstrzezenia = 0xC0C0FF;  // light red: overdue or taken without the right
constexpr int PozycjiWRzedzie = 16;

// TypZD of 100 and above: the operator marked the position.
constexpr std::int16_t ZnacznikOperatora = 100;

// Event codes that colour a position light red: time exceeded (7, 12) and
// taken without the right (8).
bool ZdarzenieOstrzegawcze(std::int16_t typZD)
{
    return typZD == 7 || typZD == 8 || typZD == 12;
}

// A marked position: black, without a picture, whatever its state.
WygladKlucza Zaznaczony()
{
    return {true, vbcolor::Black, ObrazKlucza::Brak};
}

// The state codes of version "A0" that move the boundary, and the code
// that hides a position (".").
constexpr int KodUkrycia = 46;
constexpr int PoczatekKluczyA0 = 75;   // 75..82: a key position, code - 75
constexpr int KoniecKluczyA0 = 82;
constexpr int PoczatekSchowkowA0 = 83; // 83..95: a locker, code - 83
constexpr int KoniecSchowkowA0 = 95;

}  // namespace

int PierwszySchowek(int iloscKluczy)
{
    const int rzedy = (std::max(iloscKluczy, 0) + PozycjiWRzedzie - 1) / PozycjiWRzedzie;
    return PozycjiWRzedzie * rzedy + 1;
}

WygladKlucza WygladPozycjiKlucza(std::uint8_t kod, std::int16_t typZD)
{
    if (kod >= ZnacznikOperatora)
        return Zaznaczony();
    switch (kod) {
    case 0:
        return {true, ZdarzenieOstrzegawcze(typZD) ? KolorOstrzezenia : vbcolor::ButtonFace, ObrazKlucza::Brak};
    case 1:
    case 5:
        return {true, vbcolor::ButtonFace, ObrazKlucza::Klucz};
    case 2:
        return {true, vbcolor::Red, ObrazKlucza::Brak};
    case 4:
        return {true, vbcolor::ButtonFace, ObrazKlucza::Brak};
    default:
        return {};  // 3 and 6..99: as painted before
    }
}

WygladKlucza WygladSchowka(std::uint8_t kod, std::int16_t typZD)
{
    if (typZD >= ZnacznikOperatora || kod >= ZnacznikOperatora)
        return Zaznaczony();
    const VbColor tlo = ZdarzenieOstrzegawcze(typZD) ? KolorOstrzezenia : vbcolor::ButtonFace;
    switch (kod) {
    case 0:
    case 4:
        return {true, tlo, ObrazKlucza::SchowekOtwarty};
    case 1:
        return {true, tlo, ObrazKlucza::SchowekZamkniety};
    case 2:
        return {true, vbcolor::Red, ObrazKlucza::Brak};
    case 5:
        return {true, vbcolor::Green, ObrazKlucza::SchowekZamkniety};
    default:
        return {true, tlo, std::nullopt};  // 3 and 6..99: the picture stays
    }
}

StanKlucza RozpoznajStanKlucza(int pozycja, std::uint8_t kod, std::int16_t typZD, QStringView wersja,
                               int pierwszySchowek)
{
    if (pozycja < 1 || pozycja > LiczbaPozycjiKluczy)
        return {std::nullopt, pierwszySchowek};
    if (typZD >= ZnacznikOperatora)
        return {Zaznaczony(), pierwszySchowek};

    if (WersjaPrzestawnychSchowkow(wersja)) {
        if (kod == KodUkrycia)
            return {WygladKlucza{false, std::nullopt, std::nullopt}, pierwszySchowek};
        if (kod >= PoczatekKluczyA0 && kod <= KoniecKluczyA0) {
            kod = std::uint8_t(kod - PoczatekKluczyA0);
            pierwszySchowek = pozycja + 1;
        } else if (kod >= PoczatekSchowkowA0 && kod <= KoniecSchowkowA0) {
            kod = std::uint8_t(kod - PoczatekSchowkowA0);
            pierwszySchowek = pozycja - 1;
        }
    }

    // Version "a0" has lockers at positions 1 and 4 among its keys.
    const bool schowek = (WersjaSchowkowNaPozycjach1i4(wersja) && (pozycja == 1 || pozycja == 4)) ||
                         pozycja >= pierwszySchowek;
    return {schowek ? WygladSchowka(kod, typZD) : WygladPozycjiKlucza(kod, typZD), pierwszySchowek};
}
