#pragma once

// The rights of imported persons: one new row of OsobyWTerminalu per person
// and device, pending (FL1 TRUE, Wyslany FALSE) for the device window to
// find and send; nothing is posted, flagged or journaled here. A person
// with a live row on the device (FL2 FALSE) gets none. The device number is
// made four digits and must be 1..9998 with a row in Terminale; the row's
// Typ is 1 whatever the device.

#include <QString>
#include <QVariant>

// A right as a source gives it.
struct UprawnienieImportu {
    QVariant IdTerm;       // the device number as the source holds it
    QString Nazwisko;
    QString Stanowiska;    // positions text
    long IdOsoby = 0;
    int IdTrybu = 0;       // access mode
    int IdBramki = 0;      // first time window, 0 none
};

// What came of a right. A right not written for a reason worth telling
// carries its log line in `powod` (empty: nothing to tell).
struct WynikUprawnienia {
    enum Rodzaj { Dodano, JuzJest, BezDostepu, BezOsoby, ZlyNumer, BrakUrzadzenia, Odmowa, Blad };
    Rodzaj rodzaj = Dodano;
    QString numer;   // the four-digit device number, when there is one
    QString powod;   // the log line of a right not written
};

// A right a source's row gives (device files, the database copy): the
// access mode and time window given, positions at a stride of 4 (a code
// without a number above 0 stored as " "), stamped to the minute, no device
// name.
WynikUprawnienia DopiszDoDepozytorow(const UprawnienieImportu& u);

// A right of fixed values (text files): card access (mode 2), no time
// window, positions at a stride of 3 as given, a device name of 20 blanks.
// A person ID of 0 or less adds nothing; on a device numbered below 400 a
// person ID of 1000 or more is refused (Odmowa: text 339), before anything
// else is tested.
WynikUprawnienia DodajDoUrzadzenia(const QString& numer, long idOsoby, const QString& nazwisko,
                                   const QString& stanowiska);

// The right of a 2004 source row (the walk over a whole source): as
// DopiszDoDepozytorow, the positions stored as given; a row whose mode is not
// above 0 adds nothing.
WynikUprawnienia DopiszZWierszaZrodla(const UprawnienieImportu& u);
