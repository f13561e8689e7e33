// The persons window: person slots and IDs - new persons and their removal.
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "db/Recordset.h"
#include "link/ZmianyOsoby.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"

#include <QCoreApplication>

namespace {

constexpr int TekstBrakOsoby = 45;        // "Nie została wybrana żadna osoba."
constexpr int TekstWpiszId = 288;         // "Wpisz numer ID osoby."
constexpr int TekstGranicaId = 289;       // "Numer ID musi być mniejszy niż 32000."
constexpr int TekstWpiszNazwisko = 290;   // "Wpisz nazwisko nowej osoby."
constexpr int TekstUsunOsobe = 333;       // "Czy chcesz usunąć osobę?"
constexpr int TekstMiejsceZajete = 334;   // "Osoba nie została zapisana: ..." and the ID
constexpr int DlugoscNazwiska = 40;
constexpr int KolumnaNazwiska = 1;

// The ID typed for a new person, when it is a whole number of the range.
std::optional<int> WpisaneId(const QString& wpis)
{
    const double id = CalkowitaZTekstu(wpis);
    if (id < PierwszeId || id > OstatnieWpisaneId)
        return std::nullopt;
    return int(id);
}

}  // namespace

void FOsoby::DodajNowaOsobe()
{
    DataGridOsob->hide();
    ChronBaze([this] {
        PokazListeOsob(ListaWszystkichOsob());
        QCoreApplication::processEvents();
        const std::optional<MiejsceOsoby> miejsce =
            WolneMiejsceOsoby(DatOsoby->connection(), DatOsoby->recordset(), PierwszeId, OstatnieWolneId);
        if (miejsce && miejsce->dodane) {
            PokazOsobe(miejsce->id);
        } else {
            // The rows were read again: the grids take them, then the free
            // slot is made current (the grid's own row would be otherwise).
            DatOsoby->rowsChanged();
            if (miejsce)
                DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(miejsce->id), 1);
            DatOsoby->repositioned();
        }
        if (miejsce)
            MiejsceOferowane = miejsce->id;
    });
    DataGridOsob->show();
}

void FOsoby::DodajID1000()
{
    DataGridOsob->hide();
    ChronBaze([this] {
        const std::optional<long> miejsce = PrzygotujMiejsceOd1000();
        PokazListeOsob(ListaOsobOd1000());
        // The slot found, also when another computer has taken it since (its
        // name then can't be saved over that person).
        if (miejsce && DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(*miejsce), 1)) {
            DatOsoby->repositioned();
            MiejsceOferowane = *miejsce;
        } else {
            DatOsoby->moveToPosition(1);  // every ID of the range in use
        }
    });
    DataGridOsob->show();
}

void FOsoby::DodajOsobezID(int Id, const QString& Nazwisko)
{
    if (Id < PierwszeId || Id > OstatnieWpisaneId)
        return;
    DataGridOsob->hide();
    ChronBaze([&] {
        PokazListeOsob(ListaKazdejOsoby());
        ZajmijMiejsceOsoby(DatOsoby->connection(), DatOsoby->recordset(), Id, Nazwisko);
        PokazListeOsob(ListaOsobWUzyciu());
        PokazOsobe(Id);
    });
    DataGridOsob->show();
}

bool FOsoby::ZajmowaneMiejsce() const
{
    const platform::db::Recordset& osoba = DatOsoby->recordset();
    return !osoba.value(QStringLiteral("Nowy")).toBool()
        || osoba.value(QStringLiteral("IdOsoby")).toLongLong() == MiejsceOferowane;
}

bool FOsoby::ZapiszZajecieMiejsca()
{
    using namespace platform::ui;
    platform::db::Recordset& osoba = DatOsoby->recordset();
    const long id = long(osoba.value(QStringLiteral("IdOsoby")).toLongLong());
    MiejsceOferowane = 0;
    if (ZajmijWolneMiejsce(DatOsoby->connection(), osoba)) {
        DataGridOsob->viewport()->update();
        return true;
    }
    dialogs().messageBox(PodajTekst(TekstMiejsceZajete) + QString::number(id), MsgButtons::OK, MsgIcon::Exclamation);
    DatOsoby->refresh();
    osoba.find(QStringLiteral("IdOsoby"), qlonglong(id), 1);
    DatOsoby->repositioned();
    return false;
}

void FOsoby::DodajOsobePoID()
{
    using platform::ui::dialogs;
    const QString id = dialogs().inputBox(PodajTekst(TekstWpiszId) + u'\r' + PodajTekst(TekstGranicaId));
    // The name is asked whatever the ID was.
    const QString nazwisko = dialogs().inputBox(PodajTekst(TekstWpiszNazwisko)).left(DlugoscNazwiska);
    if (const std::optional<int> wpisane = WpisaneId(id))
        DodajOsobezID(*wpisane, nazwisko);
}

void FOsoby::UsunOsobe()
{
    using namespace platform::ui;
    const std::optional<WybranaOsoba> osoba = OdczytajWybranaOsobe();
    if (!osoba)
        return;
    const QString pytanie = PodajTekst(TekstUsunOsobe) + u'\r' + osoba->id + QStringLiteral(". ") + osoba->nazwisko;
    if (dialogs().messageBox(pytanie, MsgButtons::OKCancel, MsgIcon::Critical) != MsgResult::OK)
        return;
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Usunieta;
    PokazZmianyOsoby(WprowadzZmianyOsoby(osoba->id.toLong(), false, osoba->nazwisko, QString()));
}

std::optional<FOsoby::WybranaOsoba> FOsoby::OdczytajWybranaOsobe()
{
    using namespace platform::ui;
    const int wiersz = DataGridOsob->currentRow();
    if (wiersz < 0) {
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    // The row's record, whose values a row of the list not read yet (another
    // computer's lock) or gone since does not have: it throws why, and no
    // action goes on with a person without an ID.
    const platform::db::Recordset& osoba = DatOsoby->recordset();
    WybranaOsoba wybrana{osoba.value(QStringLiteral("IdOsoby")).toString(),
                         osoba.value(QStringLiteral("NazwiskoImie")).toString()};
    // The name's cell becomes current, as the grid is read.
    DataGridOsob->setCurrentCell(wiersz, KolumnaNazwiska);
    DataGridOsob->setEnabled(false);
    return wybrana;
}

void FOsoby::PokazOsobe(long id)
{
    DatOsoby->refresh();
    Czekaj(0.1);
    DatOsoby->refresh();
    DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1);
    DatOsoby->repositioned();
    QCoreApplication::processEvents();
}
