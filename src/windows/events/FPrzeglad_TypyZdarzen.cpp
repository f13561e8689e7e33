// The event review's event type list: the codes of the ticked families, or
// of the chosen device's family, each line the code's name.
#include "events/FPrzeglad.h"

#include "core/PodajTekst.h"
#include "events/TypyZdarzen.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QListWidget>

void FPrzeglad::WypelnijListeZdarzeniami()
{
    std::array<bool, 3> rodziny{};
    for (int i = 0; i <= 2; ++i)
        rodziny[size_t(i)] = Check1(i).isChecked();
    const int maska = RodzinaZdarzen(rodziny, Opcja(1).isChecked(), TekstOpcji(1).text());
    Lista->clear();
    platform::ui::setWidthTwips(Lista, 4200);
    for (const int kod : KodyZdarzen(maska))
        DodajWierszListy(PodajTekst(kod), kod);
    PokazListe();
}
