#include "core/FWpiszKod.h"

#include "core/PodajTekst.h"

FWpiszKod::FWpiszKod()
{
    setObjectName(QStringLiteral("FWpiszKod"));
    setMdiChild(true);
}

void FWpiszKod::Form_Load()
{
    setWindowTitle(PodajTekst(706).remove(QLatin1Char('&')));
}
