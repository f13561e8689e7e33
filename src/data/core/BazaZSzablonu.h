#pragma once

// A database the start-up makes from a supplied template (the mailbox from
// konfig.mdb, the monitor database from pusta.mdb), made so that a crash at
// any moment never leaves a half-made file that later starts take as done.

#include <QString>

#include <functional>

namespace platform::db {
class Connection;
}

// What ZapewnijBaze found.
enum class BazaZSzablonu {
    Byla,                   // a database with tables, completed where it lacked something
    Utworzona,              // none: made from the template
    UtworzonaZamiastPustej  // a database without tables (an empty file): made anew from the template
};

// Makes database `sciezka` complete. When it is missing, the template
// `szablon` is copied under a temporary name beside it, completed there by
// `uzupelnij` in one transaction and renamed into place. When it exists but
// holds no table (an empty file), the template is copied into it (in the
// file itself, as a write of the engine's: a program that holds it open
// keeps a sound file) and completed as the next case. When it exists (also
// half-made), `uzupelnij` completes it in place in one transaction: it must
// add only what is missing. The file is shared with the installation's
// group (0660). Throws platform::db::DbError.
BazaZSzablonu ZapewnijBaze(const QString& sciezka, const QString& szablon,
                           const std::function<void(platform::db::Connection&)>& uzupelnij);
