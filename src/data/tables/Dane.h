#pragma once

// Table Dane of the event database, one row per event: the reader program's
// device events and this program's journal rows. Every statement of this
// program on Dane lives here.

#include <QDateTime>
#include <QString>

// Column widths of Dane that the journal fills.
inline constexpr int SzerokoscOpisuZdarzenia = 100;
inline constexpr int SzerokoscNazwiskaZdarzenia = 50;

// One row as the journal writes it.
struct WierszZdarzenia {
    QDateTime Data;
    int KodZd = 0;
    QString Nazwisko;
    QString Typ;
    long IdOsoby = 0;
    QString IdTerm;
    QString NazwaUrzadzenia;
    QString Opis;
    QString Firma;
};

// Inserts one row (stanowisko empty) through the executor WykonajSQLZdarzen:
// a failure is shown once and gives false.
bool DopiszZdarzenie(const WierszZdarzenia& wiersz);
