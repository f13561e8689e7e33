#pragma once

// The USB/serial card reader LYR-TOK: its window keeps the port in
// LYR-TOK.cfg, reads the raw code a presented card sends, shows the card
// number and copies it to the clipboard for the operator. A card reading
// takes each number from the window itself, once, and only one read after
// the reading started (PobierzNumer); the clipboard is the operator's.

#include "serial/SerialPort.h"
#include "ui/Form.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QPushButton;
class QSpinBox;
class QTimer;

namespace platform::ui {
class Label;
}

class KartaUnique : public platform::ui::Form {
    Q_OBJECT
public:
    KartaUnique();
    ~KartaUnique() override;

    platform::ui::Label* Text1;    // the instruction or the last card number
    platform::ui::Label* Label2;   // "COM"
    platform::ui::Label* NrPortu;  // the port shown
    QSpinBox* UpDown;              // the port selector, 1..255
    QPushButton* Odczyt;           // start reading
    QPushButton* Command1;         // "Koniec"
    QTimer* TimerOdczyt;           // every second while reading
    platform::serial::SerialPort Comm;

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    // The operator changed the port: a running reading stops, so the port
    // shown is the port read.
    void UpDown_Change();
    // Opens the port shown and starts the timer.
    void Odczyt_Click();
    void TimerOdczyt_Timer();
    void Command1_Click();

    int Port() const;

    // The number read last when it was read at `od` or later and not taken
    // yet; it is then taken.
    std::optional<QString> PobierzNumer(const QDateTime& od);

private:
    void ZatrzymajOdczyt();
    struct OdczytanyNumer {
        QString numer;
        QDateTime czas;
        bool pobrany = false;
    };
    std::optional<OdczytanyNumer> Ostatni;
    // The first five bytes of the last code read.
    QByteArray SurowyKod;
    bool Ladowanie = false;
};

// False, after text 926 "Czytnik USB jest używany przez inną kopię
// programu.", when another copy of the program on this computer holds the
// USB reader; the window is then not loaded.
bool CzytnikUSBDostepny();
