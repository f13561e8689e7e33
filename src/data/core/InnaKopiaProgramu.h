#pragma once

// Whether another copy of this program was already running on this computer
// when this one started: a lock file in the computer's temporary folder,
// held by the first copy for its whole run.

// Takes the lock when it is free and keeps it until the process ends; true
// when another running copy holds it. Sets
// stanCzytnika().InnaKopiaNaTymKomputerze to the answer.
bool WykryjInnaKopieProgramu();
