#pragma once

// The repair of the event database: every row of a damaged copy that the
// operator saved as "bazy\oldzdarzenia.mdb" is appended to the main event
// database, two text columns cleaned on the way. The owner drives it in
// slices, each one transaction, and lets window events run between them:
//
//   NaprawaZdarzen naprawa;
//   if (auto brak = naprawa.otworz()) { brak->pokaz(); return; }
//   for (;;) {
//       const auto plaster = naprawa.dopiszPlaster(dalej);   // dalej(): go on with this slice?
//       ... show naprawa.dopisane() ...
//       if (plaster.blad) { plaster.blad->pokaz(); break; }
//       if (plaster.koniec) break;
//       ... let window events run ...
//   }
//
// Rows appended stay appended, also when a later row fails: the repair then
// stops at that row. Each slice keeps the repair's progress with the rows it
// appends, in the event database and in the same transaction, so a repair
// that did not end (the program was killed, a row failed) goes on after the
// last row it appended when it is started again; the last slice removes the
// progress, and a repair started after that appends every row again.

#include "core/Wiadomosc.h"
#include "db/Connection.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The description of a repaired row: blanks at both ends removed; when it
// holds a NUL character, only the part up to and including its first ";"
// (nothing without one). Null stays Null.
QVariant OpisNaprawiony(const QVariant& opis);
// The firm of a repaired row: Null gives an empty text; blanks at both ends
// removed; a firm holding a NUL character becomes empty.
QString FirmaNaprawiona(const QVariant& firma);

// The message shown when the damaged copy is missing or can't be read: what
// it is and how the operator prepares a repair.
QString KomunikatBrakuKopiiDoNaprawy();

class NaprawaZdarzen {
public:
    // What one slice did.
    struct Plaster {
        int dopisane = 0;                 // rows appended by this slice
        bool koniec = false;              // the copy has no further row
        std::optional<Wiadomosc> blad;    // a row that could not be read or stored: the database's description
    };

    // Opens the damaged copy (an existing file only: nothing is created)
    // and counts its rows, then opens the main event database and reads the
    // progress an unfinished repair left there: the repair goes on after the
    // last row it appended when the copy still holds that row as it was, and
    // starts from the copy's first row otherwise. The message of
    // KomunikatBrakuKopiiDoNaprawy when the copy is missing or is no event
    // database; the database's description when the main event database or
    // the progress in it can't be read.
    std::optional<Wiadomosc> otworz();
    // The rows of the copy's table, as counted when it was opened.
    int liczbaWierszy() const { return liczbaWierszy_; }
    // Appends rows, one transaction for the slice with the progress, while
    // `dalej` (asked after each row) says so and rows remain.
    Plaster dopiszPlaster(const std::function<bool()>& dalej);
    // Rows of the copy appended in all, those of an unfinished earlier run
    // included.
    int dopisane() const { return dopisane_; }

private:
    void zakoncz();

    std::unique_ptr<platform::db::Connection> zrodlo_;
    std::unique_ptr<platform::db::Connection> cel_;
    int liczbaWierszy_ = 0;
    // The last row appended: its rowid in the copy and its fingerprint.
    qint64 ostatniWiersz_ = 0;
    QString odciskOstatniego_;
    int dopisane_ = 0;
    bool koniec_ = false;
};
