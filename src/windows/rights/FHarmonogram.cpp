#include "rights/FHarmonogram.h"

#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "ui/Twips.h"

FHarmonogram::FHarmonogram()
{
    setObjectName(QStringLiteral("FHarmonogram"));
}

void FHarmonogram::Form_Load() {}

void FHarmonogram::PokazNaSrodku()
{
    using namespace platform::ui;
    KrokBezBledow([this] { setLeftTwips(this, (screenWidthTwips() - widthTwips(this)) / 2); });
    KrokBezBledow([this] { show(); });
    KrokBezBledow([this] { zOrderFront(); });
    KrokBezBledow([this] { WypelnijGrid(); });
}

void FHarmonogram::WypelnijGrid()
{
    setWindowTitle(PodajTekst(366));
}
