#pragma once

// Table Terminale of the configuration database, one row per device: the
// device record, the three device types and what a new device of each type
// gets. Every statement on Terminale lives here. Reads go to the program-wide
// connection BazaTerminale and never throw (a table that can't be read reads
// as no device); writes go through the statement executor
// WykonajSQLKonfiguracji, which shows a failure once and returns false.

#include "reguly/RodzinaUrzadzenia.h"

#include <QLatin1StringView>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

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
    bool MonitorPusty = false;       // Monitor was Null or empty in the row
    std::array<QString, 17> Strefa;  // 1..16 used; [0] stays empty
    QString WersjaDEP;
    QString DoAktualizacji;
    int CzasAZAS = 0;
    bool AktywacjaKart = false;
    bool PominKAV = false;
    bool Aktywny = false;
};

// Reads the device numbered `numer`: its row into the device value. Nothing
// when there is no such row or the table can't be read.
std::optional<Urzadzenie> CzytajUrzadzenie(const QString& numer);
// The same on another connection (throws platform::db::DbError when the
// table can't be read).
std::optional<Urzadzenie> CzytajUrzadzenie(platform::db::Connection& baza, const QString& numer);

// Whether Terminale holds a device numbered `numer` (four-digit text). When
// the table can't be read the number counts as taken (true), so that nothing
// is added over it.
bool CzyJestUrzadzenie(const QString& numer);

// One device of the device list, its columns in the list's order: numer,
// typ, nazwa, ilosckluczy, iloscschowkow, czasrygla, czasschowka, sabramki,
// portcom, czasazas, and the skip flag apart.
struct WierszListyUrzadzen {
    QVariantList pola;
    bool PominKAV = false;
};
inline constexpr int LiczbaPolListyUrzadzen = 10;
// Every device, ordered by name as an operator reads names (letter case
// aside, Polish letters in their place). Nothing when the table can't be read.
std::optional<std::vector<WierszListyUrzadzen>> CzytajListeUrzadzen();

// A key depository as the key view's picker offers it.
struct UrzadzenieKAV {
    QString Numer;
    QString Nazwa;
};
// The devices whose Typ is exactly "KAV", in the table's stored order (what
// was read before a failure).
std::vector<UrzadzenieKAV> CzytajUrzadzeniaKAV();

// The row of a new device of type `rodzaj` (type word `slowoTypu`): the
// type's counts and times, an empty zone 17, the LAN defaults, the creation
// stamp, no version; as reading the row back gives it.
Urzadzenie NoweUrzadzenie(const RodzajUrzadzenia& rodzaj, const QString& slowoTypu, const QString& numer,
                          const QString& nazwa);
// Inserts a new device (its columns as NoweUrzadzenie gives them). False when
// the insert failed (shown by the executor).
bool WstawUrzadzenie(const Urzadzenie& u);

// Deletes device `numer`'s row; its person rows and mailbox rows stay. False
// when the delete failed (shown by the executor).
bool UsunWierszUrzadzenia(const QString& numer);
// Gives device `staryNumer` the number `nowyNumer`. False when the update
// failed (shown by the executor).
bool NadajNowyNumerUrzadzenia(const QString& staryNumer, const QString& nowyNumer);
// Sets the skip flag PominKAV of device `numer`.
bool UstawPominKAV(const QString& numer, bool pomin);

// The parameters of a device that a configuration read back from it sets;
// the columns left unset keep their stored values.
struct ParametryUrzadzenia {
    std::optional<int> IloscKluczy;
    std::optional<int> IloscSchowkow;
    std::optional<int> CzasRygla;
    std::optional<int> CzasSchowka;
    std::optional<bool> SaBramki;
    std::optional<bool> AktywacjaKart;
    std::optional<QString> Monitor;
};
// Writes the set parameters into device `numer`'s row on `baza`, inside the
// caller's transaction (nothing to write is no failure). Throws
// platform::db::DbError.
void ZapiszParametryUrzadzenia(platform::db::Connection& baza, const QString& numer,
                               const ParametryUrzadzenia& parametry);

