#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>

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

    // Application core: installation folder and connections (set at start).
    QString FolderZdjec;            // base folder + "\zdjecia"
    QString FolderNotatek;          // base folder + "\notatki\" (trailing separator kept)
    QString SciezkaTerminale;       // base folder + "\bazy\terminale.mdb"
    QString SciezkaZdarzenia;       // base folder + "\bazy\zdarzenia.mdb"
    QString HasloBazy;              // password part of the connection strings
    QString PolaczenieZdarzenia;
    QString PolaczenieKonfig;
    QString PolaczenieKlucze;
    QString PolaczenieTerminale;
    QString PolaczenieMonitora;
    QString PolaczenieTerminaleKopia;
    std::array<QString, 256> ListaDzialow;  // departments and firms, 1..255 used
    QString PrefiksKarty;           // card prefix of the installation

    // Application core: control strings of the card readers (fixed values).
    QString ZnakSTX = QString(QChar(2));
    QString ZnakETX = QString(QChar(3));   // end marker searched in reader replies
    QString ZnakEOT = QString(QChar(4));   // frame start
    QString ZnakENQ = QString(QChar(5));
    QString ZnakESC = QString(QChar(27));  // command prefix; line separator of a received configuration
    QString KomendaEsc1q = ZnakESC + QStringLiteral("[1q");
    QString KomendaEscRowne1q = ZnakESC + QStringLiteral("[=1q");
    QString KomendaEscPytajnik1q = ZnakESC + QStringLiteral("[?1q");
    QString KomendaEsc2q = ZnakESC + QStringLiteral("[2q");
    QString KomendaEscRowne2q = ZnakESC + QStringLiteral("[=2q");
    QString KomendaEsc99q = ZnakESC + QStringLiteral("[99q");
    QString KomendaEscRowne99q = ZnakESC + QStringLiteral("[=99q");
    QString RamkaEot40404040 = ZnakEOT + QStringLiteral("@@@@");
    QString RamkaEot60604040 = ZnakEOT + QStringLiteral("``@@");

    // Application core: options file (KavKon.cfg), in file order.
    QString PredkoscCzytnika = QStringLiteral("9600");
    QString OpcjaKlienta;
    std::uint8_t PortCzytnika = 0;
    std::uint8_t MaksCzasPobrania = 24;
    bool WykrywanieKluczyPrzetrzymanych = false;
    QString GodzinaRaportu1 = QStringLiteral("     ");
    QString GodzinaRaportu2 = QStringLiteral("     ");
    std::uint8_t TypRaportu1 = 0;
    std::uint8_t TypRaportu2 = 0;
    bool WykonajRaport1 = false;
    bool WykonajRaport2 = false;
    std::uint8_t DlugoscPrefiksuKarty = 0;
    long NoweIdOsoby = 0;
    int LicznikUwag = 0;
    bool ZapisKartHex = false;
    QString OpcjaWUL = QStringLiteral(" ");
    std::uint8_t TrybWyboruStanowisk = 0;

    // Application core: operator.
    long IdOperatora = 0;           // 0 nobody identified, 10000 logged off, else the person ID
    int UprawnieniaOperatora = 0;   // rights bits of the logged-in operator
    // Logged off by the main window's log-off menu. A state of its own: a
    // person whose ID is 10000 logs in like anyone else.
    bool OperatorWylogowany = false;
    QString NazwaOperatora;         // the operator's name; a log-off keeps it
    bool PrawoNadawaniaDostepu = false;      // rights bit 16: may change a person's program access
    std::uint8_t LicznikBlednychPinow = 0;   // failed entries since the last good login

    // Application core: operator-action journal. A caller sets the person the
    // next entry concerns (and, for a name change, the name) before the entry.
    long IdOsobyDoDziennika = 0;        // 0: the entry is "generated automatically"
    long IdOperatoraDoDziennika = 0;    // the logged-in operator; set by a good login only
    QString NazwiskoDoDziennika;        // the name written with the entry
    QString FirmaDoDziennika = QString(20, QLatin1Char(' '));  // department of the person named last, 20 characters

    // Application core: printing.
    bool AnulowanoWydruk = false;   // the last printer dialog was cancelled

    // Reader link: mailbox row buffers, filled before a write of
    // CzytajZapiszKlucz and read right after a read.
    QString KluczTXT;
    std::uint8_t KluczTypZD = 0;
    QString KluczCzas = QStringLiteral("     ");                   // exactly 5 characters
    QString KluczNazwa = QString(20, QLatin1Char(' '));           // exactly 20 characters
    std::int16_t KluczNrKlucza = 0;

    // Reader link: pending changes that wait to be sent to the reader program.
    bool ZmianyOsobDoWyslania = false;  // person rows of devices changed
    bool ZmianaListyUrzadzen = false;   // device records wait for "SAZMIANY"
    bool ZmianaUrzadzen = false;        // the set of devices changed: post "DODAJ"
    bool BramkiDoWyslania = false;      // time-window records appended
    bool ParametryDoWyslania = false;   // parameter records appended
    bool StrefyDoWyslania = false;      // zone records appended

    // Reader link: the reader program's liveness and this computer's identity.
    bool ProgramOdczytuAktywny = false;       // the reader program's heartbeat is recent
    bool InnyKonfiguratorOstrzezony = false;  // warned once of another computer; never lowered

    // Devices: the current device and the values loaded with it.
    QString BiezaceUrzadzenie;      // four-digit text; empty until the first selection
    QString NazwaBiezacegoUrzadzenia;  // name of the device selected in the device window
    QString NazwaTypuUrzadzenia;    // "KAV", "TROM", "BEL"
    // Loaded from the device's row when the device list selects a device;
    // a value that can't be read keeps the previous device's.
    QVariant IloscKluczyUrzadzenia;     // IloscKluczy; invalid for an empty column
    QVariant IloscSchowkowUrzadzenia;   // IloscSchowkow; invalid for an empty column
    std::array<QString, 18> StrefyHex;  // zone strings; 1..16 from Strefa1..Strefa16 (48 "0" when empty)
    std::uint8_t NumerPortuCom = 0;     // COM port of a device not on LAN
    std::uint8_t TypUrzadzenia = 0;     // Idtypu: 1 KAV, 2 TROM, 3 BEL
    QString WersjaUrzadzenia;           // WersjaDEP, two blanks when the device has none
    QVariant MonitorUrzadzenia;         // Monitor: zone 17 of a KAV, door flags of a TROM panel
    // The device window's card shows a person (the status timer then leaves
    // its first line alone); the device description lowers it.
    bool WizytowkaOsoby = false;
    // The report settings are being put into the device window's controls:
    // their change handlers save nothing meanwhile.
    bool WczytywanieRaportu = false;
};

Globals& g();
void resetGlobals();
