/*
 * Queues a device's whole configuration record by record and posts the command only after the last
 * one, so a failure midway leaves the earlier records in the send file unannounced. Changed
 * persons take another way: ZglosOsobyDoWyslania only sets shared state for the send timer.
 */
#include "link/PoleceniaWysylki.h"

#include "core/PodajTekst.h"
#include "link/PlikDoWyslania.h"
#include "link/Skrytki.h"
#include "state/ZmianyDoWyslania.h"

namespace {

constexpr int TekstWysylamKonfiguracje = 326;  // "Wysyłam konfigurację "
constexpr int LiczbaIndeksowStref = 16;

bool PanelTROM(const Urzadzenie& urzadzenie)
{
    return urzadzenie.Typ.trimmed() == QLatin1String("TROM");
}

}  // namespace

WynikWysylkiKonfiguracji WyslijKonfiguracjeUrzadzenia(const Urzadzenie& urzadzenie, long idOperatora)
{
    WynikWysylkiKonfiguracji wynik;
    wynik.komunikaty << urzadzenie.Numer + QLatin1Char(' ') + PodajTekst(TekstWysylamKonfiguracje);
    // The parameters are read again from the device's row, while the zones below come from the
    // object passed in, so the two should agree.
    if ((wynik.blad = WyslijParametryUrzadzenia(urzadzenie.Numer)))
        return wynik;
    if ((wynik.blad = WyslijBramki(urzadzenie.Numer)))
        return wynik;
    if (PanelTROM(urzadzenie)) {
        zmianyDoWyslania().ZmianaListyUrzadzen = true;
    } else {
        // WyslijStrefy itself skips zones 9..16 of a device numbered below 400.
        for (int indeks = 0; indeks < LiczbaIndeksowStref; ++indeks) {
            // The zone's text is added before its error is checked, so the failing zone is the
            // last one listed.
            WynikWysylkiStrefy strefa = WyslijStrefy(urzadzenie, indeks);
            if (strefa.komunikat)
                wynik.komunikaty << *strefa.komunikat;
            if ((wynik.blad = strefa.blad))
                return wynik;
        }
    }
    if ((wynik.blad = WyslijPolecenieZmian(idOperatora)))
        return wynik;
    wynik.uruchomWysylke = true;
    return wynik;
}

void ZglosOsobyDoWyslania(std::uint8_t kod)
{
    ZapiszSkrytke(SkrytkaZmianOsob, QString());
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    // One code is held at a time: a later call replaces a code still waiting.
    zmiany.KodAkcjiOsoby = kod;
    zmiany.ZmianyOsobDoWyslania = true;
}
