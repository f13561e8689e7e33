// The persons of one device in the device window's persons grid.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

namespace {

// What the persons grid shows: the persons of one device.
constexpr int WidokOsobUrzadzenia = 10;

}  // namespace

void FTerminale::PokazOsobyUrzadzenia(const QString& numer, const QString& porzadek)
{
    WyczyscWizytowke();
    TrybWidoku = WidokOsobUrzadzenia;
    // The name comes from the row the card has just read.
    const std::optional<Urzadzenie> urzadzenie = PokazOpisUrzadzenia(numer);
    Komunikat->setText(PodajTekst(10) + numer + QStringLiteral("-") + (urzadzenie ? urzadzenie->Nazwa : QString()));

    Baza->setRecordSource(ZrodloOsobUrzadzenia(porzadek), {numer});
    OdswiezBaze();
    LabelIloscRekordow(1).setText(QString::number(Baza->recordCount()));
    DGO->show();
    OczekiwanieNaWybor = false;
}
