#include "link/UstawieniaRaportow.h"

#include "core/PlikKonfiguracji.h"
#include "state/Opcje.h"

void ZmienGodzineRaportu(int raport, const std::optional<QTime>& godzina)
{
    Opcje& o = opcje();
    QString& czas = raport == 0 ? o.GodzinaRaportu1 : o.GodzinaRaportu2;
    bool& wykonaj = raport == 0 ? o.WykonajRaport1 : o.WykonajRaport2;
    wykonaj = godzina.has_value();
    if (godzina)
        czas = godzina->toString(QStringLiteral("HH:mm"));
    ZapiszPlikKonfiguracji();
}

void ZmienTypRaportu(int raport, std::uint8_t typ)
{
    (raport == 0 ? opcje().TypRaportu1 : opcje().TypRaportu2) = typ;
    ZapiszPlikKonfiguracji();
}

void ZmienMaksCzasPobrania(std::uint8_t godziny)
{
    opcje().MaksCzasPobrania = godziny;
    ZapiszPlikKonfiguracji();
}

void ZmienWykrywanieKluczyPrzetrzymanych(bool wykrywanie)
{
    opcje().WykrywanieKluczyPrzetrzymanych = wykrywanie;
    ZapiszPlikKonfiguracji();
}
