#pragma once

// The device record: one row of table Terminale of the configuration
// database per device, the three device types and what a new device of each
// type gets.

#include <QLatin1StringView>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

namespace platform::db {
class Connection;
}

// Device types (Terminale.Idtypu).
inline constexpr std::uint8_t IdTypuKAV = 1;   // key depository
inline constexpr std::uint8_t IdTypuTROM = 2;  // access-control panel
inline constexpr std::uint8_t IdTypuBEL = 3;   // external-key depository

// One device type: its number, its word (Terminale.Typ), how the device
// description shows it, and the values a new device of the type is given.
struct RodzajUrzadzenia {
    std::uint8_t Idtypu;
    QLatin1StringView Typ;    // "KAV", "TROM", "BEL"
    int TekstOpisu;           // text id of the type line of the description
    int Obraz;                // bitmap id of the description's picture
    std::uint8_t IloscKluczy;
    std::uint8_t IloscSchowkow;
    std::uint8_t CzasRygla;   // seconds
    std::uint8_t CzasSchowka; // seconds
};

// The type of a given Idtypu or type word ("KAV", "TROM", "BEL", exact
// letters); nullptr for an unknown one.
const RodzajUrzadzenia* RodzajUrzadzeniaOIdTypu(int idTypu);
const RodzajUrzadzenia* RodzajUrzadzeniaOSlowie(const QString& typ);

// The values given to a new device that are the same for every type.
inline constexpr int DlugoscNazwyUrzadzenia = 20;        // Nazwa is CHAR(20)
inline constexpr QLatin1StringView PortComNowegoUrzadzenia("LAN");
inline constexpr QLatin1StringView AdresIPNowegoUrzadzenia("192.168.1.100");  // the default LAN address
inline constexpr QLatin1StringView RemotePortNowegoUrzadzenia("4001");
// The mailbox's pseudo device: never a device number of its own.
inline constexpr int NumerSkrzynkiWymiany = 9999;

// A zone without positions: 48 "0". Zone strings are 48 hexadecimal digits.
QString PustaStrefa();

// The creation stamp of a new device (Terminale.IdUrzadzenia): the date in the
// options file's short date format, a blank and the time, read now.
QString StempelNowegoUrzadzenia();

// A device row as read from Terminale. Null columns read as the value the
// program treats them as: texts empty, numbers 0, flags false, zones (and
// Monitor) 48 "0", the version code two blanks (KodWersji).
struct Urzadzenie {
    QString Numer;
    int Idtypu = 0;
    QString Typ;
    QString Nazwa;
    int IloscKluczy = 0;
    int IloscSchowkow = 0;
    int CzasRygla = 0;
    int CzasSchowka = 0;
    bool SaBramki = false;
    QString PortCom;
    QString IdUrzadzenia;
    QString IP;
    QString RemotePort;
    QString Monitor;
    std::array<QString, 17> Strefa;  // 1..16 used; [0] stays empty
    QString WersjaDEP;
    QString DoAktualizacji;
    int CzasAZAS = 0;
    bool AktywacjaKart = false;
    bool PominKAV = false;
    bool Aktywny = false;
};

// Reads the device numbered `numer` on `baza`; nothing when there is no such
// row. Throws platform::db::DbError when the table can't be read.
std::optional<Urzadzenie> CzytajUrzadzenie(platform::db::Connection& baza, const QString& numer);

// Whether Terminale holds a device numbered `numer` (four-digit text), looked
// up on the configuration connection BazaTerminale. When the table can't be
// read the number counts as taken (true), so that nothing is added over it.
bool CzyJestUrzadzenie(const QString& numer);
