/*
 * Turns the kind of a failed write into one sentence for the operator: a full disk and a refusal
 * have fixed texts, other kinds carry the system's own words.
 */
#include "core/PowodBleduZapisu.h"

#include "core/PodajTekst.h"

namespace {

constexpr int TekstDyskPelny = 572;          // "dysk jest pełny"
constexpr int TekstBrakUprawnien = 573;      // "brak uprawnień do zapisu"
constexpr int TekstBladSystemu = 574;        // "błąd systemu: "

}  // namespace

QString PowodBleduZapisu(platform::files::DiskFailure rodzaj, const QString& bladSystemu, const QString& plik)
{
    using platform::files::DiskFailure;
    switch (rodzaj) {
    case DiskFailure::Full:
        return PodajTekst(TekstDyskPelny);
    case DiskFailure::Denied:
        return PodajTekst(TekstBrakUprawnien);
    case DiskFailure::None:
    case DiskFailure::Other:
        break;
    }
    // The file's name is cut only at the very start: for "a.txt", "a.txt: busy" leaves "busy".
    const QString przedrostek = plik + QStringLiteral(": ");
    return PodajTekst(TekstBladSystemu)
           + (bladSystemu.startsWith(przedrostek) ? bladSystemu.mid(przedrostek.size()) : bladSystemu);
}
