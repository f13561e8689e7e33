#pragma once

// The schedule: a child of the main window with the timed permission
// changes (table Harmonogram), those that wait to be carried out or those
// already carried out, opened by the main window's menu inside its area. A listed row opens in the
// edit panel FrameDodaj, whose value labels Label2 0..16 hold one change;
// the operator never types into them: a click opens the chooser of that
// value (FHarmonogram_Wybor.cpp). Storing and deleting are
// FHarmonogram_Zapis.cpp.

#include "reguly/KodStanowiska.h"
#include "tables/Harmonogram.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QSize>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QTimer;
struct WierszStanowiska;

namespace platform::ui {
class FlexGrid;
class Label;
class SimpleCombo;
}  // namespace platform::ui

class FHarmonogram : public platform::ui::Form {
    Q_OBJECT
public:
    FHarmonogram();

    void Form_Load() override;

    // Centres the window across the screen, shows it on top and fills it;
    // each step that fails is passed over.
    void PokazNaSrodku();

    // Shows the waiting changes under text 366.
    void WypelnijGrid();
    // Fills the person list with the persons in use whose name begins with
    // `Poczatek` and opens it over the clicked label.
    void WypelnijListeOsobami(const QString& Poczatek);
    // The same with the devices.
    void WypelnijListeUrzadzeniami(const QString& Poczatek);
    // Opens the list of device `NumerUrzadzenia`'s positions and zones for
    // position label `Indeks` (8..15), its present code selected.
    void WyborStanowiska(const QString& NumerUrzadzenia, int Indeks);
    // Stores the panel's values, a new change or the one opened, and shows
    // them in the grid. False when the statement failed: the panel keeps its
    // values and the grid stays as it was.
    bool DodajDoGriduiBazy();
    // The panel on a new change: today, now, mode text 1, inactive, index 0.
    void WyczyscDane();
    // Deletes the change in the panel and starts the wait.
    void UsunRekord();

    // Button bar: 0 executed view, 1 waiting view, 2 delete the executed,
    // 3 a new change.
    void Command2_Click(int Index);
    // Panel: 0 accept, 1 close, 2 refresh, 3 delete.
    void Command1_Click(int Index);
    void GridHar_DblClick();
    void Timer1_Timer();

    void Label2_Click(int Index);
    void Label2_MouseMove(int Index);
    void FrameDodaj_MouseMove();
    void DTPicker_CloseUp();
    void DTPicker_DblClick();
    void DTPicker_KeyUp(int KeyCode, int Shift);
    void DTPicker_LostFocus();
    void Lista_DblClick();
    void Lista_KeyUp(int KeyCode, int Shift);
    void ListaWyboru_DblClick();
    void ListaWyboru_KeyUp(int KeyCode, int Shift);

    QWidget* Picture1;
    platform::ui::ControlArray<QPushButton> Command2;
    platform::ui::FlexGrid* GridHar;
    QLabel* Label3;
    QTimer* Timer1;
    QGroupBox* FrameDodaj;
    platform::ui::ControlArray<QPushButton> Command1;
    platform::ui::ControlArray<platform::ui::Label> Label1;
    platform::ui::ControlArray<platform::ui::Label> Label2;
    QDateTimeEdit* DTPicker;
    // The device and person list: a text field with its list open under it.
    platform::ui::SimpleCombo* Lista;
    QListWidget* ListaWyboru;

    // The key of the change in the panel, 0 for a new one.
    qint64 IdEdytowanegoRekordu = 0;
    // The view on screen, shown again after a deletion.
    WidokHarmonogramu BiezacyWidok = WidokHarmonogramu::Czekajace;
    // The list open last: "Urzadzeniami", "Osobami", "TrybDostepu", "Klucze".
    QString RodzajListy;
    // The position label (8..15) being chosen.
    int BiezacePoleStanowiska = 8;
    // The combo's text while the list is filled again.
    QString WpisanyTekst;

    // Hidden grid columns: each row's key and stored mode index.
    static constexpr int KolumnaKlucza = LiczbaKolumnHarmonogramu;
    static constexpr int KolumnaTrybu = LiczbaKolumnHarmonogramu + 1;

private:
    void ZbudujWybory();
    // The subwindow inside the main window, nullptr while it has none.
    QMdiSubWindow* Podokno() const;
    // The room (twips) the window may take: the screen, or inside the main
    // window its area less the subwindow's frame.
    QSize MiejsceNaOkno() const;
    // The window's size (twips), no higher than its room.
    void UstawRozmiarOkna(int szerokosc, int wysokosc);
    int WysokoscOkna() const;
    void UlozPasek();
    void PokazWidok(WidokHarmonogramu widok, int tekstNumeru, int dodatekSzerokosci);
    // A view as the button bar shows it.
    void PokazWidokPrzycisku(WidokHarmonogramu widok);
    void FormatujListe(int tekstNumeru, int dodatekSzerokosci);
    void UstawWysokoscGridu();
    void PokazWiersz(int wiersz, const KomorkiHarmonogramu& komorki, qint64 idRekordu, int idTrybu);
    // The grid row of change `idRekordu`, -1 when none shows it.
    int WierszZKluczem(qint64 idRekordu) const;
    KomorkiHarmonogramu KomorkiPanelu() const;
    ZmianaHarmonogramu ZmianaPanelu() const;
    SlotyStanowisk SlotyPanelu() const;
    void OtworzDTPicker(int indeks);
    void ZapiszDTPicker();
    void ZamknijDTPicker();
    void NapelnijListe(const QStringList& teksty, const QVariantList& wartosci);
    // The combo's item a choice takes: the one its text names, else the
    // first of those the typed beginning listed; nothing for an empty text.
    std::optional<int> WybranaPozycjaListy() const;
    void ZamknijListe();
    void WezUrzadzenie(int pozycja);
    void WezOsobe(int pozycja);
    void WczytajUprawnieniaOsoby();

    bool DTPickerOtwarty = false;
    bool DTPickerWData = false;
};

// --- What the editor's choices make of its values (no window) ---

// The active flag's label text: text 424 "TAK" or 425 "NIE".
QString TekstAktywnosci(bool aktywny);
// The mode index of a mode text: the first of texts 1..4 it equals.
std::optional<int> IndeksTrybu(const QString& trybLogowania);
// The items of the position list: the remove item (text 487), each row of
// `wiersze` numbered at most 192 ("nnn  -  name", a blank name as
// "    x    "), the codes 200 and 201 with texts 488 and 489, the zone
// codes 202..216.
QStringList PozycjeListyStanowisk(const std::vector<WierszStanowiska>& wiersze);
// The item of `pozycje` a slot holding `kod` opens at: the remove item for an
// empty slot, else the item whose code has the slot's value; -1 when none has.
int PozycjaKodu(const QStringList& pozycje, const QString& kod);
// The slots after code `kod` (three characters; three blanks remove) was
// chosen for slot `indeks` (0..7): a code another slot holds is not placed
// again; then the held codes close up towards ST1 and the rest become three
// blanks.
SlotyStanowisk SlotyPoWyborze(const SlotyStanowisk& sloty, int indeks, const QString& kod);
