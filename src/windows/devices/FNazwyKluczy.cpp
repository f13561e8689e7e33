#include "devices/FNazwyKluczy.h"

#include "core/PodajTekst.h"

FNazwyKluczy::FNazwyKluczy()
{
    setObjectName(QStringLiteral("FNazwyKluczy"));
    setMdiChild(true);
}

void FNazwyKluczy::Form_Load()
{
    setWindowTitle(PodajTekst(761));
}
