#pragma once

// A person's validity: the first and the last day on which the person may
// use the devices (Osoby.OdKiedy, Osoby.DoKiedy). An empty day leaves that
// side open; only the day counts, never a time of day.

#include <QDate>
#include <QVariant>

#include <optional>

struct WaznoscOsoby {
    QDate odKiedy;  // invalid: open
    QDate doKiedy;  // invalid: open

    // The days as stored (Null: open; a date-time counts by its day).
    static WaznoscOsoby zKolumn(const QVariant& OdKiedy, const QVariant& DoKiedy);

    // The bounds compared: an open start is 2000-01-01, an open end 2090-01-01.
    QDate poczatek() const;
    QDate koniec() const;
    // `dzien` lies within the validity, both bounds included.
    bool obejmuje(const QDate& dzien) const;
    // Both days set and the end before the start: no day lies within.
    bool odwrocona() const;
};

// What the active flag becomes once a validity day was set: true when
// `dzis` lies within (also for a person active already), false for an active
// person outside it; nothing for an inactive person who stays outside (the
// flag and the person's device rows are left alone).
std::optional<bool> AktywnoscPoZmianieWaznosci(const WaznoscOsoby& waznosc, bool aktywny, const QDate& dzis);
