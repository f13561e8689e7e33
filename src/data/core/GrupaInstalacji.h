#pragma once

// Files and folders this program makes in the installation are of the
// installation's group (files/SharedAccess.h). An operator whose system
// account is outside that group can't give it: the file is written all the
// same, but the other operators and the reader program may be unable to read
// it. The operator is told once per run, so that the administrator can put
// the account into the group.

#include "core/Wiadomosc.h"

#include <QString>

// The message naming the file or folder (the first one of the run) and the
// installation's group.
Wiadomosc WiadomoscOGrupieInstalacji(const QString& sciezka, const QString& grupa);

// From now on the first file or folder that can't be given the group is named
// in that message, shown once window events next run: never in the middle
// of the write that met it (a database's journal is made inside the engine).
void ZglaszajPlikiPozaGrupaInstalacji();
