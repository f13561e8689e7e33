#pragma once

// Brings the configuration, mailbox and event databases up to the layout the
// program needs by running its whole list of schema statements every time;
// an existing change is no failure. Ends the program when one of the two gate
// statements fails as the engine's "command error".

#include <QString>

namespace platform::db {
class Connection;
}

// The upgrade of the installation whose connection strings stanInstalacji() holds.
void AktualizujStrukturyBaz();
// Whether the device window's load runs the upgrade: only while no program
// holds the event database open (judged by the lock on bazy\zdarzenia.ldb;
// a file left by a program that died is removed); otherwise the databases are
// used as they are.
bool BazyDoAktualizacji();
// The same for the databases of the given connection strings (a new
// installation is upgraded before any program state exists).
void AktualizujStrukturyBaz(const QString& polaczenieTerminale, const QString& polaczenieKlucze,
                            const QString& polaczenieZdarzenia);
// The event database's part of the upgrade on the event database of
// `polaczenieZdarzenia` alone (an archive copy under review emptied by a
// deletion); a database that can't be opened is left as it is.
void AktualizujStruktureZdarzen(const QString& polaczenieZdarzenia);

// Runs one schema statement written in the installation's original dialect
// (Jet DDL) on `baza`, carried out the way this engine can:
// - ALTER [COLUMN] changes the declared type (rows and column order stay), and
//   does nothing when the column already has that type;
// - ADD COLUMN of an IDENTITY/COUNTER column rebuilds the table with the new
//   column last as an autoincrement key (rows, order and numbering kept);
// - DROP TABLE of several tables drops each one (all are tried; the first
//   failure is reported);
// - anything else runs as it is (ADD COLUMN, DROP COLUMN, CREATE TABLE).
// Throws platform::db::DbError as the statement would have failed: a column
// or table that exists already is DbErrorKind::AlreadyExists, a missing one
// DbErrorKind::NotFound.
void WykonajZmianeSchematu(platform::db::Connection& baza, const QString& polecenie);
