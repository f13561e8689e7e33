#pragma once

#include <QString>

// The program-wide variables that every subsystem shares, named as the
// installation's documentation names them. One instance lives for the whole
// run; tests reset it between cases with resetGlobals().
//
// Add a variable where its subsystem's block is; keep the defaults those the
// program has before the options file is read.
struct Globals {
    // Application core: language and installation folder.
    int BazaJezyka = 1000;          // 1000 Polish, 2000 English, 3000 German, 0 not chosen
    QString SciezkaBazowa;          // base folder of the installation
    QString FormatDatyKrotkiej = QStringLiteral("yy-MM-dd");
    QString FormatDatyDlugiej = QStringLiteral("yyyy-MM-dd");

    // Application core: operator.
    long IdOperatora = 0;           // 0 nobody identified, else the person ID
    int UprawnieniaOperatora = 0;   // rights bits of the logged-in operator

    // Application core: printing.
    bool AnulowanoWydruk = false;   // the last printer dialog was cancelled
};

Globals& g();
void resetGlobals();
