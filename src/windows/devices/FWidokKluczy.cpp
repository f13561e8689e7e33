#include "devices/FWidokKluczy.h"

#include "state/Globals.h"
#include "ui/Label.h"

FWidokKluczy::FWidokKluczy()
    : LOpis(new platform::ui::Label(this))
{
    setObjectName(QStringLiteral("FWidokKluczy"));
    setMdiChild(true);
    LOpis->setObjectName(QStringLiteral("LOpis"));
}

void FWidokKluczy::Form_Load()
{
    setWindowTitle(QStringLiteral("KAV"));
}

void PokazStanKluczy(const QString& /*Numer*/)
{
    // The key positions and their painting come with the key view itself.
}
