#pragma once

// The monitor database Monitor\BazaMonitora.mdb, where this program copies
// rights (table Uprawnienia) and zones (table Terminale) for the reader
// program. Made at start from the empty template bazy\pusta.mdb.

#include "core/BazaZSzablonu.h"

namespace platform::db {
class Connection;
}

// Makes Monitor\BazaMonitora.mdb of the installation complete: made from the
// template when missing or holding no table (core/BazaZSzablonu.h tells
// which), and in any case holding table Uprawnienia with its
// marker row (NrKAV '9999') and table Terminale, without the template's event
// table. Throws platform::db::DbError when it can't be made.
BazaZSzablonu ZapewnijBazeMonitora();

// Adds the tables and the marker row where they are missing and drops the
// template's event table.
void UzupelnijBazeMonitora(platform::db::Connection& baza);
