#pragma once

// What the configuration window knows of the zones of the current device
// between its zone views: per zone, changed since the window was last
// activated, and the definition shown saved. A changed zone is handed to the
// reader link whenever the window is left, until the next activation clears
// the marks (adding a device clears them too). The zone strings themselves
// are the current device's (BiezaceUrzadzenie::StrefaHex).

#include <array>

struct StanStrefy {
    bool Zmieniona = false;
    bool Zapisana = false;
};

struct StanStref {
    // Indexed by zone number: 1..16, 17 the monitored positions; 0 unused.
    std::array<StanStrefy, 18> Strefa{};

    StanStrefy& operator[](int numerStrefy) { return Strefa.at(std::size_t(numerStrefy)); }
    // Zones 1..16 back to unchanged and unsaved.
    void WyczyscStrefyUrzadzenia();
};

StanStref& stanStref();
