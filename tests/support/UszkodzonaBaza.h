#pragma once

// Database files damaged on purpose: a page overwritten in place, the file's
// size and every other page unchanged, as a failing disk or an interrupted
// copy leaves them.

#include <QList>
#include <QString>

namespace kavtest {

// The page a table's tree starts at (its root), as the file's schema names it.
int stronaKorzeniaTabeli(const QString& plik, const QString& tabela);

// The leaf pages of a table's tree, those of its lowest rowids first (the
// engine's dbstat table of the file).
QList<int> stronyLisciTabeli(const QString& plik, const QString& tabela);

// Overwrites page `strona` (counted from 1) of a database file with bytes no
// page of a database holds.
void uszkodzStrone(const QString& plik, int strona);

// Overwrites the root page of a table: the schema reads, the table does not.
void uszkodzTabele(const QString& plik, const QString& tabela);

// Leaves the rows of the index's table that meet `warunek` (a condition on
// its columns) out of index `indeks`, every page sound: the index is built
// anew as a partial one without them, and its schema entry is given its
// full definition back. A lookup through the index then misses those rows,
// which only a check that compares each index with its table finds.
void usunZIndeksu(const QString& plik, const QString& indeks, const QString& warunek);

}  // namespace kavtest
