#pragma once

// The mailbox database Monitor\klucze.mdb that this program shares with the
// reader program, made at start from the template bazy\konfig.mdb.

#include "core/BazaZSzablonu.h"

namespace platform::db {
class Connection;
}

// Makes Monitor\klucze.mdb of the installation complete: made from the
// template when missing or holding no table (core/BazaZSzablonu.h tells
// which), and in any case holding table klucze and the
// mailbox slot rows 9999/001..008 (a slot row missing is added blank).
// Throws platform::db::DbError when it can't be made.
BazaZSzablonu ZapewnijBazeKluczy();

// Adds table klucze and the slot rows where they are missing.
void UzupelnijBazeKluczy(platform::db::Connection& baza);
