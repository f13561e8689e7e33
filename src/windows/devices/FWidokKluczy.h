#pragma once

// The live key view: a child of the main window that shows the state of every
// key position and locker of one key depository, as the reader program
// reports it in klucze. Opened by the main window's menu for the current
// device; its picker shows another depository without changing the current
// device.
//
// One button per position (Klucz, 1..192) with its number above it
// (LNumer), in 12 rows of 16; the strip Picture1 below them holds the bar
// FramePasek: the device shown, its connection state and lamp, the five
// alarm indicators and the buttons (close, pick another depository, print
// the key states). The buttons are painted position by position in a pass
// over the device (UstawStanKlucza), from what link/StanKlucza decodes; what
// a pass shows is read by link/StanKluczyUrzadzenia. TimerPobieranie
// refreshes the view every 10 s and announces the command requests of the
// positions clicked since its last tick.

#include "link/StanKluczyUrzadzenia.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

#include <cstdint>
#include <optional>

class PrzyciskKlucza;
class QFrame;
class QListWidget;
class QTimer;
class QToolButton;

namespace platform::ui {
class Label;
}

class FWidokKluczy : public platform::ui::Form {
    Q_OBJECT
public:
    FWidokKluczy();

    platform::ui::ControlArray<PrzyciskKlucza> Klucz;         // 1..192, element n is position n
    platform::ui::ControlArray<platform::ui::Label> LNumer;   // 1..192, the number above button n
    QFrame* Picture1;                                         // the strip below the buttons
    QFrame* FramePasek;                                       // the bar in the strip
    platform::ui::Label* LOpis;        // number and name of the device shown
    platform::ui::Label* LKomunikat;   // the device's connection state (row 208)
    platform::ui::Label* ShapeOdczyt;  // connection lamp: red while not connected, else green
    // Alarm indicators 0..4, one per bit of row 202: red on, green off, grey unknown.
    platform::ui::ControlArray<platform::ui::Label> StanKAV;
    // 0 close the view, 3 pick another depository, 5 print the key states.
    platform::ui::ControlArray<QToolButton> Command;
    QListWidget* Lista;                // the picker of depositories, hidden until opened
    QTimer* TimerPobieranie;           // refresh: 1 s after the window was made, then every 10 s

    // What a pass over the device paints by: the first position painted as a
    // locker (set before each pass, PierwszySchowek of the key count; the
    // state codes of version "A0" move it during the pass) and the version
    // code of the device shown.
    int LiczbaStanowisk = 1;
    QString WersjaUrzadzenia;

    // The device the view shows (set only by PokazStanKluczy).
    QString NumerUrzadzeniaWidoku;
    // The position of the last command request, and the one not yet
    // announced to the reader program (0: none pending).
    int PozycjaPolecenia = 0;
    int PolecenieDoWyslania = 0;

    // Creates the buttons and labels 1..192, lays them out and places the
    // window (UlozOkno).
    void Form_Load() override;
    // Places the window again (UlozOkno), empties and hides the picker.
    void Form_Activate() override;
    // The view hides when another window becomes active.
    void Form_Deactivate() override;

    // The window in the normal state, 100 twips from the top of its screen
    // (the main window's area) and centred across it: at the left edge when
    // it is wider than the area.
    void UlozOkno();

    // Places the buttons in 12 rows of 16 (position 1 at the top left), the
    // strip below them, and fits the window's width to the rows.
    void UlozPrzyciskiKluczy();

    // Paints the button of position `n` from its state code `c` (NrKlucza as
    // a number, 0 when none) and event code `t` (TypZD, 100 added while the
    // operator marks it). Positions are painted in ascending order within a
    // pass; a position above 192 changes nothing.
    void UstawStanKlucza(int n, std::uint8_t c, std::int16_t t);

    // Shows the window on device `Numer` named `Nazwa` and the state of its
    // key positions.
    void PokazUrzadzenie(const QString& Numer, const QString& Nazwa);

    // Shows the state of device `Numer`: its connection, its alarms, and
    // the buttons of its key and locker positions (the others hidden). With
    // `drukuj` the key states are printed too, on the printer the last
    // printer dialog chose.
    void PokazStanKluczy(const QString& Numer, bool drukuj = false);

    // --- Event handlers ---
    void Command_Click(int Index);
    // The pointer over a position: its tooltip from the position's row, read now.
    void Klucz_MouseMove(int Index);
    // Shift with the left button marks the position or takes the mark off;
    // any other click asks the device for a command on the position.
    void Klucz_MouseUp(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void Lista_DblClick();
    void Lista_KeyDown(int KeyCode);
    void TimerPobieranie_Timer();

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void UlozPasek();
    void PokazAlarmy(const std::optional<AlarmyUrzadzenia>& alarmy);
};

// Shows the state of the key positions of device `Numer` (four digits) in the
// key view (loaded first when it was not yet).
void PokazStanKluczy(const QString& Numer);
