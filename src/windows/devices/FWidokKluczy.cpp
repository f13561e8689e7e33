#include "devices/FWidokKluczy.h"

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

void FWidokKluczy::PokazUrzadzenie(const QString& Numer, const QString& Nazwa)
{
    LOpis->setText(Numer + QLatin1Char(' ') + Nazwa);
    show();
    PokazStanKluczy(Numer);
}

void PokazStanKluczy(const QString& /*Numer*/)
{
    // The key positions and their painting come with the key view itself.
}
