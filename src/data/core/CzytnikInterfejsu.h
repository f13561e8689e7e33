#pragma once

// The interface card reader (RS-485 through KWR-LINK) on a serial port: the
// port opened within 6 seconds, one exchange (addressing, then a command
// frame or a poll), the read cycle that waits for a card field, and the
// closing command. Every wait is a Czekaj; what the card pop-up shows goes
// through the callbacks the caller gives.

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace platform::serial {
class SerialPort;
}

// A serial error during an exchange (a port that went away): the reading
// ends through its closing steps with this description.
class BladPortuCzytnika : public std::runtime_error {
public:
    explicit BladPortuCzytnika(const QString& opis);
    QString opis() const { return QString::fromStdString(what()); }
};

class CzytnikInterfejsu {
public:
    // What the card pop-up shows while the reader works, and the operator's
    // stop request, looked at between polls.
    struct Widok {
        std::function<void(bool)> wskaznik;               // the indicator lit or put out
        std::function<void(const QString&)> komunikat;    // the message label
        std::function<bool()> przerwano;                  // the stop request
    };

    CzytnikInterfejsu(platform::serial::SerialPort& port, Widok widok);

    // Opens COM `numer` (input length 0, receive buffer emptied, no
    // handshaking). While it is not open the label says text 478 with the
    // port; after 6 seconds text 417 " COM " and the port in a critical box.
    // False when it could not be opened (the caller sets its port to 0).
    bool OtworzPort(int numer, const QString& predkosc);

    // One exchange; returns the reply. With a command: the addressing, then
    // the frame, the reply to the frame returned. With an empty command (a
    // poll): the reply to the addressing and whatever follows within a
    // second, acknowledged as soon as it holds a block's marker. Throws
    // BladPortuCzytnika when the port can't be written.
    QString Wyslij(const QString& adres, const QString& komenda);

    // Polls until a reply carries a card field, and returns the field.
    // Nothing on the stop request, or after ten empty replies ("Brak
    // czytnika." on the label). Throws BladPortuCzytnika.
    std::optional<QString> CyklOdczytu();

    // The closing command (ESC "[=99q", ESC "[=1q", ESC "[=2q" in one frame)
    // when the port is open, then the port closed. A serial error here is
    // passed over: the reader is being let go of.
    void Zakoncz();

private:
    platform::serial::SerialPort& port_;
    Widok widok_;
    void Zapisz(const QString& bajty);
    QString Odebrane();
};
