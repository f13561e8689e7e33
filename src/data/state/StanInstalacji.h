#pragma once

// The installation the program runs on: the paths and connection strings
// built from the base folder at start (core/Instalacja: ZbudujPolaczenia),
// and what the start-up reads from the installation's own files (the
// department list, the card prefix of bramki.cfg). Fixed once the start-up
// is done.

#include <QString>

#include <array>

struct StanInstalacji {
    QString FolderZdjec;            // base folder + "\zdjecia"
    QString FolderNotatek;          // base folder + "\notatki\" (trailing separator kept)
    QString SciezkaTerminale;       // base folder + "\bazy\terminale.mdb"
    QString SciezkaZdarzenia;       // base folder + "\bazy\zdarzenia.mdb"
    QString HasloBazy;              // password part of the connection strings; never shown
    QString PolaczenieZdarzenia;
    QString PolaczenieKonfig;
    QString PolaczenieKlucze;
    QString PolaczenieTerminale;
    QString PolaczenieMonitora;
    QString PolaczenieTerminaleKopia;
    std::array<QString, 256> ListaDzialow;  // departments and firms, 1..255 used
    QString PrefiksKarty;           // card prefix of the installation
};

StanInstalacji& stanInstalacji();