// Gives device `numer` an empty zone 17 in Monitor (a key depository read
// without one), so that every reader finds a zone string there.
bool UzupelnijMonitor(const QString& numer);
// Stores a panel's Monitor (its door flags) and marks the device for sending.
bool ZapiszMonitorDoAktualizacji(const QString& numer, const QString& monitor);

// --- The configuration window's writes ---

// The parameter columns the configuration window edits.
namespace KolumnaParametru {
inline constexpr QLatin1StringView Nazwa("Nazwa");
inline constexpr QLatin1StringView IloscKluczy("IloscKluczy");
inline constexpr QLatin1StringView IloscSchowkow("IloscSchowkow");
inline constexpr QLatin1StringView CzasRygla("CzasRygla");
inline constexpr QLatin1StringView CzasSchowka("CzasSchowka");
inline constexpr QLatin1StringView PortCom("PortCom");
inline constexpr QLatin1StringView IP("IP");
inline constexpr QLatin1StringView RemotePort("RemotePort");
inline constexpr QLatin1StringView CzasAZAS("CzasAZAS");
inline constexpr QLatin1StringView SaBramki("SaBramki");
inline constexpr QLatin1StringView AktywacjaKart("AktywacjaKart");
}  // namespace KolumnaParametru

// Stores `wartosc` in parameter column `kolumna` (one of KolumnaParametru)
// of device `numer`; with `oznacz` the same statement marks the device for
// sending. False for any other column (nothing is run) or a failed statement
// (shown by the executor).
bool ZapiszParametrUrzadzenia(const QString& numer, QLatin1StringView kolumna, const QVariant& wartosc,
                              bool oznacz = false);
// Marks device `numer` for sending (DoAktualizacji 'T').
bool OznaczUrzadzenieDoAktualizacji(const QString& numer);
// Stores zone 17 (the monitored positions) of a key depository in Monitor.
// The device is not marked: Monitor travels inside the parameter record, and
// the monitor database keeps no copy of it.
bool ZapiszStrefeMonitora(const QString& numer, const QString& kod);

// Zone `numerStrefy` of device `numer` as the configuration window shows it:
// the caption (Typ, two blanks, Numer) and the zone string, Strefa1..16 or
// Monitor for zone 17 (an empty column reads as 48 "0", as every reading of
// the row gives it). A device without a readable row gives both empty, a
// zone number outside 1..17 an empty zone string.
struct StrefaUrzadzenia {
    QString Opis;
    QString Strefa;
};
StrefaUrzadzenia CzytajStrefeUrzadzenia(const QString& numer, int numerStrefy);

// --- Devices marked for sending (DoAktualizacji 'T'; 'A' once sent) ---

// The numbers of the devices marked for sending, in number order. Nothing
// when the table can't be read; `blad` then receives the database's reason.
std::optional<std::vector<QString>> NumeryUrzadzenDoAktualizacji(QString* blad = nullptr);

// Marks every device for sending (the time windows changed: all of them get
// the new windows).
bool OznaczWszystkieUrzadzeniaDoAktualizacji();
// Marks device `numer` as sent.
bool OznaczUrzadzenieWyslane(const QString& numer);
// Marks every device still marked for sending as sent.
bool OznaczWyslaneUrzadzenia();

// --- The schedule editor's device list ---

struct UrzadzenieNaLiscie {
    QString Numer;
    QString Nazwa;
};
// The devices whose name begins with `poczatek` (taken literally, letter
// case aside, Polish letters too), by name as an operator reads names.
// Empty when the table can't be read.
std::vector<UrzadzenieNaLiscie> CzytajUrzadzeniaOdNazwy(const QString& poczatek);

// --- The persons window's device boxes ---

// A device as its box shows it: the number and name as stored, the family.
struct UrzadzenieWRamce {
    QString Numer;
    QString Nazwa;
    int Idtypu = 0;
};
// Every device, in the table's stored order. Nothing when the table can't be
// read; `blad` then receives the database's reason.
std::optional<std::vector<UrzadzenieWRamce>> CzytajUrzadzeniaDoRamki(QString* blad = nullptr);
