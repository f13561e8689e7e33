#include "common/DrukujTekst.h"

#include "core/PodajTekst.h"
#include "ui/DialogService.h"

namespace {

bool BladWydruku(platform::print::Printer& drukarka)
{
    drukarka.killDoc();
    platform::ui::dialogs().messageBox(PodajTekst(273), platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
    return false;
}

}  // namespace

bool DrukujTekst(const QString& tekst, const UkladWydruku& uklad)
{
    platform::print::Printer& drukarka = platform::print::programPrinter();
    drukarka.setOrientation(uklad.orientacja);
    drukarka.setFontName(uklad.czcionka);
    drukarka.setFontSize(uklad.rozmiar);
    drukarka.setFontBold(uklad.pogrubiona);
    drukarka.setCurrentX(0);
    if (!drukarka.print(tekst))
        return BladWydruku(drukarka);
    if (!drukarka.endDoc())
        return BladWydruku(drukarka);
    return true;
}
