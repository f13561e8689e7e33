#include "devices/FWidokKluczy.h"

#include "devices/PrzyciskKlucza.h"
#include "link/StanKlucza.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QFrame>

using namespace platform::ui;

namespace {

// Lengths of the design, in twips: the size template of a button and of
// its number, and the strip below the buttons.
constexpr int BokPrzycisku = 570;
constexpr int WysokoscNumeru = 210;
constexpr int WysokoscPaska = 600;
constexpr int PozycjiWRzedzie = 16;

}  // namespace

FWidokKluczy::FWidokKluczy()
    : Picture1(new QFrame(this))
    , LOpis(new Label(Picture1))
{
    setObjectName(QStringLiteral("FWidokKluczy"));
    setMdiChild(true);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    setHeightTwips(Picture1, WysokoscPaska);
    LOpis->setObjectName(QStringLiteral("LOpis"));
    LOpis->setBold(true);
    setGeometryTwips(LOpis, 120, 150, 6000, 300);
}

void FWidokKluczy::Form_Load()
{
    setWindowTitle(QStringLiteral("KAV"));
    for (int n = 1; n <= LiczbaPozycjiKluczy; ++n) {
        auto* numer = new Label(QString::number(n), this);
        numer->setAlignment(Qt::AlignCenter);
        resizeTwips(numer, BokPrzycisku, WysokoscNumeru);
        LNumer.add(n, numer);
        auto* przycisk = new PrzyciskKlucza(this);
        resizeTwips(przycisk, BokPrzycisku, BokPrzycisku);
        Klucz.add(n, przycisk);
    }
    UlozPrzyciskiKluczy();
}

void FWidokKluczy::UlozPrzyciskiKluczy()
{
    // Element 1 of each array is the size template.
    const int wysokoscNumeru = heightTwips(&LNumer(1));
    const int w = widthTwips(&Klucz(1)) + 50;
    const int h = heightTwips(&Klucz(1)) + wysokoscNumeru + 150;
    for (int i = 0; i < LiczbaPozycjiKluczy; ++i) {
        const int n = i + 1;
        const int x = 100 + w * (i % PozycjiWRzedzie);
        const int y = 10 + h * (i / PozycjiWRzedzie);
        moveTwips(&LNumer(n), x, y);
        moveTwips(&Klucz(n), x, y + wysokoscNumeru);
    }
    const PrzyciskKlucza& ostatni = Klucz(LiczbaPozycjiKluczy);
    setTopTwips(Picture1, topTwips(&ostatni) + heightTwips(&ostatni) + 100);
    setWidthTwips(Picture1, 200 + PozycjiWRzedzie * w);
    resizeTwips(this, 800 + PozycjiWRzedzie * w, topTwips(Picture1) + heightTwips(Picture1) + 100);
}

void FWidokKluczy::UstawStanKlucza(int n, std::uint8_t c, std::int16_t t)
{
    const StanKlucza stan = RozpoznajStanKlucza(n, c, t, WersjaUrzadzenia, LiczbaStanowisk);
    LiczbaStanowisk = stan.pierwszySchowek;
    if (stan.wyglad)
        Klucz(n).pokaz(*stan.wyglad);
}

void FWidokKluczy::PokazUrzadzenie(const QString& Numer, const QString& Nazwa)
{
    LOpis->setText(Numer + QLatin1Char(' ') + Nazwa);
    show();
    PokazStanKluczy(Numer);
}

void PokazStanKluczy(const QString& /*Numer*/)
{
    // Reading the positions' rows and painting them come with the key view itself.
}
