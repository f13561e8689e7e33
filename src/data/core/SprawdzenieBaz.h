#pragma once

// The installation's databases looked at when the program starts: the
// configuration database must be one the program can work with, and a
// database that the engine finds damaged is named to the operator once and
// left as it is (its copy is the administrator's to put back, the event
// database has its repair).

#include "core/Wiadomosc.h"
#include "db/DatabaseCheck.h"

#include <QString>
#include <QStringList>

#include <future>
#include <optional>

// The tables every configuration database holds, also as supplied before
// the schema upgrade.
inline const QStringList TabeleBazyKonfiguracji = {QStringLiteral("Terminale"), QStringLiteral("Osoby"),
                                                    QStringLiteral("OsobyWTerminalu")};

// Up to this size a database is checked whole at start. The check of a whole
// file costs time in proportion to its size (about 0.3 s for an event
// database of a million events, from the system's cache; seconds from a
// shared folder), and only the event database grows without bound: a larger
// one is checked where its reading and writing start (its header, size,
// schema and both ends of each table and index, see db/DatabaseCheck.h).
inline constexpr qint64 BazaSprawdzanaCalaDo = 32 * 1024 * 1024;

// Whether a database file holds every table of `tabele` (letter case
// aside); false for a file that is missing or no database. Read without
// writing the file (db/DatabaseCheck.h: a file of one's own is read exactly
// as it lies).
bool MaTabele(const QString& plik, const QStringList& tabele,
              platform::db::FileUse uzycie = platform::db::FileUse::Shared);

// What the configuration database is now: one the program can work with (a
// database holding TabeleBazyKonfiguracji), one that another program keeps
// locked so that not even its tables can be read (another copy's or a
// backup tool's long transaction; looked at without waiting), or neither (a
// missing file, no database, tables missing: an empty file holds none and is
// refused like one that can't be opened, never filled).
enum class StanBazyKonfiguracji { DoUzytku, Zajeta, NieDoUzytku };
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
// (also one taken again while it was opened), NieDoUzytku otherwise.
StanBazyKonfiguracji OtworzBazeKonfiguracji(int limitSekund = CzekanieNaZajetaBazeSekund);

// The message for a configuration database `plik` that stayed locked: text
// 964 and the file, CR LF, text 965 (critical).
Wiadomosc KomunikatBazaZajeta(const QString& plik);

// The first problem of a database of the installation; empty when none. A
// database that holds no table at all (an empty file is one) or lacks one of
// `tabele` is a problem, and so is what the engine's check finds in it (the
// file checked whole up to BazaSprawdzanaCalaDo, with the `glebokosc` of
// db/DatabaseCheck.h).
QString UszkodzenieBazy(const QString& plik, const QStringList& tabele = {},
                        platform::db::CheckDepth glebokosc = platform::db::CheckDepth::Pages);

// Those of the installation's databases (bazy\terminale.mdb,
// bazy\zdarzenia.mdb, Monitor\klucze.mdb, Monitor\BazaMonitora.mdb) that
// exist and are damaged or empty, in that order. The configuration database
// has each index compared with its table too: a person not found by an
// index is given to another, and the file is small (22 MB at 64,000 persons
// and as many rows of persons in devices, checked whole in about 0.1 s from
// the system's cache, no longer than the quick check). The event database
// must hold its table Dane, which nothing at start makes.
QStringList UszkodzoneBazy();

// The message naming the damaged files: for each text 956 and the file,
// then text 957 (critical); nothing when there are none.
std::optional<Wiadomosc> KomunikatOUszkodzonychBazach(const QStringList& pliki);

// The start-up's check, UszkodzoneBazy shown in one message, in two halves.
// The reading is begun on a thread of its own (with connections of its own,
// on the files alone), so that it costs the start-up nothing while the
// windows load; the message is shown by the program's thread once the
// reading has ended. The files are named before the schema upgrade may
// write to them: the start-up waits for the reading there, with window
// events running (CzekajAz), so the start screen keeps painting.
std::future<QStringList> RozpocznijSprawdzanieBaz();
void PokazWynikSprawdzeniaBaz(std::future<QStringList>& sprawdzenie);
