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

// A page's text without the line end of its last line: printing moves past
// the last line anyway, and an empty line at the foot of a sheet would make
// the next page start on a blank sheet.
QString BezKoncaLinii(const QString& strona)
{
    if (strona.endsWith(QLatin1String("\r\n")))
        return strona.chopped(2);
    if (strona.endsWith(QLatin1Char('\r')) || strona.endsWith(QLatin1Char('\n')))
        return strona.chopped(1);
    return strona;
}

platform::print::Printer& DrukarkaWUkladzie(const UkladWydruku& uklad)
{
    platform::print::Printer& drukarka = platform::print::programPrinter();
    drukarka.setOrientation(uklad.orientacja);
    drukarka.setFontName(uklad.czcionka);
    drukarka.setFontSize(uklad.rozmiar);
    drukarka.setFontBold(uklad.pogrubiona);
    drukarka.setCurrentX(0);
    return drukarka;
}

bool ZakonczDokument(platform::print::Printer& drukarka)
{
    return drukarka.endDoc() || BladWydruku(drukarka);
}

}  // namespace

bool DrukujTekst(const QString& tekst, const UkladWydruku& uklad)
{
    platform::print::Printer& drukarka = DrukarkaWUkladzie(uklad);
    if (!drukarka.print(BezKoncaLinii(tekst)))
        return BladWydruku(drukarka);
    return ZakonczDokument(drukarka);
}

bool DrukujStrony(const QStringList& strony, const UkladWydruku& uklad)
{
    platform::print::Printer& drukarka = DrukarkaWUkladzie(uklad);
    QStringList teksty;
    for (const QString& strona : strony)
        teksty << BezKoncaLinii(strona);
    // The layout's size where every page fits the sheet at it, else the
    // largest at which each does: the printer's paper and margins decide,
    // and all pages of the printout print at that one size.
    drukarka.setFontSize(drukarka.fontSizeToFit(teksty, uklad.rozmiar));
    for (const QString& tekst : teksty) {
        if (!drukarka.print(tekst))
            return BladWydruku(drukarka);
        drukarka.newPage();
    }
    return ZakonczDokument(drukarka);
}
