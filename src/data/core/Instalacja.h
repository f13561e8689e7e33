#pragma once

// The installation folder and the database connections: the folders and
// files under the base folder, the connection strings and the two connections
// that stay open for the whole run (BazaTerminale, BazaKlucze).

#include "db/Connection.h"
#include "state/StanInstalacji.h"

#include <QString>

#include <memory>

// The folder of the program file (where KavKon.cfg lies). Tests set it; an
// empty folder restores the program file's own.
QString FolderProgramu();
void UstawFolderProgramu(const QString& folder);

// Base folder + a Windows-style relative path ("\bazy\terminale.mdb"),
// resolved to this file system (letter case of existing folders ignored).
QString SciezkaWBazie(const QString& relative);

// The database password of the installation: one setting for all its
// databases. It goes into the connection strings only; never show or log it.
// Tests and tools may set another; ResetujStanInstalacji restores it.
void UstawHasloBazy(const QString& haslo);

// A connection string of the installation's form for a database file:
// provider part + password part + ";Data Source=" + path, the path quoted
// when the connection string's reader would otherwise read another one.
QString PolaczenieDoBazy(const QString& sciezka);

// Builds the connection strings and database paths from the base folder
// opcje().SciezkaBazowa (start-up step 6) into stanInstalacji(): Polaczenie...,
// SciezkaTerminale, SciezkaZdarzenia, HasloBazy, and the folder paths
// FolderZdjec and FolderNotatek (trailing separator kept). Paths are of this
// file system.
void ZbudujPolaczenia();

// The program-wide connections (opened by the start-up; never closed by the
// program). ZamknijPolaczeniaProgramu closes them and the executors'
// connections (tests, and the reset).
platform::db::Connection& BazaTerminale();
platform::db::Connection& BazaKlucze();
void ZamknijPolaczeniaProgramu();

// Opens BazaTerminale with PolaczenieTerminale; false when it can't be opened
// (the caller ends the program with texts 262 and 263).
bool OtworzBazeTerminale();
// Lets go of this layer's handles on the configuration database, the program
// connection BazaTerminale and the executors' connections, before the file is
// copied over; OtworzBazeTerminale takes the program connection again (the
// executors open theirs at their next statement).
void ZwolnijBazeTerminale();
// Opens BazaKlucze with PolaczenieKlucze (read-uncommitted) and makes sure
// klucze.Nazwa is CHAR(20); every failure is ignored (the mailbox accessor
// opens it again before each row access).
void OtworzBazeKlucze();

// A new connection of its own to a database (read-uncommitted); throws
// platform::db::DbError when it can't be opened. For the operations that open
// a database for themselves.
std::unique_ptr<platform::db::Connection> OtworzPolaczenie(const QString& polaczenie, int limitCzasuSekund = 30);

// Back to the state before start-up: program connections closed, program
// folder and database password as built in (part of resetProgramState).
void ResetujStanInstalacji();
