#pragma once

// The options: what the options file KavKon.cfg holds (its 17 lines, read at
// start and written back by core/PlikKonfiguracji), the language chosen and
// the date formats that go with it. Read everywhere; changed only by the
// options file, the language choice and the windows that edit a setting.

#include <QString>

#include <cstdint>

struct Opcje {
    // Language and installation folder.
    int BazaJezyka = 1000;          // 1000 Polish, 2000 English, 3000 German, 0 not chosen
    QString SciezkaBazowa;          // base folder of the installation
    QString FormatDatyKrotkiej = QStringLiteral("yy-MM-dd");
    QString FormatDatyDlugiej = QStringLiteral("yyyy-MM-dd");

    // The rest of the options file, in file order.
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

    // Not in the file: a failed save of it was told to the operator, so the
    // next failures are not (until a save succeeds again).
    bool BladZapisuZgloszony = false;
};

// The program's options (one instance for the whole run).
Opcje& opcje();
