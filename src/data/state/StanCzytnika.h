#pragma once

// What the program knows of the reader program and of other computers
// running this program (link/ObecnoscCzytnika, link/TozsamoscKomputera keep
// it; whoever must not post commands to a stopped reader reads it).

struct StanCzytnika {
    bool ProgramOdczytuAktywny = false;       // the reader program's heartbeat is recent
    bool InnyKonfiguratorOstrzezony = false;  // warned once of another computer; never lowered
    // Another copy of this program ran on this computer when this one
    // started (core/InnaKopiaProgramu): the USB card reader is that copy's.
    bool InnaKopiaNaTymKomputerze = false;
};

StanCzytnika& stanCzytnika();
