/*
 * Sets up the event window as an MDI child and captions it on load.
 */
#include "events/FPrzeglad.h"

#include "core/PodajTekst.h"

FPrzeglad::FPrzeglad()
{
    setObjectName(QStringLiteral("FPrzeglad"));
    setMdiChild(true);
}

void FPrzeglad::Form_Load()
{
    setWindowTitle(PodajTekst(794));
}
