#pragma once

// The device configuration window: a child of the main window with the
// parameters, the key-position names and the zones of the current device.
//
// Left, the frame FrameKAV: one row per parameter (caption Label5, value
// Label6, edited in place by TxtKav or toggled), the zone panel Picture1 with
// a label per zone (LStrefy, index z-1 for zone z), the buttons and the
// message line LKom. Right, the grid GridKl of the 192 positions, six pairs
// of a number column and a name column, 32 rows each: the names view (names
// edited in place by TXT) or a zone view (number cells green for members).
// Every activation reloads the device record; every commit is stored at once.
// One file per concern: FNazwyKluczy_Parametry.cpp (values, toggles),
// FNazwyKluczy_Strefy.cpp (zone views, saving, blinking, leaving),
// FNazwyKluczy_Nazwy.cpp (grid layout, fill, name editor).

#include "core/KodStrefy.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace platform::ui {
class FlexGrid;
class Label;
class LabelMenu;
}

class FNazwyKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FNazwyKluczy();

    // --- Controls ---
    QGroupBox* FrameKAV;
    platform::ui::ControlArray<platform::ui::Label> Label5;  // captions 0..9, 11, 12
    platform::ui::ControlArray<platform::ui::Label> Label6;  // values 0..12, 14, 15
    platform::ui::ControlArray<platform::ui::Label> Label7;  // the dots 0..2 between the IP octets
    QLineEdit* TxtKav;                                       // the value editor
    platform::ui::ControlArray<QPushButton> Command1;         // 0 accept, 1 close, 2 send
    platform::ui::Label* LKom;                               // the message line
    QFrame* Picture1;                                        // the zone panel
    platform::ui::Label* Label2;                             // its heading
    platform::ui::ControlArray<platform::ui::Label> LStrefy;  // 0..16, zone z at z-1
    platform::ui::FlexGrid* GridKl;
    QLineEdit* TXT;                                          // the name editor
    QFrame* FrameDodajUsun;                                  // the selection popup
    platform::ui::ControlArray<platform::ui::Label> WyborAkcji;  // 0 select, 1 cancel, 2 deselect
    QTimer* TimerZmiany;                                     // the blinking of changed zones
    platform::ui::Label* Label1;                             // "please wait"

    // --- State of the window ---
    // The zone shown: 0 the position names, 1..16, 17 Monitor. Only an
    // activation or the accept button set it back to 0.
    int BiezacaStrefa = 0;
    int EdytowanyParametr = 0;
    // The key and locker counts read at activation: the zone views' positions.
    int IloscKluczy = 0;
    int IloscSchowkow = 0;
    // Positions before the first locker: the keys' whole blocks of 16
    // (set by the grid fill).
    int PoczatekSchowkow = 0;
    bool NazwaZmieniona = false;
    int EdytowaneStanowisko = 0;
    // The marks of the zone shown; bit p-1 is position p.
    MapaStrefy ZnacznikiStanowisk;
    bool Migaj = false;

    void Form_Load() override;
    void Form_Activate() override;
    // The window is left: the zone shown saved, the changed zones queued, the
    // window hidden.
    void Form_Deactivate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // Every caption in the current language (each activation).
    void OpisFormyNazwy();
    // The buttons: 0 accept, 1 close, 2 send.
    void Command1_Click(int Index);
    void LKom_Click();
    // A send's status text in the message line.
    void PokazKomunikat(const QString& tekst);

    // --- Parameters (FNazwyKluczy_Parametry.cpp) ---
    // A click on value label Index: opens the editor on it, or toggles it.
    void Label6_Click(int Index);
    // A key released in the value editor (13 Enter commits, 27 Esc closes).
    void TxtKav_KeyUp(int KeyCode, int Shift);

    // --- Zones (FNazwyKluczy_Strefy.cpp) ---
    // Shows zone `NumerStrefy` (1..16, 17 Monitor) from `Strefa` under the
    // heading `Opis` and makes it the zone shown; 0 returns to the names view
    // and keeps the zone shown (the texts are not used).
    void PokazKlucze(const QString& Opis, const QString& Strefa, int NumerStrefy);
    // Saves the zone shown when its definition is not saved yet.
    void ZapiszStrefyKluczy();
    void LStrefy_Click(int Index);
    void GridKl_DblClick();
    // X and Y in twips, relative to the grid.
    void GridKl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);
    void WyborAkcji_Click(int Index);
    void WyborAkcji_MouseMove(int Index);
    void TimerZmiany_Timer();
    // The zone's name: texts 24..31 for 1..8, 931..938 for 9..16, "Monitorowane".
    static QString NazwaStrefy(int NumerStrefy);
    // Whether position p belongs to the device (a key or a locker).
    bool StanowiskoUrzadzenia(int p) const;

    // --- Names (FNazwyKluczy_Nazwy.cpp) ---
    void WygladGridu();
    // Fills the grid with the positions and stored names of device `Numer`.
    void DaneKluczyWGridzie(const QString& Numer, int Kluczy, int Schowkow);
    int PoleGridu(int Wiersz, int Kolumna) const;
    // Opens the name editor on the current cell when it is a position's name.
    void GridKl_Click();
    // Stores the edited name when it changed.
    void Zapisz();
    void TXT_Change();
    // A key pressed in the name editor; true when it was taken (Enter, Esc,
    // the arrows), so it is not typed.
    bool TXT_KeyDown(int KeyCode, int Shift);
    void TXT_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ZbudujParametry();
    void ZbudujStrefy();
    void ZbudujGrid();
    // Value labels 7..11 and captions 8, 9 for a device on LAN or not.
    void UstawWierszeAdresu(bool lan);
    // The activation's load of the device row.
    void WczytajParametry();
    // The close button beside the send button, or above the zone panel.
    void UlozDlaPanelu(bool panelTROM);
    // The buttons side by side, each wide enough for its caption.
    void UlozPrzyciski();
    // The window's size in twips, its subwindow's too inside the main window.
    void UstawRozmiarOkna(int szerokosc, int wysokosc);
    // Commits the editor's text to value label `pole`.
    void ZatwierdzParametr(int pole, const QString& tekst);
    void PrzelaczParametr(int pole);
    // The window's send button.
    void WyslijKonfiguracje();
    // Leaving the window: the zone shown saved, the changed zones queued.
    void OpuscOkno();
    // Paints number cell of position p as a member or not.
    void ZaznaczStanowisko(int p, bool czlonek);
    // Both ends of the cell of position p.
    static int WierszPozycji(int p);
    static int KolumnaPozycji(int p);
    // The position of the number cell (Wiersz, Kolumna), 0 for a header.
    static int PozycjaKomorki(int Wiersz, int Kolumna);
    // Moves the name editor to the name cell (Wiersz, Kolumna) when that is a
    // position of the device.
    void PrzejdzDoNazwy(int Wiersz, int Kolumna);
    platform::ui::LabelMenu* MenuWyboru_ = nullptr;
    QString StaraNazwa_;
    // Closing the window handed the zones over already: the deactivation that
    // follows doesn't hand them over again.
    bool Zamknieto_ = false;
};
