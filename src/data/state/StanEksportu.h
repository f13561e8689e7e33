#pragma once

// What the save dialog of the exports keeps from one export to the next: the
// file name it last held, which it offers again (the event review, the
// device window and the key-access window save through the same routine).

#include <QString>

struct StanEksportu {
    QString OstatniPlik;  // the path last chosen in the save dialog; empty before the first
};

StanEksportu& stanEksportu();
