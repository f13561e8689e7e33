/*
 * Lists one device's persons in the device window: the window is reset and labelled, its data
 * control gets the query and is refreshed, and then the count and grid are shown.
 */
#include "rights/PokazOsobyUrzadzenia.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "devices/FTerminale.h"
#include "db/DbError.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

namespace {

// What the persons grid shows: the persons of one device.
constexpr int WidokOsobUrzadzenia = 10;

QString NazwaUrzadzenia(const QString& numer)
{
    // A name that can't be read comes back empty, so the persons are still listed.
    try {
        return BazaTerminale()
            .scalar(QStringLiteral("SELECT Nazwa FROM Terminale WHERE numer = ?"), {numer})
            .toString();
    } catch (const platform::db::DbError&) {
        return {};
    }
}

}  // namespace

void PokazOsobyUrzadzenia(const QString& numer, const QString& porzadek)
{
    FTerminale& okno = platform::ui::form<FTerminale>();
    okno.WyczyscWizytowke();
    okno.TrybWidoku = WidokOsobUrzadzenia;
    okno.Komunikat->setText(PodajTekst(10) + numer + QStringLiteral("-") + NazwaUrzadzenia(numer));
    okno.PokazOpisUrzadzenia(numer);

    // The number is bound, but `porzadek` becomes part of the statement, so it must be a whole
    // ORDER BY clause or empty.
    okno.Baza->setRecordSource(
        QStringLiteral("SELECT * FROM OsobywTerminalu WHERE IdTerm = ? and FL2 = FALSE ") + porzadek, {numer});
    okno.OdswiezBaze();
    okno.LabelIloscRekordow(1).setText(QString::number(okno.Baza->recordCount()));
    okno.DGO->show();
    okno.OczekiwanieNaWybor = false;
}
