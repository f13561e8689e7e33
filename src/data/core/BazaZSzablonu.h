#pragma once

// A database the start-up makes from a supplied template (the mailbox from
// konfig.mdb, the monitor database from pusta.mdb), made so that a crash at
// any moment never leaves a half-made file that later starts take as done.

#include <QString>

#include <functional>

namespace platform::db {
class Connection;
}

// Makes database `sciezka` complete. When it is missing, the template
// `szablon` is copied under a temporary name beside it, completed there by
// `uzupelnij` in one transaction and renamed into place. When it exists (also
// as an empty or half-made file), `uzupelnij` completes it in place in one
// transaction: it must add only what is missing. The file is shared with the
// installation's group (0660). Throws platform::db::DbError.
void ZapewnijBaze(const QString& sciezka, const QString& szablon,
                  const std::function<void(platform::db::Connection&)>& uzupelnij);
