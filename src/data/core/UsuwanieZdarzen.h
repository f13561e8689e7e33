#pragma once

// The deletion of found events, with an archive copy made first (the event
// review's delete command). It runs while the reader program has paused
// (link/UzgodnienieKopii); the review window lets go of its own connection
// around it. Every database file is written through the database layer,
// never copied over on disk: a connection that another program holds on the
// event database keeps working on it.
//
// In two parts around the operator's confirmation:
//
//   const PrzygotowanieUsuwania p = PrzygotujUsuwanieZdarzen(polaczenie, warunek);
//   if (p.blad) -> show it, stop
//   if (Yes to PytanieOUsuniecie(p)) -> UsunZdarzenia(polaczenie, warunek, p), a message on failure
//
// Only rows the archive holds are deleted, each compared with its archived
// copy: rows that the reader program or another computer writes while the
// operator answers stay, even where another operator's deletion in the
// meantime let them take the rowids of archived rows. A step that fails
// stops the deletion: nothing is deleted and nothing is journaled.

#include "core/Wiadomosc.h"
#include "tables/Dane.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The archive copy for a deletion at `czas`: base folder + "\KopieBaz\" +
// yyyymmdd + hhmm (24-hour) + ".mdb"; a name already taken gets a counter
// before ".mdb" (core/FolderKopii.h), so no archive is overwritten.
QString NazwaKopiiZdarzen(const QDateTime& czas);
// "\Bazy\tym.mdb", the empty event database every deletion makes afresh
// from the installation's template (and an emptying removes), as the
// installation has always had it.
QString PlikPustejBazyZdarzen();

struct PrzygotowanieUsuwania {
    std::optional<Wiadomosc> blad;  // a step failed (critical, the database's description)
    QString plikKopii;              // the archive copy made
    int doUsuniecia = 0;            // the rows the deletion will remove
    qlonglong zarchiwizowaneDo = 0; // the highest rowid the archive holds
};

// Before the question, in order: the folder KopieBaz (created when
// missing), "\Bazy\tym.mdb" made afresh from "\Bazy\pusta.mdb" (an earlier
// one removed first, whoever made it), the count of the rows the deletion
// will remove from the reviewed database (that of `polaczeniePrzegladu`:
// those meeting `warunek`, every row when it is empty), and the archive copy
// of that database (the program clock names it; it takes its name only once
// complete, core/FolderKopii.h) with the highest rowid it holds.
PrzygotowanieUsuwania PrzygotujUsuwanieZdarzen(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek);

// The confirmation: text 400 + the archive's path, CR, text 401, CR, text
// 402 + the rows to remove, CR, text 403.
QString PytanieOUsuniecie(const PrzygotowanieUsuwania& przygotowanie);

// After the operator's Yes: the rows of the archive `przygotowanie` made
// that meet `warunek` and are still in the reviewed database as archived
// (tables/Dane.h, UsunZarchiwizowaneZdarzenia) deleted in one transaction,
// or, when `warunek` is empty, every row of the archive (the database
// emptied: "\Bazy\tym.mdb" removed, and the file gives back its space when
// no newer row came meanwhile); then the schema upgrade and the journal rows
// 521 and 520 (the main event database's, naming the operator). A failure
// returns its message and journals nothing.
std::optional<Wiadomosc> UsunZdarzenia(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek,
                                       const PrzygotowanieUsuwania& przygotowanie);
