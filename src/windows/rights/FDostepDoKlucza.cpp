#include "rights/FDostepDoKlucza.h"

FDostepDoKlucza::FDostepDoKlucza()
{
    setObjectName(QStringLiteral("FDostepDoKlucza"));
}

void FDostepDoKlucza::DostepDoKlucza(const QString& /*NumerUrzadzenia*/)
{
    // The positions' grid comes with the window itself.
    show();
    zOrderFront();
}
