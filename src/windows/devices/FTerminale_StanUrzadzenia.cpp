// The live state of an access-control panel (TROM) in the device window's
// panel frame Frame1(1). The reader program keeps it in the panel's rows of
// klucze: row 002 holds the panel's option flags in TypZD, row 001 the text
// of its last event in TXT and its state value in NrKlucza.

#include "devices/FTerminale.h"

#include "devices/PoleObrazu.h"
#include "link/CzytajZapiszKlucz.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QGroupBox>

using platform::ui::Label;
using platform::ui::VbColor;

namespace {

constexpr std::uint8_t WierszZdarzenia = 1;     // last event and state value
constexpr std::uint8_t WierszFlagPanelu = 2;    // option flags

constexpr VbColor KolorBezAlarmu = 0xC0C0C0;
constexpr VbColor KolorOstrzezenia = 0xFFFF;  // yellow
constexpr VbColor KolorAlarmu = 0xFF;         // red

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

void Wlacz(Label& alarm, VbColor kolor)
{
    alarm.setEnabled(true);
    alarm.setBackColor(kolor);
}

void Wylacz(Label& alarm)
{
    alarm.setEnabled(false);
    alarm.setBackColor(KolorBezAlarmu);
}

}  // namespace

void FTerminale::PokazStanUrzadzenia()
{
    const QString& numer = biezaceUrzadzenie().Numer();
    NazwaST->setText(numer + QLatin1Char(' ') + biezaceUrzadzenie().Nazwa());

    const int flagi = CzytajZapiszKlucz(numer, WierszFlagPanelu, TrybKlucza::Odczyt).wiersz.TypZD;

    for (auto* alarm : {&SAB, &AWP, &AZAS, &ZDO, &SIL})
        Wylacz((*alarm)(0));
    Frame1(1).show();

    const std::pair<QCheckBox*, int> pola[] = {
        {FunkcjaSluzy, 4}, {Dwustronne, 2}, {Monitoruj, 1}, {KontrolaWejsc, 8},
        {Aktywne, 16},     {No_Nc, 32},     {ZawszeOtwarte, 64}};
    for (const auto& [pole, bit] : pola)
        pole->setChecked((flagi & bit) != 0);

    const WierszKlucza zdarzenie = CzytajZapiszKlucz(numer, WierszZdarzenia, TrybKlucza::Odczyt).wiersz;
    OstatnieZdarzenie->setText(zdarzenie.TXT.trimmed());
    UstawWskaznikStanu(zdarzenie.NrKlucza);
}

void FTerminale::UstawWskaznikStanu(std::int16_t stan)
{
    // A state value beyond one byte is not a panel state: the display keeps
    // the door picture and shows no alarm.
    const int v = stan;
    if (v >= 0 && v <= 255 && !Frame1(1).isHidden()) {
        switch (v & KodDrzwi) {
        case KodZamkniete:
            Obraz->pokazObraz(ObrazDrzwiZamknietych);
            break;
        case KodOtwarte:
            Obraz->pokazObraz(ObrazDrzwiOtwartych);
            break;
        case KodZbytDlugoOtwarte:
            Wlacz(ZDO(0), KolorOstrzezenia);
            break;
        case KodSiloweOtwarcie:
            Wlacz(SIL(0), KolorAlarmu);
            Obraz->pokazObraz(ObrazDrzwiOtwartych);
            break;
        default:
            break;
        }
        if (v & BitAwariiPrzejscia)
            Wlacz(AWP(0), KolorAlarmu);
        if (v & BitSabotazu)
            Wlacz(SAB(0), KolorAlarmu);
        if (v & BitBlokady)
            Obraz->pokazObraz(ObrazDrzwiZablokowanych);
        if (v & BitAwariiZasilania)
            Wlacz(AZAS(0), KolorOstrzezenia);
    }
}
