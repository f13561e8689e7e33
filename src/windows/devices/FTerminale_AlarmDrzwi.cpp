// The two controls of an access-control panel's frame that are commands:
// the forced-open alarm label SIL, whose click acknowledges the alarm, and
// the always-open check box. link/PoleceniaUrzadzenia and link/FlagiDrzwi
// decide and store; this file wires the controls and shows the outcome.

#include "devices/FTerminale.h"

#include "core/Wiadomosc.h"
#include "link/FlagiDrzwi.h"
#include "link/PoleceniaUrzadzenia.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QCheckBox>

using platform::ui::Label;
using platform::ui::VbColor;

namespace {

constexpr int ElementAlarmu = 0;
constexpr VbColor KolorWcisniety = platform::ui::vbcolor::Black;
constexpr VbColor KolorAlarmu = platform::ui::vbcolor::Red;

}  // namespace

void FTerminale::PodepnijAlarmDrzwi()
{
    SIL.connectEach(this, &Label::clicked, [this](int i) { SIL_Click(i); });
    SIL.connectEach(this, &Label::mousePressed, [this](int i) { SIL_MouseDown(i); });
    SIL.connectEach(this, &Label::mouseReleased, [this](int i) { SIL_MouseUp(i); });
    // clicked comes once the box has changed, by the mouse or the space bar.
    connect(ZawszeOtwarte, &QCheckBox::clicked, this, &FTerminale::ZawszeOtwarte_MouseUp);
}

void FTerminale::SIL_Click(int Index)
{
    if (Index != ElementAlarmu)
        return;
    if (const std::optional<Wiadomosc> blad = PotwierdzAlarmDrzwi(biezaceUrzadzenie().Numer(), sesja().IdOperatora()))
        blad->pokaz();
}

void FTerminale::SIL_MouseDown(int Index)
{
    if (Label* alarm = SIL.find(Index))
        alarm->setBackColor(KolorWcisniety);
}

void FTerminale::SIL_MouseUp(int Index)
{
    if (Label* alarm = SIL.find(Index))
        alarm->setBackColor(KolorAlarmu);
}

void FTerminale::ZawszeOtwarte_MouseUp()
{
    if (UstawZawszeOtwarte(ZawszeOtwarte->isChecked())) {
        EdycjaParametrowUrzadzenia = true;
        return;
    }
    ZawszeOtwarte->setChecked((FlagiDrzwi(biezaceUrzadzenie().Dane().Monitor) & FlagaZawszeOtwarte) != 0);
}
