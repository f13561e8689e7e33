/*
 * Pauses and resumes the reader program through one mailbox slot; stopZapisany_ carries the state
 * from rozpocznij() to zakoncz().
 */
#include "link/UzgodnienieKopii.h"

#include "link/Skrytki.h"
#include "state/StanCzytnika.h"

#include <utility>

namespace {

const QString Stop = QStringLiteral("STOP");
const QString KopiaOK = QStringLiteral("KOPIAOK");

}  // namespace

bool UzgodnienieKopii::rozpocznij()
{
    // A repeated start whose write fails leaves the flag up from the first one.
    if (stanCzytnika().ProgramOdczytuAktywny && ZapiszSkrytke(SkrytkaKopii, Stop))
        stopZapisany_ = true;
    return stopZapisany_;
}

bool UzgodnienieKopii::takt() const
{
    return stopZapisany_ && PasujeCZEKAM(CzytajSkrytke(SkrytkaKopii));
}

bool UzgodnienieKopii::zakoncz()
{
    // The exchange lowers the flag before either return, so a second call writes nothing.
    if (!std::exchange(stopZapisany_, false) || !stanCzytnika().ProgramOdczytuAktywny)
        return true;
    return ZapiszSkrytke(SkrytkaKopii, KopiaOK);
}
