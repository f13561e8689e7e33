// The person card of the device window: the person of the persons grid's
// current row (or of the chooser's click) in the card's lines and picture,
// filled at the status timer's tick.

#include "devices/FTerminale.h"

#include "core/ZdjecieOsoby.h"
#include "devices/PoleObrazu.h"
#include "tables/Osoby.h"
#include "ui/Label.h"

void FTerminale::PokazWizytowkeOsoby(long IdOsoby)
{
    if (!WizytowkaOsoby)
        return;
    // A request made while a person loads wins: the card ends on it.
    for (long id = IdOsoby; id > 0;) {
        const std::optional<DaneWizytowki> dane = ZaladujDaneOsoby(id);
        Obraz->wyczysc();
        if (!dane) {
            // No such person: no one, rather than the previous person's lines.
            WyczyscWizytowke();
        } else {
            Wizytowka(0).setText(dane->NazwiskoImie);
            Wizytowka(1).setText(dane->Nazwadzialu.isEmpty() ? QStringLiteral(" ") : dane->Nazwadzialu);
            Wizytowka(2).setText(dane->Funkcja);
            Wizytowka(3).setVisible(!dane->Aktywny);
            if (const QImage zdjecie = WczytajZdjecieOsoby(id); !zdjecie.isNull())
                Obraz->pokazZdjecie(zdjecie);
        }
        id = IdOsobyDoWizytowki != id && IdOsobyDoWizytowki > 0 ? IdOsobyDoWizytowki : 0;
    }
}
