/*
 * Sets up the persons window as an MDI child and writes two counts from the Osoby table into its
 * caption. Loading leaves the caption alone; PodsumowanieOsob has to be called to set or refresh
 * it.
 */
#include "persons/FOsoby.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"

FOsoby::FOsoby()
{
    setObjectName(QStringLiteral("FOsoby"));
    setMdiChild(true);
}

void FOsoby::Form_Load() {}

QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych)
{
    return PodajTekst(463) + PodajTekst(461) + QString::number(osobWUzyciu) + QStringLiteral("   ")
        + PodajTekst(462) + QString::number(osobAktywnych);
}

void FOsoby::PodsumowanieOsob()
{
    platform::db::Connection& baza = BazaTerminale();
    // Nowy = TRUE is what counts as in use; the second query narrows the same filter.
    const long wUzyciu = baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE")).toLongLong();
    const long aktywnych =
        baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE AND Aktywny = TRUE"))
            .toLongLong();
    setWindowTitle(TekstPodsumowaniaOsob(wUzyciu, aktywnych));
}
