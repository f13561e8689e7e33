/*
 * Works out which person and device changes wait for the reader program and queues the marked
 * devices' records. SprawdzZmianyOczekujace() recomputes the flags from the tables;
 * WyslijZmianyUrzadzen() walks through the devices and posts one command for them all. Both work
 * on the flags of zmianyDoWyslania().
 */
#include "link/ZmianyOczekujace.h"

#include "link/PlikDoWyslania.h"
#include "link/Skrytki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"

#include <QDate>

namespace {

// Appends what is pending for one device: nothing queued, queued, or the
// failure to stop at.
struct RekordyUrzadzenia {
    bool wKolejce = false;
    std::optional<Wiadomosc> blad;
};

RekordyUrzadzenia DopiszRekordyUrzadzenia(const QString& numer)
{
    const ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    RekordyUrzadzenia wynik;
    if (zmiany.BramkiDoWyslania) {
        // The assignment in the condition is meant: it keeps the message and tests whether there
        // is one.
        if ((wynik.blad = WyslijBramki(numer)))
            return wynik;
        wynik.wKolejce = true;
    }
    if (zmiany.ParametryDoWyslania) {
        if ((wynik.blad = WyslijParametryUrzadzenia(numer)))
            return wynik;
        wynik.wKolejce = true;
    }
    // Nothing is appended for zones here, but the device must count as queued, or the caller would
    // mark it sent without waiting for a reply.
    if (zmiany.StrefyDoWyslania)
        wynik.wKolejce = true;
    return wynik;
}

}  // namespace

void SprawdzZmianyOczekujace(const QDate& dzis)
{
    // Comes before the queries, so that they see the rows as the expiry leaves them.
    WygasUprawnienia(dzis);
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    if (const std::optional<bool> osoby = SaOsobyDoWyslania())
        zmiany.ZmianyOsobDoWyslania = *osoby;
    // With BramkiDoWyslania up the flag is raised even when no device is marked.
    if (const auto urzadzenia = NumeryUrzadzenDoAktualizacji())
        zmiany.ZmianaListyUrzadzen = zmiany.BramkiDoWyslania || !urzadzenia->empty();
}

bool PoprzedniaWysylkaBledna()
{
    return PasujeERR(CzytajSkrytke(SkrytkaPolecen));
}

WynikAktualizacji WyslijZmianyUrzadzen(long idOperatora)
{
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    WynikAktualizacji wynik;
    QString bladZapytania;
    const auto urzadzenia = NumeryUrzadzenDoAktualizacji(&bladZapytania);
    if (!urzadzenia) {
        wynik.blad = Wiadomosc{bladZapytania};
    } else if (urzadzenia->empty()) {
        zmiany.ZmianaListyUrzadzen = false;
    } else {
        bool cosWKolejce = false;
        for (const QString& numer : *urzadzenia) {
            biezaceUrzadzenie().wybierz(numer, CzytajUrzadzenie(numer));
            RekordyUrzadzenia rekordy = DopiszRekordyUrzadzenia(numer);
            if (rekordy.blad)
                return {rekordy.blad, false};
            if (rekordy.wKolejce)
                cosWKolejce = true;
            else
                OznaczUrzadzenieWyslane(numer);
        }
        if (cosWKolejce) {
            // Posted once after the loop, so that no command goes out when a later device's
            // records fail.
            if (std::optional<Wiadomosc> blad = WyslijPolecenieZmian(idOperatora))
                return {blad, false};
            wynik.uruchomWysylke = true;
        }
    }
    // Also reached after a failed query or with no device marked: a changed set of devices still
    // needs the send timer, so blad and uruchomWysylke can both be set.
    if (zmiany.ZmianaUrzadzen)
        wynik.uruchomWysylke = true;
    return wynik;
}
