/*
 * Turns what mailbox slots, device rows and the session hold into counters, flags and status
 * texts, and shows nothing itself. OdczytKonfiguracji and SprawdzOdpowiedzDodaj take their reply
 * from the same slot, SkrytkaPolecen, and know it as theirs only by their own wait flag in
 * zmianyDoWyslania(). NoweUstawieniaRaportow looks at another slot and writes through to the
 * shared options. The caller keeps the tick counters and the last settings text between calls.
 */
#include "link/TaktStatusu.h"

#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/KonfiguracjaUrzadzenia.h"
#include "link/Skrytki.h"
#include "link/TekstRaportow.h"
#include "state/Sesja.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"

#include <QFile>

namespace {

constexpr int TaktowDoKonca = 60;        // 30 seconds without an operator
constexpr int TaktowMiedzySprawdzeniami = 30;
constexpr std::uint8_t WierszPolaczenia = 208;

constexpr int TekstTrwaOdczyt = 980;     // "Proszę czekać. Trwa odczyt konfiguracji."
constexpr int TekstWylaczony = 981;      // "Program KAV-READ jest wyłączony."
constexpr int TekstSprobujPonownie = 982;
constexpr int TekstBladOdczytu = 983;
constexpr int TekstOdczytana = 984;

}  // namespace

bool PoliczTakt(StanTaktuStatusu& stan)
{
    // The order of the && matters: the idle count grows only while the operator id is 0, so ticks
    // with someone identified leave it as it is.
    if (sesja().IdOperatora() == 0 && ++stan.LicznikBezczynnosci >= TaktowDoKonca)
        ZakonczProgram();
    stan.Mrugniecie = !stan.Mrugniecie;
    if (++stan.LicznikTaktow < TaktowMiedzySprawdzeniami)
        return false;
    stan.LicznikTaktow = 0;
    return true;
}

QString StanPolaczenia(const QString& numer)
{
    return CzytajZapiszKlucz(numer, WierszPolaczenia, TrybKlucza::Odczyt).wiersz.TXT;
}

bool BrakPolaczenia(const QString& stan)
{
    return stan.contains(QLatin1String("Brak"));
}

std::optional<UstawieniaRaportow> NoweUstawieniaRaportow(QString& ostatnie)
{
    const QString tekst = CzytajSkrytke(SkrytkaRaportow);
    if (!tekst.contains(QLatin1Char(',')) || tekst == ostatnie)
        return std::nullopt;
    // Remembered before it is parsed, so a text that fails to convert isn't parsed again at the
    // next call.
    ostatnie = tekst;
    std::optional<UstawieniaRaportow> ustawienia = CzytajTekstUstawienRaportow(tekst);
    if (ustawienia)
        ZastosujUstawieniaRaportow(*ustawienia);
    return ustawienia;
}

void UwzglednijZmianeUrzadzen()
{
    if (zmianyDoWyslania().ZmianaUrzadzen)
        zmianyDoWyslania().ZmianaListyUrzadzen = true;
}

std::optional<KrokOdczytuKonfiguracji> OdczytKonfiguracji()
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (!zmiany.OdczytKonfiguracji)
        return std::nullopt;
    KrokOdczytuKonfiguracji krok;
    if (stanCzytnika().ProgramOdczytuAktywny) {
        krok.komunikat = PodajTekst(TekstTrwaOdczyt);
    } else {
        krok.komunikat = PodajTekst(TekstWylaczony) + PodajTekst(TekstSprobujPonownie);
        zmiany.OdczytKonfiguracji = false;
    }
    // A reply already in the slot replaces the message chosen above, even when the reader program
    // is off. With no reply and the program off, this call still returns Czekam, and the lowered
    // flag makes the next one return nothing.
    const QString odpowiedz = CzytajSkrytke(SkrytkaPolecen);
    if (PasujeERR(odpowiedz)) {
        krok.komunikat = PodajTekst(TekstBladOdczytu) + PodajTekst(TekstSprobujPonownie);
        krok.odpowiedz = OdpowiedzKonfig::Blad;
        zmiany.OdczytKonfiguracji = false;
    } else if (PasujeOK(odpowiedz)) {
        krok.komunikat = PodajTekst(TekstOdczytana);
        krok.odpowiedz = OdpowiedzKonfig::Gotowa;
        zmiany.OdczytKonfiguracji = false;
    }
    return krok;
}

void UsunOdczytanaKonfiguracje(const QString& numer)
{
    QFile::remove(SciezkaOdczytanejKonfiguracji(numer));
}

OdpowiedzDodaj SprawdzOdpowiedzDodaj()
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (!zmiany.CzekamNaDodaj)
        return OdpowiedzDodaj::NieCzeka;
    const QString odpowiedz = CzytajSkrytke(SkrytkaPolecen);
    if (PasujeOK(odpowiedz)) {
        zmiany.CzekamNaDodaj = false;
        return OdpowiedzDodaj::OK;
    }
    if (PasujeERR(odpowiedz)) {
        zmiany.CzekamNaDodaj = false;
        // Raising this flag also lets UwzglednijZmianeUrzadzen mark the device list as changed
        // again.
        zmiany.ZmianaUrzadzen = true;
        return OdpowiedzDodaj::Blad;
    }
    return OdpowiedzDodaj::Czekam;
}
