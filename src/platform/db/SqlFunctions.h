#pragma once

#include <QString>

struct sqlite3;

namespace platform::db {

// Replaces SQLite's lower(), upper() and LIKE on a connection with versions
// that know every letter's case, not only ASCII's: the original engine
// matched "ś%" against "Świder", and so must we.
// Also registers the collation POLSKI: text in the order an operator reads
// names (letter case aside, Polish letters in their place), as the original
// engine sorted text. SQLite orders text by its codes otherwise, so a query
// that lists names for the operator writes "ORDER BY Nazwa COLLATE POLSKI".
void registerSqlFunctions(sqlite3* db);

// The comparison behind POLSKI: negative, 0 or positive.
int comparePolish(const QString& a, const QString& b);

// Whether `text` matches a LIKE pattern (% any run, _ one character, an
// optional escape character), without regard to letter case.
bool likeMatches(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace platform::db
