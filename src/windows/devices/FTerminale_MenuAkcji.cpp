// The person action menu of the device window (WyborAkcji in
// FrameDodajUsun, opened by a right click in the persons grid or the tool
// button): adding a person, deleting the selected rows, showing a person's
// devices or the device's persons, who may take a key.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "reguly/ZmianyWiersza.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"

#include <QComboBox>
#include <QFrame>

using namespace platform::ui;

namespace {

enum Akcja {
    DodajOsobe = 0,
    UsunZaznaczone = 1,
    PokazOsobe = 2,
    Anuluj = 3,
    OsobyUrzadzenia = 4,
    DostepDoStanowiska = 5,
};

constexpr int TekstWyszukajRekord = 990;   // "Proszę wyszukać ten rekord w następnym widoku."
constexpr int TekstBladUsuniecia = 991;    // "Błąd usunięcia."
constexpr int TekstNajpierwTryb0 = 992;    // "1. Proszę zmienić tryb dostępu na ---------------."
constexpr int TekstWyslij = 993;           // "2. Wysłać dane do urządzenia."
constexpr int TekstPotemUsun = 994;        // "3. Po potwierdzeniu, zaznaczyć i usunąć."

}  // namespace

void FTerminale::WyborAkcji_Click(int Index)
{
    TrybOsobyWSystemie = false;
    FrameDodajUsun->hide();
    WyczyscWizytowke();
    const QString numer = biezaceUrzadzenie().Numer();
    switch (Index) {
    case DodajOsobe:
        PokazOsobyUrzadzenia(numer, WidokOsob::Porzadek::Nazwisko);
        UstawKolorListy(vbcolor::White);
        SzukajOsobPoNazwisku(true, QString());
        TrybDodawania = true;
        break;
    case UsunZaznaczone:
        UsunZaznaczoneWiersze();
        break;
    case PokazOsobe:
        TrybDodawania = false;
        UstawKolorListy(vbcolor::White);
        TrybOsobyWSystemie = true;
        SzukajOsobPoNazwisku(false, QString());
        break;
    case Anuluj:
        PokazOpisUrzadzenia(numer);
        break;
    case OsobyUrzadzenia:
        PokazOsobyUrzadzenia(numer, WidokOsob::Porzadek::Nazwisko);
        break;
    case DostepDoStanowiska:
        WybierzStanowiskoKlucza();
        break;
    default:
        break;
    }
}

// Rows without an access mode (or a person), and rows the device doesn't
// hold, leave the database; a row with a mode must first be sent with mode 0.
// Nothing is journaled and nothing is announced to the reader program.
void FTerminale::UsunZaznaczoneWiersze()
{
    platform::db::Recordset& rs = Baza->recordset();
    for (const qlonglong zakladka : DGO->selBookmarks()) {
        if (zakladka <= 0 || !rs.isOpen() || !rs.moveToBookmark(zakladka)) {
            DGO->show();
            return;
        }
        const UsuniecieWiersza decyzja = DecyzjaUsuniecia(
            rs.value(QStringLiteral("IdTrybu")).toInt(), rs.value(QStringLiteral("Wyslany")).toBool(),
            long(rs.value(QStringLiteral("IdOsoby")).toLongLong()), rs.value(QStringLiteral("DataUtworzenia")).toString());
        if (decyzja == UsuniecieWiersza::Usun) {
            try {
                rs.deleteRecord();
                Baza->rowsChanged();
            } catch (const platform::db::DbError& blad) {
                dialogs().messageBox(blad.description() + u'\n' + PodajTekst(TekstWyszukajRekord), MsgButtons::OK,
                                     MsgIcon::None, PodajTekst(TekstBladUsuniecia));
            }
        } else if (decyzja == UsuniecieWiersza::Ostrzez) {
            dialogs().messageBox(PodajTekst(TekstNajpierwTryb0) + u'\n' + PodajTekst(TekstWyslij) + u'\n' +
                                     PodajTekst(TekstPotemUsun),
                                 MsgButtons::OK, MsgIcon::None);
        }
    }
    OdswiezBaze();
    const QString numer = biezaceUrzadzenie().Numer();
    PokazOpisUrzadzenia(numer);
    PokazOsobyUrzadzenia(numer, WidokOsob::Porzadek::Nazwisko);
}
