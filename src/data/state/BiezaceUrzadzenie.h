#pragma once

// The current device: the device selected in the device window's list (or
// just added), with its row of Terminale as read when it was selected. The
// journal, the key view and the device commands work on it.

#include "tables/Terminale.h"

#include <QObject>
#include <QString>

#include <cstdint>

class BiezaceUrzadzenie : public QObject {
    Q_OBJECT
public:
    // Four-digit text; empty until the first selection.
    const QString& Numer() const { return numer_; }
    // The device's values as loaded with it. A device whose row can't be
    // read keeps the previous device's values under its own number.
    const Urzadzenie& Dane() const { return dane_; }

    // Convenience readings of the values.
    const QString& Nazwa() const { return dane_.Nazwa; }
    const QString& NazwaTypu() const { return dane_.Typ; }
    std::uint8_t Typ() const { return std::uint8_t(dane_.Idtypu); }
    const QString& Wersja() const { return dane_.WersjaDEP; }
    // The zone strings of the device (StrefyHex): zone 1..16, 17 Monitor, as
    // loaded with the device and replaced by every zone the configuration
    // window saves; a zone is sent as it was last saved. Empty for another
    // number.
    QString StrefaHex(int numerStrefy) const;
    void ZapamietajStrefe(int numerStrefy, const QString& kod);

    // The COM port of a device not on LAN (0 when none fits a byte).
    std::uint8_t NumerPortuCom() const { return numerPortuCom_; }

    // Selects device `numer` with the values read from its row; without
    // values the number alone changes.
    void wybierz(const QString& numer, const std::optional<Urzadzenie>& dane);

    // Back to no device (program reset).
    void przywroc();

signals:
    void zmienione();

private:
    QString numer_;
    Urzadzenie dane_;
    std::uint8_t numerPortuCom_ = 0;
};

BiezaceUrzadzenie& biezaceUrzadzenie();
