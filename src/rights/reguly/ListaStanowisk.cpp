/*
 * Builds the choices for a person's slot and finds the one matching a stored code. The two
 * functions share a layout: the remove item is at index 0, and other items are matched by their
 * first three characters. Changing either order or prefix means changing both.
 */
#include "reguly/ListaStanowisk.h"

#include "reguly/KodStanowiska.h"
#include "reguly/LiczbaZPoczatku.h"

namespace {

const QString Separator = QStringLiteral("  -  ");
const QString BezNazwy = QStringLiteral("    -    ");
const QString StrefaAktywna = QStringLiteral("  aktywna  ");
constexpr int DlugoscKodu = 3;

}  // namespace

QStringList PozycjeListyStanowiskOsoby(const std::vector<StanowiskoNaLiscie>& stanowiska,
                                       const NumeracjaStanowisk& numeracja, const StrefyUrzadzenia& strefy,
                                       const TekstyListyStanowisk& teksty)
{
    QStringList pozycje{teksty.usun};
    for (const StanowiskoNaLiscie& s : stanowiska) {
        if (!numeracja.JestPozycja(LiczbaZPoczatku(s.nrst)))
            continue;
        // The stored number goes in front unchanged, and PozycjaKoduNaLiscie matches on its text.
        pozycje << s.nrst + Separator + (s.nazwa.trimmed().isEmpty() ? BezNazwy : s.nazwa);
    }
    pozycje << KodTrzyCyfry(KodWszystko) + teksty.wszystko
            << KodTrzyCyfry(KodTylkoDeponowanie) + teksty.deponowanie;
    for (int kod = KodPierwszejStrefy; kod <= KodOstatniejStrefy; ++kod) {
        // Index 0 is zone 2 (code 202) and index 14 is zone 16 (code 216).
        const QString& strefa = strefy[std::size_t(kod - KodPierwszejStrefy)];
        pozycje << KodTrzyCyfry(kod) + (StrefaZdefiniowana(strefa) ? StrefaAktywna : QString());
    }
    return pozycje;
}

int PozycjaKoduNaLiscie(const QStringList& pozycje, QStringView kod)
{
    if (!SlotZajety(kod))
        return 0;
    // The comparison is exact, so "5" does not find the item "005".
    for (int i = 0; i < pozycje.size(); ++i)
        if (QStringView(pozycje[i]).left(DlugoscKodu) == kod)
            return i;
    return -1;
}
