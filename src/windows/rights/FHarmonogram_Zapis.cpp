// The schedule window's edit panel: its values, storing a change and
// deleting one, with the wait that follows a deletion.

#include "rights/FHarmonogram.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

using namespace platform::ui;

namespace {

constexpr int TekstBrakTrybu = 1;         // "-------------"
constexpr int TekstBrakUrzadzenia = 362;
constexpr int TekstBrakUzytkownika = 363;
constexpr int TekstUsunac = 364;
constexpr int OdstepCzekania = 200;       // the wait label below the grid, twips

}  // namespace

void FHarmonogram::WyczyscDane()
{
    // Key 0 makes the next accept insert a row instead of changing the one opened before.
    IdEdytowanegoRekordu = 0;
    for (int i = 0; i < LiczbaKolumnHarmonogramu; ++i)
        Label2(i).clear();
    // The clock is read once, so that the date and time belong together even at midnight.
    const QDateTime teraz = platform::time::now();
    Label2(0).setText(teraz.toString(QStringLiteral("yyyy-MM-dd")));
    Label2(1).setText(teraz.toString(QStringLiteral("hh:mm")));
    Label2(6).setText(PodajTekst(TekstBrakTrybu));
    Label2(7).setText(TekstAktywnosci(false));
    // Mode text and mode index are kept in separate labels and must agree: text 1 goes with index
    // 0.
    Label2(16).setText(QStringLiteral("0"));
}

void FHarmonogram::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        // Both numbers must be above zero; an empty label counts as missing, and the first one
        // missing is reported. The panel is cleared only after a successful store.
        if (WartoscLiczbowa(Label2(2).text()) <= 0)
            dialogs().messageBox(PodajTekst(TekstBrakUrzadzenia), MsgButtons::OK, MsgIcon::Critical);
        else if (WartoscLiczbowa(Label2(4).text()) <= 0)
            dialogs().messageBox(PodajTekst(TekstBrakUzytkownika), MsgButtons::OK, MsgIcon::Critical);
        else if (DodajDoGriduiBazy())
            WyczyscDane();
        break;
    case 1:
        FrameDodaj->hide();
        break;
    case 2:
        // Filling the grid drops nothing from the labels: the panel is only hidden, and its values
        // are not stored.
        WypelnijGrid();
        FrameDodaj->hide();
        break;
    case 3:
        if (dialogs().messageBox(PodajTekst(TekstUsunac), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
            UsunRekord();
            FrameDodaj->hide();
        }
        break;
    default:
        break;
    }
}

// Slot 0 is label 8 and slot 7 is label 15. The texts are taken as they stand, in whatever form an
// empty slot has.
SlotyStanowisk FHarmonogram::SlotyPanelu() const
{
    SlotyStanowisk sloty;
    for (int i = 0; i < LiczbaSlotow; ++i)
        sloty[size_t(i)] = Label2(8 + i).text();
    return sloty;
}

KomorkiHarmonogramu FHarmonogram::KomorkiPanelu() const
{
    KomorkiHarmonogramu komorki;
    for (int i = 0; i < LiczbaKolumnHarmonogramu; ++i)
        komorki[size_t(i)] = Label2(i).text();
    // The grid shows a mark in this column where the panel shows a word.
    komorki[7] = Label2(7).text() == TekstAktywnosci(true) ? ZnakAktywnosci : BrakAktywnosci;
    return komorki;
}

ZmianaHarmonogramu FHarmonogram::ZmianaPanelu() const
{
    ZmianaHarmonogramu z;
    // The formats must match what WyczyscDane and ZapiszDTPicker write, or fromString gives an
    // invalid date or time.
    z.DataWykonania = QDateTime(QDate::fromString(Label2(0).text(), QStringLiteral("yyyy-MM-dd")),
                                QTime::fromString(Label2(1).text(), QStringLiteral("hh:mm")));
    z.NrKAV = Label2(2).text();
    z.NazwaKAV = Label2(3).text();
    z.IDosoby = qint64(CalkowitaZTekstu(Label2(4).text()));
    z.Nazwisko = Label2(5).text();
    z.TrybLogowania = Label2(6).text();
    z.Aktywny = Label2(7).text() != TekstAktywnosci(false);
    z.ST = SlotyPanelu();
    z.IDtrybu = int(CalkowitaZTekstu(Label2(16).text()));
    return z;
}

