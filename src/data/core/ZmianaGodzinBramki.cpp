/*
 * Passes a redrawn time window on in a fixed sequence: the person rows take the new text, the
 * device list is flagged as changed, the devices are marked for update and a journal row is
 * written. No step depends on the success of an earlier one.
 */
#include "core/ZmianaGodzinBramki.h"

#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"

namespace {

constexpr int TekstOsobZOknem = 23;  // "Osoby, do których jest przypisane okno czasowe "
constexpr int KodZmianyZakresu = 522;
const QString BezUrzadzenia = QStringLiteral("    ");

}  // namespace

QString OpisZmianyGodzinBramki(int okno, const QString& tekst)
{
    return PodajTekst(TekstOsobZOknem) + QString::number(okno) + QStringLiteral(" ( ") + tekst +
           QStringLiteral(" ).");
}

bool PrzeniesGodzinyBramki(int okno, const QString& tekst)
{
    const bool osoby = ZmienTekstOknaCzasowego(okno, tekst);
    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    // Called as a statement of its own, not after && below, so a failed text update can't skip the
    // marking.
    const bool urzadzenia = OznaczWszystkieUrzadzeniaDoAktualizacji();
    ZapiszZdarzenieKonfiguracji(KodZmianyZakresu, QString::number(okno) + QStringLiteral(" ( ") + tekst +
                                                      QStringLiteral(" ) "),
                                BezUrzadzenia, OsobaDziennika{sesja().IdOperatoraDoDziennika(), QString()});
    return osoby && urzadzenia;
}
