#pragma once

// Table OsobyWTerminalu of the configuration database, one row per person and
// device. Every statement on it lives here; a change of a device's rows is
// announced through zmianyOsobWTerminalu(), so that the grids showing them
// follow.

#include "reguly/KodStanowiska.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QDate;

namespace platform::db {
class Connection;
}

class ZmianyOsobWTerminalu : public QObject {
    Q_OBJECT
signals:
    // The person rows of device `numerUrzadzenia` may have changed (an empty
    // number: rows of any device).
    void zmienione(const QString& numerUrzadzenia);
};
ZmianyOsobWTerminalu& zmianyOsobWTerminalu();

// --- What the device window's persons grid shows ---

// A view of the persons grid: which rows, in which order. The record source,
// its bound values and the condition the operations on all shown rows reuse
// are made from it; nothing reads them back out of SQL text.
struct WidokOsob {
    enum class Rodzaj {
        OsobyUrzadzenia,   // the persons of device `numer`
        UrzadzeniaOsoby,   // the devices of person `idOsoby`, in the table's order
        DoWyslania,        // every pending row of every device, by name
        DostepDoKlucza,    // the persons of device `numer` marked (FL3) as may take a key, by name
    };
    enum class Porzadek { Nazwisko, IdOsoby, IdTerm };

    Rodzaj rodzaj = Rodzaj::OsobyUrzadzenia;
    QString numer;       // the device of OsobyUrzadzenia
    long idOsoby = 0;    // the person of UrzadzeniaOsoby
    Porzadek porzadek = Porzadek::Nazwisko;  // of OsobyUrzadzenia

    static WidokOsob Urzadzenia(const QString& numer, Porzadek porzadek = Porzadek::Nazwisko);
    static WidokOsob Osoby(long idOsoby);
    static WidokOsob Oczekujace();
    static WidokOsob ZDostepemDoKlucza(const QString& numer);
    bool operator==(const WidokOsob&) const = default;
};

// A piece of SQL with its bound values.
struct ZapytanieSQL {
    QString sql;
    QVariantList wartosci;
};
// The view's condition on OsobyWTerminalu: the rows it shows ("IdTerm = ?
// and FL2 = FALSE" for a device's persons).
ZapytanieSQL WarunekWidoku(const WidokOsob& widok);
// The view's record source: every column of the rows of its condition, in
// its order (names in the operator's order: COLLATE POLSKI).
ZapytanieSQL ZrodloWidoku(const WidokOsob& widok);

// Whether person `idOsoby` has a live row (FL2 FALSE) in device `numer`. A
// table that can't be read answers true: the person counts as present, so
// that an adder refuses or skips rather than make a second row.
bool CzyOsobaWUrzadzeniu(long idOsoby, const QString& numer);

// --- A new row ---

