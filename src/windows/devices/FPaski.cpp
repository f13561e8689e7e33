#include "devices/FPaski.h"

#include "core/PodajTekst.h"

FPaski::FPaski()
{
    setObjectName(QStringLiteral("FPaski"));
    setMdiChild(true);
}

void FPaski::Form_Load()
{
    setWindowTitle(PodajTekst(703).remove(QLatin1Char('&')));
}