// A row without a key reads as 0, so only keys above 0 may be looked up; both callers check that
// first.
int FHarmonogram::WierszZKluczem(qint64 idRekordu) const
{
    for (int r = GridHar->fixedRows(); r < GridHar->rows(); ++r)
        if (GridHar->textMatrix(r, KolumnaKlucza).toLongLong() == idRekordu)
            return r;
    return -1;
}

// The statement runs before the grid is touched, so the grid shows only what was stored.
bool FHarmonogram::DodajDoGriduiBazy()
{
    const ZmianaHarmonogramu zmiana = ZmianaPanelu();
    if (IdEdytowanegoRekordu > 0) {
        // The opened row waits again; the panel stays open for the next change.
        if (!ZmienZmianeHarmonogramu(IdEdytowanegoRekordu, zmiana))
            return false;
        // The view may have been changed since the row was opened; then no row is found and only
        // the table changes.
        if (const int wiersz = WierszZKluczem(IdEdytowanegoRekordu); wiersz >= 0)
            PokazWiersz(wiersz, KomorkiPanelu(), IdEdytowanegoRekordu, zmiana.IDtrybu);
        return true;
    }
    const std::optional<qint64> klucz = WstawZmianeHarmonogramu(zmiana);
    if (!klucz)
        return false;
    // The last row is kept free for the next new change. With 5 rows the change goes into row 4
    // and the grid grows to 6, which leaves row 5 free.
    PokazWiersz(GridHar->rows() - 1, KomorkiPanelu(), *klucz, zmiana.IDtrybu);
    GridHar->setRows(GridHar->rows() + 1);
    UstawWysokoscGridu();
    FrameDodaj->hide();
    return true;
}

// Nothing to delete for a new change, whose key is 0.
void FHarmonogram::UsunRekord()
{
    if (IdEdytowanegoRekordu < 1)
        return;
    // A delete that failed (shown) leaves the row listed and starts no wait.
    if (!UsunZmianeHarmonogramu(IdEdytowanegoRekordu))
        return;
    // Must come before WyczyscDane, which sets the key used for this search to 0. The row is only
    // blanked here; the refill in Timer1_Timer takes it off the grid.
    if (const int wiersz = WierszZKluczem(IdEdytowanegoRekordu); wiersz >= 0)
        for (int k = 0; k < GridHar->cols(); ++k)
            GridHar->setTextMatrix(wiersz, k, QString());
    WyczyscDane();

    // No row can be opened until Timer1_Timer has filled the grid again and enabled it.
    GridHar->setEnabled(false);
    Label3->adjustSize();
    // Centred under the grid: a window 9000 wide and a label 3000 wide give a left edge of 3000.
    // The label takes its size first, because its width is used here.
    moveTwips(Label3, (widthTwips(this) - widthTwips(Label3)) / 2,
              topTwips(GridHar) + heightTwips(GridHar) + OdstepCzekania);
    Label3->show();
    Label3->raise();
    Timer1->start();
    // Lets the wait label be painted before the handler returns.
    QCoreApplication::processEvents();
}

void FHarmonogram::Timer1_Timer()
{
    // The row is gone by the time the wait starts: the first tick shows the
    // view the operator was on without it and ends the wait.
    if (BiezacyWidok == WidokHarmonogramu::Wykonane)
        PokazWidokPrzycisku(WidokHarmonogramu::Wykonane);
    else
        WypelnijGrid();
    // Stopped here, so each deletion gets a single refill.
    Timer1->stop();
    Label3->hide();
    GridHar->setEnabled(true);
}