// Where a new row is made: its access mode and activity start differently.
enum class PochodzenieWiersza {
    OknoUrzadzen,  // the device window: mode 0 (text 1), inactive
    OknoOsob,      // the persons window: mode 2 "KARTA" (text 3)
    Import,        // the import: as the persons window
};
// The values of a new row; the columns not here are not written (DoKiedy,
// OdDoGodziny, OdDoGodzinyB, FL3 stay Null or at their defaults).
struct NowyWierszOsoby {
    QString IdTerm;
    int Typ = 0;            // the device's family 1 KAV, 2 TROM, 3 BEL
    long IdOsoby = 0;
    QString Nazwisko;
    QString Nazwa;          // the device's name, cut and padded to 20
    int IdTrybu = 0;
    QString TrybDostepu;    // in the language active now
    bool Aktywny = false;
    QString ID;             // creation stamp
    // The import's rows set these; every other row keeps them.
    std::array<QString, 8> ST{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                              QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    int IdBramki = 0;
    QString DataUtworzenia = QStringLiteral(" ");
    // Always: every weekday TRUE, the second time window 0, FL1 TRUE, FL2
    // and Wyslany FALSE: pending.
};
// The new row of person `idOsoby` (`nazwisko`) in device `urzadzenie`
// (number, family, name) made in `skad`; `aktywny` counts for the persons
// window and the import only (a row from the device window starts inactive).
NowyWierszOsoby NowyWiersz(PochodzenieWiersza skad, const QString& numer, int typ, const QString& nazwaUrzadzenia,
                           long idOsoby, const QString& nazwisko, bool aktywny = false);
// Adds the row through the executor (a failure is shown once and returns
// false) and announces the device's change.
bool WstawNowyWiersz(const NowyWierszOsoby& wiersz);

// Deletes the rows of device `numerUrzadzenia` whose FL2 is FALSE (rows with
// FL2 set stay), then announces the change. A database failure is ignored:
// the rows stay as they were, nothing is shown, and the change is announced
// all the same. False when the rows could not be deleted.
bool UsunOsobyUrzadzenia(const QString& numerUrzadzenia);
// The same deletion on `baza`, inside the caller's transaction, announcing
// nothing (the caller does once it committed). Throws platform::db::DbError.
void UsunOsobyUrzadzenia(platform::db::Connection& baza, const QString& numerUrzadzenia);

// Moves the rows of device `staryNumer` not removed (FL2 FALSE) to device
// `nowyNumer`, marked changed and not sent (FL1 TRUE, Wyslany FALSE,
// DataUtworzenia a single blank) so that they are sent again; removed rows
// stay. Through the executor (a failure is shown once and moves nothing);
// both devices' changes are announced.
bool PrzeniesOsobyNaNowyNumer(const QString& staryNumer, const QString& nowyNumer);
// Device `numerUrzadzenia` was renamed `nazwa`: its rows not removed (FL2
// FALSE) keep the new name; removed rows keep the old. Through the executor;
// the change is announced. False when the statement failed.
bool ZmienNazweUrzadzeniaWOsobach(const QString& numerUrzadzenia, const QString& nazwa);
// Time window `okno` shows another text `tekst` now: it goes into
// OdDoGodziny of the rows whose first window it is and into OdDoGodzinyB of
// those whose second window it is (two statements through the executor, the
// second run also when the first failed); the change is announced for every
// device. The rows are not marked changed: the devices get the window's new
// hours as time-window records. False when either statement failed.
bool ZmienTekstOknaCzasowego(int okno, const QString& tekst);
// Clears the temporary marks FL3 (start-up: they don't outlive a run); only
// the rows that hold one (or an empty FL3) are written.
bool WyczyscZnacznikiFL3();

// --- Rows waiting to be sent ---
// A row is pending while (FL1 TRUE and FL2 FALSE) or Wyslany FALSE: changed
// and not removed, or not yet carried to its device by the reader program.

// Expires the rights that ended before `dzis`: rows not removed (FL2 FALSE),
// active, whose DoKiedy lies before that day, become inactive and pending
// (Aktywny FALSE, FL1 TRUE, DataUtworzenia a single blank). A right ending on
// `dzis` itself, and one without an end (DoKiedy Null), stays. Through the
// executor (a failure is shown once).
bool WygasUprawnienia(const QDate& dzis);

// Whether any row is pending; nothing when the table can't be read.
std::optional<bool> SaOsobyDoWyslania();

// --- A person's change carried into the person's rows ---
// Each runs one statement through the executor (a failure is shown once and
// returns false) on the rows of person `idOsoby` not removed (FL2 FALSE),
// and announces the change for every device. "Marked" is FL1 TRUE and
// DataUtworzenia a single blank.

// The new name; nothing marked.
bool ZmienNazwiskoWUrzadzeniach(long idOsoby, const QString& nazwisko);
// The card or the PIN changed: every row marked.
bool OznaczOsobeWUrzadzeniachDoWyslania(long idOsoby);
// The active flag `aktywny` on the rows whose flag differs (a Null flag
// counts as FALSE), with the end `doKiedy` when there is one, marked; rows
// that already have the flag keep their end and stay unmarked.
bool ZmienAktywnoscWUrzadzeniach(long idOsoby, bool aktywny, const std::optional<QDate>& doKiedy);
// The person was removed: every row gets access mode 0 shown as `trybDostepu`,
// inactive, marked. The rows stay, to be sent with mode 0.
bool WycofajOsobeZUrzadzen(long idOsoby, const QString& trybDostepu);

// The rows that wait to be sent anywhere in the installation: changed and
// not removed (FL1 TRUE, FL2 FALSE), or active with a DoKiedy before `dzis`
// (expired at the device window's next activation). Nothing when the table
// can't be read; `blad` then receives the database's reason.
std::optional<long> PoliczOsobyDoPrzeslania(const QDate& dzis, QString* blad = nullptr);

// --- Sending rows again ---
// A row marked to be sent again: FL1 TRUE and DataUtworzenia a single blank,
// through the executor (a failure is shown once and returns false).

// Every row of device `numerUrzadzenia` not removed (FL2 FALSE); a device
// whose rows are all removed has none and that is no failure.
bool OznaczOsobyUrzadzeniaDoWyslania(const QString& numerUrzadzenia);
// The row of person `idOsoby` in device `numerUrzadzenia`.
bool OznaczOsobeDoWyslania(const QString& numerUrzadzenia, long idOsoby);

// --- Rows of a configuration read back from a device ---

// A person's row in a device as the device holds it. It goes in as sent and
// unchanged (FL1 and FL2 FALSE, Wyslany TRUE): it is no pending change.
struct OsobaWUrzadzeniu {
    QString ID;              // creation stamp
    QString Nazwa;           // the device's name
    QString IdTerm;          // device number, four digits
    int Typ = 0;             // device type 1, 2, 3
    long IdOsoby = 0;
    QString Nazwisko;
    QString DataUtworzenia;
    bool Aktywny = false;
    QString TrybDostepu;
    int IdTrybu = 0;
    int IdBramki = 0;
    QString OdDoGodziny;
    int IdBramkiB = 0;
    QString OdDoGodzinyB;
    std::array<bool, 7> Dni{};   // Pn..Nd
    std::array<QString, 8> ST;   // ST1..ST8
};
// Adds the row. False when the database refused (nothing is shown: the
// caller counts the failures). The grids are not told: the caller shows the
// device's persons anew once all rows are in.
bool WstawOsobeWUrzadzeniu(const OsobaWUrzadzeniu& osoba);

// --- The rights copy for the reader program ---

// What the copy of rights takes from a changed row.
struct UprawnienieDoPrzepisania {
    QString IdTerm;      // device number, four digits
    long IdOsoby = 0;
    QVariant Nazwa;      // the device name kept in the row (may be Null)
    QVariant Nazwisko;   // the person name (may be Null)
    int IdTrybu = 0;     // access mode; 0 (or Null) is no access
    std::array<QString, 8> ST;  // position codes ST1..ST8 as stored
};

// The rows changed and not removed (FL1 TRUE, FL2 FALSE) of every device, in
// the table's own order. Nothing when the table can't be read; `blad` then
// receives the database's reason.
std::optional<std::vector<UprawnienieDoPrzepisania>> ZmienioneUprawnienia(QString* blad = nullptr);
// Device `numer`'s rows not removed (FL2 FALSE), in the table's own order:
// the rights copy of a configuration read back, made again from what its
// take-over stored. Throws platform::db::DbError.
std::vector<UprawnienieDoPrzepisania> UprawnieniaUrzadzenia(const QString& numer);

// --- A person's devices: the persons window's devices grid and the export
// of persons ---

// A person's live row as the persons window shows and exports it: the
// values as stored (Null stays an invalid QVariant).
struct UrzadzenieOsoby {
    QVariant IdTerm;
    QVariant Nazwa;
    QVariant TrybDostepu;
    bool Aktywny = false;
    std::array<QVariant, 8> ST;  // ST1..ST8
};
// The rows of person `idOsoby` not removed (FL2 FALSE), by device name in
// the operator's order. Nothing when the table can't be read; `blad` then
// receives the database's reason.
std::optional<std::vector<UrzadzenieOsoby>> CzytajUrzadzeniaOsoby(long idOsoby, QString* blad = nullptr);

// --- Adding persons in the device window, a mode for all shown rows, the
// expiry of every row ---

// The persons of device `numerUrzadzenia` not removed (FL2 FALSE). Nothing
// when the table can't be read.
std::optional<long> PoliczOsobyUrzadzenia(const QString& numerUrzadzenia);
// Access mode `idTrybu`, shown as `trybDostepu`, for every row of view
// `widok` not removed (FL2 FALSE) whose mode differs, marked (FL1 TRUE,
// DataUtworzenia a single blank); the active flag stays. Through the
// executor (a failure is shown once and returns false); announced for every
// device.
bool UstawTrybWierszyWidoku(const WidokOsob& widok, int idTrybu, const QString& trybDostepu);
// As WygasUprawnienia, for every row of the installation, removed rows
// (FL2) too: a removed row left active past its end would otherwise count
// as waiting for ever.
bool WygasUprawnieniaWszystkichWierszy(const QDate& dzis);


// --- The schedule editor's starting values ---

// What person `idOsoby` has in device `numer` as stored: the mode text and
// index, the active flag (Null FALSE) and the slots (Null empty).
struct UprawnieniaWUrzadzeniu {
    QString TrybDostepu;
    int IdTrybu = 0;
    bool Aktywny = false;
    std::array<QString, 8> ST;  // ST1..ST8
};
// The person's first row in the device, whatever its FL2. Nothing when the
// person has no row there or the table can't be read.
std::optional<UprawnieniaWUrzadzeniu> CzytajUprawnieniaWUrzadzeniu(long idOsoby, const QString& numer);

// --- The persons window's edits of a person's row in one device ---
// Each runs one statement through the executor (a failure is shown once and
// returns false) on the row of person `idOsoby` in device `idTerm` not
// removed (FL2 FALSE), marks it changed (FL1 TRUE) and announces the device's
// change.

// The access mode `idTrybu` shown as `trybDostepu`; DataUtworzenia a single
// blank.
bool ZmienTrybUrzadzeniaOsoby(const QString& idTerm, long idOsoby, int idTrybu, const QString& trybDostepu);
// The active flag; DataUtworzenia a single blank.
bool ZmienAktywnyUrzadzeniaOsoby(const QString& idTerm, long idOsoby, bool aktywny);
// The eight slots ST1..ST8, with `dataUtworzenia` (the date and time of the
// edit) in DataUtworzenia.
bool ZapiszSlotyUrzadzeniaOsoby(const QString& idTerm, long idOsoby, const std::array<QString, 8>& sloty,
                                const QString& dataUtworzenia);
// --- Who may take a key ---

// A live row's person and slots as the key checks read them (a Null name
// or slot reads as empty).
struct SlotyOsobyWUrzadzeniu {
    long IdOsoby = 0;
    QString Nazwisko;
    SlotyStanowisk ST;
};
// The rows of device `numer` not removed (FL2 FALSE), in the table's own
// order; those of them holding zone code `kod` in one of ST1..ST8 exactly.
// What was read before a failure.
std::vector<SlotyOsobyWUrzadzeniu> CzytajSlotyOsobUrzadzenia(const QString& numer);
std::vector<SlotyOsobyWUrzadzeniu> CzytajOsobyZKodemStrefy(const QString& numer, const QString& kod);
// Sets the temporary mark FL3 of every row of device `numer` not removed to
// what `moze` says of its slots, on connection `baza` (inside the caller's
// transaction). A row that can't be written keeps its mark; false when the
// rows could not be read.
bool OznaczOsobyZDostepemDoKlucza(platform::db::Connection& baza, const QString& numer,
                                  const std::function<bool(const SlotyStanowisk&)>& moze);
// Stores the slots of person `idOsoby`'s live row in device `numer`, marked
// changed (FL1 TRUE); DataUtworzenia stays. Through the executor (a failure
// is shown once and returns false); the device's change is announced.
bool ZapiszSlotyOsoby(const QString& numer, long idOsoby, const SlotyStanowisk& sloty);
