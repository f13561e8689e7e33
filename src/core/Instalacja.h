#pragma once

// The installation folder and the database connections: the folders and
// files under the base folder, the connection strings and the two connections
// that stay open for the whole run (BazaTerminale, BazaKlucze).

#include "platform/db/Connection.h"

#include <QString>

// The folder of the program file (where KavKon.cfg lies). Tests set it.
QString FolderProgramu();
void UstawFolderProgramu(const QString& folder);

// Base folder + a Windows-style relative path ("\bazy\terminale.mdb"),
// resolved to this file system (letter case of existing folders ignored).
QString SciezkaWBazie(const QString& relative);

// Builds the connection strings and database paths from the base folder
// (start-up step 6). Sets g().Polaczenie... and g().Sciezka... .
void ZbudujPolaczenia();

// The program-wide connections (opened by the start-up; never closed by the
// program). Tests reset them with ZamknijPolaczeniaProgramu.
platform::db::Connection& BazaTerminale();
platform::db::Connection& BazaKlucze();
void ZamknijPolaczeniaProgramu();
