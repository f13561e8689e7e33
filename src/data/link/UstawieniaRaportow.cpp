/*
 * Puts each report setting into the shared opcje() object first and then writes the configuration,
 * handing the write's result straight back to the caller. Nothing here takes the new value back
 * when the write fails.
 */
#include "link/UstawieniaRaportow.h"

#include "core/PlikKonfiguracji.h"
#include "state/Opcje.h"

std::optional<Wiadomosc> ZmienGodzineRaportu(int raport, const std::optional<QTime>& godzina)
{
    Opcje& o = opcje();
    // Bound by reference, so the assignments below change the options themselves; every raport
    // other than 0 means the second report.
    QString& czas = raport == 0 ? o.GodzinaRaportu1 : o.GodzinaRaportu2;
    bool& wykonaj = raport == 0 ? o.WykonajRaport1 : o.WykonajRaport2;
    wykonaj = godzina.has_value();
    // 7:05 is stored as "07:05", with leading zeros.
    if (godzina)
        czas = godzina->toString(QStringLiteral("HH:mm"));
    return ZapiszPlikKonfiguracji();
}

std::optional<Wiadomosc> ZmienTypRaportu(int raport, std::uint8_t typ)
{
    (raport == 0 ? opcje().TypRaportu1 : opcje().TypRaportu2) = typ;
    return ZapiszPlikKonfiguracji();
}

std::optional<Wiadomosc> ZmienMaksCzasPobrania(std::uint8_t godziny)
{
    opcje().MaksCzasPobrania = godziny;
    return ZapiszPlikKonfiguracji();
}

std::optional<Wiadomosc> ZmienWykrywanieKluczyPrzetrzymanych(bool wykrywanie)
{
    opcje().WykrywanieKluczyPrzetrzymanych = wykrywanie;
    return ZapiszPlikKonfiguracji();
}
