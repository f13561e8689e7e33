// The live state of an access-control panel (TROM) in the device window's
// panel frame Frame1(1): read and decoded by link/StanPanelu, shown here.

#include "devices/FTerminale.h"

#include "devices/PoleObrazu.h"
#include "link/StanPanelu.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QGroupBox>

using platform::ui::Label;
using platform::ui::VbColor;

namespace {

constexpr VbColor KolorBezAlarmu = 0xC0C0C0;
constexpr VbColor KolorOstrzezenia = 0xFFFF;  // yellow
constexpr VbColor KolorAlarmu = 0xFF;         // red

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

    const StanPanelu stan = CzytajStanPanelu(numer);
    for (auto* alarm : {&SAB, &AWP, &AZAS, &ZDO, &SIL})
        Wylacz((*alarm)(0));
    Frame1(1).show();

    const std::pair<QCheckBox*, int> pola[] = {
        {FunkcjaSluzy, 4}, {Dwustronne, 2}, {Monitoruj, 1}, {KontrolaWejsc, 8},
        {Aktywne, 16},     {No_Nc, 32},     {ZawszeOtwarte, 64}};
    for (const auto& [pole, bit] : pola)
        pole->setChecked((stan.flagi & bit) != 0);

    OstatnieZdarzenie->setText(stan.ostatnieZdarzenie);
    UstawWskaznikStanu(stan.stan);
}

void FTerminale::UstawWskaznikStanu(std::int16_t stan)
{
    // A state value that is no panel state keeps the door picture and shows
    // no alarm; so does a hidden panel frame.
    const std::optional<WskaznikPanelu> w = WskaznikStanuPanelu(stan);
    if (!w || Frame1(1).isHidden())
        return;
    if (w->obrazDrzwi)
        Obraz->pokazObraz(*w->obrazDrzwi);
    const std::pair<Label*, std::pair<bool, VbColor>> alarmy[] = {
        {&ZDO(0), {w->zbytDlugoOtwarte, KolorOstrzezenia}}, {&SIL(0), {w->siloweOtwarcie, KolorAlarmu}},
        {&AWP(0), {w->awariaPrzejscia, KolorAlarmu}},       {&SAB(0), {w->sabotaz, KolorAlarmu}},
        {&AZAS(0), {w->awariaZasilania, KolorOstrzezenia}}};
    for (const auto& [alarm, wlaczony] : alarmy)
        if (wlaczony.first)
            Wlacz(*alarm, wlaczony.second);
}
