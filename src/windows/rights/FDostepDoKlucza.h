#pragma once

// The key list window: the key positions and lockers of one device with
// their names, last events and key states, opened from the device window's
// tool bar. A window of its own beside the main window, not modal, so the
// device window stays in view. A click on a position lists the persons who
// may take its key, a zone label the keys and persons of the zone; a listed
// person can lose the right to the position; the take-out statistics count
// the last days' take-outs per position, the rights export writes every
// position with its persons to a file; Ctrl and the left button delete a
// position's key row.
//
// The window keeps the device it was filled with (read when filled): every
// action works on it, even after the device window selected another.
// Its texts are the same in every language.
//
//   FDostepDoKlucza.cpp            controls, layout, the fill, the Ctrl deletion
//   FDostepDoKlucza_Osoby.cpp      the persons of a position or a zone, the removal of a right
//   FDostepDoKlucza_Statystyka.cpp the take-out statistics and the rights export

#include "reguly/KodStanowiska.h"
#include "tables/Terminale.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QDate>
#include <QString>

#include <optional>

class QListWidget;
class QProgressBar;
class QPushButton;
struct WierszPozycjiKlucza;

namespace platform::ui {
class FlexGrid;
class Label;
}  // namespace platform::ui

class FDostepDoKlucza : public platform::ui::Form {
    Q_OBJECT
public:
    FDostepDoKlucza();

    platform::ui::FlexGrid* GridKl;                       // the positions
    platform::ui::ControlArray<QPushButton> ComKlucz;     // 0 statistics, 1 rights export
    QPushButton* UsunKlucz;                               // takes the chosen person's right away
    QListWidget* ListaOsob;                               // the persons of a position or a zone
    platform::ui::Label* Label2;                          // the persons list's caption
    QProgressBar* Bar;                                    // while the statistics or the export run
    platform::ui::ControlArray<platform::ui::Label> STR;  // 0..14: zones 2..16

    // Fills the grid with the key and locker rows of device
    // `NumerUrzadzenia` (four digits), titles and shows the window. A panel
    // (TROM), a device without a row or without key rows in its ranges
    // leaves the window as it was and does not show it (false).
    bool DostepDoKlucza(const QString& NumerUrzadzenia);

    // The device of the last fill (nothing before the first).
    const std::optional<Urzadzenie>& UrzadzenieOkna() const { return urzadzenie_; }
    // The position listed last, and the person chosen in the list with the
    // slot texts of its line.
    int WybraneStanowisko = 0;
    long IdOsobyWybranej = 0;
    SlotyStanowisk SlotyOsobyWybranej;

    // The controls placed for the window's size.
    void Form_Resize();
    // A position clicked: its persons beside the grid.
    void GridKl_Click();
    // Ctrl (alone) with the left button: asks, then deletes the key row of
    // the current position and fills the window again on the same row.
    void GridKl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    // A zone label clicked: the zone's keys and persons.
    void STR_Click(int Index);
    // A person line chosen: the remove button shows.
    void ListaOsob_Click();
    // Takes the chosen person's right to the position listed last away.
    void UsunKlucz_Click();
    // 0 the take-out statistics, 1 the rights export.
    void ComKlucz_Click(int Index);

    // The take-outs of position `Stanowisko` of the window's device from
    // 00:00 of `Od` up to and including 00:00 tomorrow.
    long StatystykaPobran(int Stanowisko, const QDate& Od) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid emptied with its three columns and header, hidden.
    void WyczyscSiatke();
    // A key row appended (and coloured) to the grid.
    void DodajWierszKlucza(const WierszPozycjiKlucza& wiersz);
    // The zone labels of the window's device's defined zones.
    void PokazEtykietyStref();
    // The persons list emptied and placed beside the grid under `podpis`.
    void PrzygotujPanelOsob(const QString& podpis);
    // The persons who may take the key of `pozycja` listed under its name.
    void OsobyUprawnioneDoStanowiska(int pozycja, const QString& nazwa);
    // The keys and persons of zone code `kod`.
    void OsobyUprawnioneDoStrefy(const QString& kod);
    void StatystykaPobran();
    void EksportUprawnien();

    std::optional<Urzadzenie> urzadzenie_;
    QDate poczatekStatystyki_;
};
