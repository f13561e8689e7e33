/*
 * Advances a send one poll at a time: each step tests the flags in zmianyDoWyslania(), reads or
 * writes a mailbox slot if there is something to do, and returns at once. Between ticks the
 * progress lives only in those flags, the slots and the caller's wyslanyWTejWysylce.
 */
#include "link/Wysylka.h"

#include "link/Skrytki.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Terminale.h"

KrokOsob WysylkaOsob()
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (!zmiany.ZmianyOsobDoWyslania)
        return {};
    const QString tekst = CzytajSkrytke(SkrytkaZmianOsob);
    // As long as the slot reads as free or "0", each call posts the code again.
    if (SkrytkaPusta(tekst) || tekst.trimmed() == QLatin1String("0")) {
        if (std::optional<Wiadomosc> blad = WyslijKodZmianOsob(zmiany.KodAkcjiOsoby))
            return {OdpowiedzOsob::BladZapisu, blad};
        return {OdpowiedzOsob::KodWyslany, {}};
    }
    if (PasujeOK(tekst)) {
        zmiany.ZmianyOsobDoWyslania = false;
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral(" "));
        return {OdpowiedzOsob::OK, {}};
    }
    if (PasujeERR(tekst)) {
        // The slot is emptied but the flag stays up, so a further call can post the code again.
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral(" "));
        return {OdpowiedzOsob::Blad, {}};
    }
    return {OdpowiedzOsob::Czekam, {}};
}

OdpowiedzUrzadzen WysylkaUrzadzen()
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (!zmiany.CzekamNaZmiany)
        return OdpowiedzUrzadzen::NieCzeka;
    const QString tekst = CzytajSkrytke(SkrytkaPolecen);
    if (PasujeOK(tekst)) {
        // The reply stays in the slot, unlike in the persons step; lowering this flag keeps the
        // next tick from handling it twice.
        zmiany.CzekamNaZmiany = false;
        zmiany.ZmianaListyUrzadzen = false;
        OznaczWyslaneUrzadzenia();
        zmiany.BramkiDoWyslania = false;
        zmiany.StrefyDoWyslania = false;
        zmiany.ParametryDoWyslania = false;
        return OdpowiedzUrzadzen::OK;
    }
    // The error text is left in place too, and PoprzedniaWysylkaBledna() can find it there later.
    if (PasujeERR(tekst)) {
        zmiany.CzekamNaZmiany = false;
        zmiany.ZmianaListyUrzadzen = false;
        return OdpowiedzUrzadzen::Blad;
    }
    return OdpowiedzUrzadzen::Czekam;
}

KrokDodaj WysylkaDodaj(bool& wyslanyWTejWysylce)
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (!zmiany.ZmianaUrzadzen || zmiany.CzekamNaZmiany || wyslanyWTejWysylce)
        return {};
    if (std::optional<Wiadomosc> blad = WyslijPolecenieDodaj())
        return {false, blad};
    // Set only after a successful post, so a failed one can be tried again in the same send.
    wyslanyWTejWysylce = true;
    zmiany.ZmianaUrzadzen = false;
    return {true, {}};
}

bool WysylkaZakonczona()
{
    const ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    return !zmiany.ZmianyOsobDoWyslania && !zmiany.CzekamNaZmiany;
}
