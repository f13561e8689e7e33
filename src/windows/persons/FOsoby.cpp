#include "persons/FOsoby.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QPushButton>

FOsoby::FOsoby()
    : DatOsoby(new platform::ui::DataControl(this))
{
    setObjectName(QStringLiteral("FOsoby"));
    setMdiChild(true);
    // Placed by the window's layout; until then out of sight.
    for (int i = 0; i <= 18; ++i) {
        if (i != 10)  // there is no button 10
            ComAkcja.add(i, new QPushButton(this)).hide();
    }
    for (int i = 0; i <= 11; ++i)
        WyborAkcji.add(i, new platform::ui::Label(this)).hide();
}

void FOsoby::Form_Load()
{
    DatOsoby->setConnectionString(g().PolaczenieTerminale);
    DatOsoby->setRecordSource(QStringLiteral("SELECT * FROM Osoby WHERE nowy = true ORDER BY IdOsoby"));
}

QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych)
{
    return PodajTekst(463) + PodajTekst(461) + QString::number(osobWUzyciu) + QStringLiteral("   ")
        + PodajTekst(462) + QString::number(osobAktywnych);
}

void FOsoby::PodsumowanieOsob()
{
    try {
        platform::db::Connection& baza = BazaTerminale();
        const long wUzyciu =
            baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE")).toLongLong();
        const long aktywnych =
            baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE AND Aktywny = TRUE"))
                .toLongLong();
        setWindowTitle(TekstPodsumowaniaOsob(wUzyciu, aktywnych));
    } catch (const platform::db::DbError&) {
        // The caption stays as it was; the window opens all the same.
    }
}

void FOsoby::UlozOknoOsob()
{
    PodsumowanieOsob();
}
