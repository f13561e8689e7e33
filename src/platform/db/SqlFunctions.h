#pragma once

#include <QString>

struct sqlite3;

namespace platform::db {

// Replaces SQLite's lower(), upper() and LIKE on a connection with versions
// that know every letter's case, not only ASCII's: the original engine
// matched "ś%" against "Świder", and so must we.
void registerSqlFunctions(sqlite3* db);

// Whether `text` matches a LIKE pattern (% any run, _ one character, an
// optional escape character), without regard to letter case.
bool likeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace platform::db
