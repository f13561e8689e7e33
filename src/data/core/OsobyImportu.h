#pragma once

// A person of an import source found in Osoby by card, or made: the card
// check of every import (database copy and file readers), and the name of a
// card's owner. The import identifies a person by the card alone.
//
// The source row's card, PIN and function are staged first in its entry of
// the person work table (osobyTab()); a fill clears the fields it doesn't
// set, so no new person inherits another row's PIN or function.

#include <QString>
#include <QStringList>

struct WpisOsobyTab;

// What a card check came to.
struct WynikKarty {
    bool JestTakaKarta = false;    // the card was in Osoby already
    long IdOsoby = 0;              // the person found or made; 0: none (Dziennik says why)
    QString OpisZnalezionejOsoby;  // "ID - <id> <name>"
    QString NazwiskoImie;          // the name of the person found or made, as Osoby holds it
    QStringList Dziennik;          // log lines: a cardless person, no ID left, a failed write
};

// Looks the staged 14-character `karta` up (as KartaImportuWOsobach cuts
// it; a blank or all-zero card never is) among the persons in use; without
// a match a new person is made under the import counter opcje().NoweIdOsoby:
// the first ID from the counter (at least 1) that no person in use holds, a
// free slot there taken over; none past 64000. The new person's Pin is its
// five-digit ID and the entry's PIN (the default PIN when the entry has
// none), its name `nazwisko` trimmed (text 5 with the ID when blank, cut to
// 40), its function the entry's. The look-up and the new person's write
// hold one write lock (tables/Osoby.h, ZnajdzLubZajmijOsobe), so two
// computers importing one card at the same moment make one person of it.
// Only a person written advances the counter; a check that fails is logged
// (the database named busy when another program kept it locked past the
// wait) and adds no person.
WynikKarty SprawdzCzyJestTakaKarta(const QString& karta, const QString& nazwisko, long wpis);

// The name and ID of the person in use that holds card `karta` (the
// staged 14 characters, cut as above): "Brak Karty" and 0 when there is none,
// its name blank, the card blank or all zeros, or the table can't be read.
struct NazwiskoIId {
    QString nazwisko;
    long id = 0;
};
NazwiskoIId NazwiskoId(const QString& karta);

// Stages a source row in entry `wpis` of the work table: the entry cleared,
// then its card (14 characters) and PIN (four digits) set.
void WpiszDoOsobyTab(long wpis, const QString& karta, const QString& pin);
// Stages what a file's line or record gives in entry `wpis`, in place of
// all the entry held.
void WpiszDoOsobyTab(long wpis, const WpisOsobyTab& dane);
