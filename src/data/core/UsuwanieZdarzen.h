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
//   if (Yes to PytanieOUsuniecie(p)) -> UsunZdarzenia(polaczenie, warunek), a message on failure
//
// A step that fails stops the deletion: nothing is deleted or replaced and
// nothing is journaled.

#include "core/Wiadomosc.h"
#include "tables/Dane.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The archive copy for a deletion at `czas`: base folder + "\KopieBaz\" +
// yyyymmdd + hhmm (24-hour) + ".mdb"; a name already taken gets a counter
// before ".mdb" (core/FolderKopii.h), so no archive is overwritten.
QString NazwaKopiiZdarzen(const QDateTime& czas);
// "\Bazy\tym.mdb", the empty event database a deletion keeps ready.
QString PlikPustejBazyZdarzen();

struct PrzygotowanieUsuwania {
    std::optional<Wiadomosc> blad;  // a step failed (critical, the database's description)
    QString plikKopii;              // the archive copy made
    int doUsuniecia = 0;            // the rows the deletion will remove
};

// Before the question, in order: the folder KopieBaz (created when
// missing), "\Bazy\tym.mdb" made afresh from "\Bazy\pusta.mdb", the count of
// the rows the deletion will remove from the reviewed database (that of
// `polaczeniePrzegladu`: those meeting `warunek`, every row when it is
// empty), and the archive copy of that database (the program clock names
// it; a failed copy leaves no file).
PrzygotowanieUsuwania PrzygotujUsuwanieZdarzen(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek);

// The confirmation: text 400 + the archive's path, CR, text 401, CR, text
// 402 + the rows to remove, CR, text 403.
QString PytanieOUsuniecie(const PrzygotowanieUsuwania& przygotowanie);

// After the operator's Yes: the rows meeting `warunek` deleted from the
// reviewed database, or, when `warunek` is empty, that database emptied
// ("\Bazy\tym.mdb" copied into it, then removed); then the schema upgrade
// and the journal rows 521 and 520 (the main event database's, naming the
// operator). A failure returns its message and journals nothing.
std::optional<Wiadomosc> UsunZdarzenia(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek);
