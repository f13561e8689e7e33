#include "devices/FNazwyKluczy.h"

#include "core/PodajTekst.h"
#include "ui/Label.h"

FNazwyKluczy::FNazwyKluczy()
    : LKom(new platform::ui::Label(this))
{
    setObjectName(QStringLiteral("FNazwyKluczy"));
    setMdiChild(true);
    // Placed by the window's layout; until then out of sight.
    LKom->hide();
}

void FNazwyKluczy::Form_Load()
{
    setWindowTitle(PodajTekst(761));
}

void FNazwyKluczy::PokazKomunikat(const QString& tekst)
{
    LKom->setText(tekst);
}

void FNazwyKluczy::PokazKlucze(const QString& /*Opis*/, const QString& /*Strefa*/, int NumerStrefy)
{
    BiezacaStrefa = NumerStrefy;
}
