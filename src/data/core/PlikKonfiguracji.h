#pragma once

// The options file KavKon.cfg in the program folder: 17 lines in the
// runtime's sequential form (Windows-1250, CR LF), each holding its value or
// values followed by one comment item in the current language:
//
//    1 BazaJezyka                      10 WykonajRaport1, WykonajRaport2
//    2 PredkoscCzytnika                11 DlugoscPrefiksuKarty
//    3 OpcjaKlienta                    12 NoweIdOsoby
//    4 PortCzytnika                    13 LicznikUwag
//    5 MaksCzasPobrania                14 SciezkaBazowa
//    6 WykrywanieKluczyPrzetrzymanych  15 ZapisKartHex
//    7 GodzinaRaportu1, GodzinaRaportu2, TypRaportu1, TypRaportu2
//    8 FormatDatyKrotkiej              16 OpcjaWUL
//    9 FormatDatyDlugiej               17 TrybWyboruStanowisk
//
// The values are the fields of opcje() (state/Opcje.h).

#include "core/Wiadomosc.h"

#include <QString>

#include <optional>

// Full path of the options file (program folder + "\KavKon.cfg").
QString SciezkaPlikuKonfiguracji();

// Puts every option to its default; the base folder becomes the program
// folder. A maximum key-taking time stays 0 until DokonczOpcje.
void UstawDomyslneOpcje();

// Sets the defaults and reads the options file over them. A missing or
// unreadable file leaves the defaults. Each line is read as its items and its
// comment; an item that can't be read (end of file, wrong type) leaves it and
// the rest of its line as they were, and reading goes on from the current
// position of the file.
void WczytajPlikKonfiguracji();

// Finishes the options after reading: a maximum key-taking time of 0 becomes
// 24 hours.
void DokonczOpcje();

// Posts the report settings into mailbox slot 9999/004 (always), then
// replaces the options file with the values in memory. A file that can't be
// written (a full disk, a folder without the right to write) is left whole
// as it was, and the message saying so, naming the file and the reason, is
// returned for the window that made the change to show: once a run, not at
// every setting changed meanwhile; a later save that succeeds lets the next
// failure be told again.
[[nodiscard]] std::optional<Wiadomosc> ZapiszPlikKonfiguracji();

// The language chosen on the start screen or in the main window's menu
// (1 Polish, 2 English, 3 German): its text base, Qt's own texts and
// locale, and its date formats (Polish yyyy-MM-dd / yy-MM-dd, the others
// dd-MM-yyyy / dd-MM-yy), written to the options file at once; the message
// of a file that could not be written (ZapiszPlikKonfiguracji).
[[nodiscard]] std::optional<Wiadomosc> WybierzJezyk(int jezyk);

// Ends the operator's session (an open note is saved under its operator),
// writes the options file, shows the message of a file that could not be
// written, and ends the process. A call while the end is under way (from
// inside that message) returns at once.
void ZakonczProgram();
