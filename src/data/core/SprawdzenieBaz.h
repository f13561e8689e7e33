#pragma once

// The installation's databases looked at when the program starts: the
// configuration database must be one the program can work with, and a
// database that the engine finds damaged is named to the operator once and
// left as it is (its copy is the administrator's to put back, the event
// database has its repair).

#include "core/Wiadomosc.h"
#include "db/DatabaseCheck.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <future>
#include <optional>

// The tables every configuration database holds, also as supplied before
// the schema upgrade.
inline const QStringList TabeleBazyKonfiguracji = {QStringLiteral("Terminale"), QStringLiteral("Osoby"),
                                                    QStringLiteral("OsobyWTerminalu")};

// Up to this size the event database, the mailbox and the monitor database
// are checked whole at start. The check of a whole file costs time in
// proportion to its size (about 0.3 s for an event database of a million
// events, from the system's cache; seconds from a shared folder), and only
// the event database grows without bound: a larger one is checked where its
// reading and writing start (its header, size, schema and both ends of each
// table and index, see db/DatabaseCheck.h). The configuration database is
// checked whole at any size (UszkodzoneBazy).
inline constexpr qint64 BazaSprawdzanaCalaDo = 32 * 1024 * 1024;

// Whether a database file holds every table of `tabele` (letter case
// aside); false for a file that is missing or no database. Read without
// writing the file (db/DatabaseCheck.h: a file of one's own is read exactly
// as it lies).
bool MaTabele(const QString& plik, const QStringList& tabele,
              platform::db::FileUse uzycie = platform::db::FileUse::Shared);

// Whether a database file is one that holds no table at all (an empty file
// is such a database); false for a file that is missing, no database, or
// can't be read.
bool BazaBezTabel(const QString& plik);

// What the configuration database is now: one the program can work with (a
// database holding TabeleBazyKonfiguracji), one that another program keeps
// locked so that not even its tables can be read (another copy's or a
// backup tool's long transaction; looked at without waiting), one that this
// operator's account may not read (or whose journal left behind it may not
// roll back: files/SharedAccess.h accessRefused), or none of these (a
// missing file, no database, tables missing: an empty file holds none and is
// refused like one that can't be opened, never filled). A journal that a
// program which died left beside it is rolled back by the look.
enum class StanBazyKonfiguracji { DoUzytku, Zajeta, BezUprawnien, NieDoUzytku };
StanBazyKonfiguracji BazaKonfiguracji(const QString& plik);

// How long the start-up waits for a configuration database that another
// program keeps locked: as long as a connection waits for another's lock
// unless told otherwise (its command time-out, as the program's connection
// and the event database's statements wait).
inline constexpr int CzekanieNaZajetaBazeSekund = 30;

// The start-up's opening of the configuration database (stanInstalacji()
// SciezkaTerminale) as BazaTerminale. While another program keeps it locked
// it is looked at again every 0.2 s, on the program's clock, for up to
// `limitSekund`; DoUzytku when it was opened, Zajeta when the lock stayed
// (also one taken again while it was opened), BezUprawnien or NieDoUzytku
// otherwise.
StanBazyKonfiguracji OtworzBazeKonfiguracji(int limitSekund = CzekanieNaZajetaBazeSekund);

// The message for a configuration database `plik` that stayed locked: text
// 964 and the file, CR LF, text 965 (critical).
Wiadomosc KomunikatBazaZajeta(const QString& plik);

// The first problem of a database of the installation; empty when none. A
// database that holds no table at all (an empty file is one) or lacks one of
// `tabele` is a problem, and so is what the engine's check finds in it (the
// file checked whole up to `calaDo` bytes, with the `glebokosc` of
// db/DatabaseCheck.h).
QString UszkodzenieBazy(const QString& plik, const QStringList& tabele = {},
                        platform::db::CheckDepth glebokosc = platform::db::CheckDepth::Pages,
                        qint64 calaDo = BazaSprawdzanaCalaDo);

// A database of the installation that the start-up names to the operator.
struct ProblemBazy {
    enum class Rodzaj {
        Uszkodzona,    // damaged, or empty where nothing at start makes it anew
        BezUprawnien,  // this operator's account may not read or write it
    };
    QString plik;
    Rodzaj rodzaj = Rodzaj::Uszkodzona;

    bool operator==(const ProblemBazy&) const = default;
};

// Those of the installation's databases (bazy\terminale.mdb,
// bazy\zdarzenia.mdb, Monitor\klucze.mdb, Monitor\BazaMonitora.mdb) that
// exist and that this operator's account may not use, or that are damaged
// or empty, in that order. A file whose permissions refuse the account is
// named for them and not read: it is no damage. The configuration database
// is checked whole at any size, each index compared with its table too: a
// person not found by an index is given to another, and the file is small
// (22 MB at 64,000 persons and as many rows of persons in devices, checked
// whole in about 0.1 s from the system's cache, no longer than the quick
// check). The event database must hold its table Dane, which nothing at
// start makes. The mailbox and the monitor database are made anew from
// their templates at start when they hold no table (ZapewnijBazeKluczy,
// ZapewnijBazeMonitora): such a file is not named here. Each file is opened
// as every opening of it does: a journal left behind by a program that died
// is rolled back.
QList<ProblemBazy> UszkodzoneBazy();

// The message naming the problems: for each damaged file text 956 and the
// file, then text 957; for each file that the account may not use text 538
// and the file, then text 539 (541 for several) and the installation's
// group (of the base folder). Critical; nothing when there are none.
std::optional<Wiadomosc> KomunikatOProblemachBaz(const QList<ProblemBazy>& problemy);

// The message for a database `plik` found without tables and made anew from
// its template: text 540 and the file (exclamation).
Wiadomosc KomunikatBazaUtworzonaNaNowo(const QString& plik);

// The start-up's check, UszkodzoneBazy shown in one message, in two halves.
// The reading is begun on a thread of its own (with connections of its own,
// on the files alone), so that it costs the start-up nothing while the
// windows load; the message is shown by the program's thread once the
// reading has ended. The files are named before the schema upgrade may
// write to them: the start-up waits for the reading there, with window
// events running (CzekajAz), so the start screen keeps painting.
std::future<QList<ProblemBazy>> RozpocznijSprawdzanieBaz();
void PokazWynikSprawdzeniaBaz(std::future<QList<ProblemBazy>>& sprawdzenie);
