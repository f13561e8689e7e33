#include "events/FPrzeglad.h"

#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "state/Sesja.h"

#include <QPushButton>

FPrzeglad::FPrzeglad()
{
    setObjectName(QStringLiteral("FPrzeglad"));
    setMdiChild(true);
    // Placed by the window's layout; until then out of sight.
    for (int i = 0; i <= 1; ++i)
        ComPrint.add(i, new QPushButton(this)).hide();
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FPrzeglad::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

void FPrzeglad::ZastosujUprawnienia()
{
    ComPrint(1).setEnabled(ElementDozwolony(ElementUprawnien::FPrzeglad_ComPrint1));
}

void FPrzeglad::Form_Load()
{
    setWindowTitle(PodajTekst(794));
}
