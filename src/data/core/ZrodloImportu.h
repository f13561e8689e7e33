#pragma once

// A source database of the import: the configuration database of an older
// installation, whose table Osoby holds its persons. Its rows in use (Nowy
// TRUE) are read through one small interface, so that another file format
// could stand behind it; this installation's databases being SQLite files,
// sources are read as SQLite files too.
//
// The layout of a source is not read from the file: the password typed at
// its opening chooses it (UkladZHasla). Before any row is listed or written
// the columns the work reads are checked against the source's
// (BrakujaceKolumny).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The two layouts of a source's Osoby: one row per person (3.8x), one row
// per person and device (2004).
enum class UkladZrodla { Wersja38x, Wersja2004 };

// The 2004 layout when the typed password contains "2004", else 3.8x.
UkladZrodla UkladZHasla(const QString& haslo);

// The columns the listing of a layout reads, those the copy of persons
// reads (2004 layout) and those the rights of the walk over a source read.
QStringList KolumnyListy(UkladZrodla uklad);
QStringList KolumnyKopii();
QStringList KolumnyUprawnien();

// The columns of `wymagane` that `kolumny` lacks (letter case aside), in
// the order of `wymagane`.
QStringList BrakujaceKolumny(const QStringList& wymagane, const QStringList& kolumny);

// The most rows a source may have: one staging entry of the person work
// table per row.
inline constexpr int NajwiecejWierszyZrodla = 64000;

class ZrodloOsob {
public:
    virtual ~ZrodloOsob() = default;

    // The full path of the source file.
    virtual QString sciezka() const = 0;
    // The columns of the source's Osoby, as the file names them.
    virtual QStringList kolumny() const = 0;
    // The rows in use, counted.
    virtual int liczbaWierszy() const = 0;
    // The value of column `kolumna` (letter case aside) of row `wiersz`
    // (0-based): Null for a Null, for a column the table lacks and for a row
    // that isn't there; never throws. Nothing is read while the source has
    // more rows than NajwiecejWierszyZrodla.
    virtual QVariant wartosc(int wiersz, const QString& kolumna) const = 0;
    // Writes `karta` into row `wiersz`'s Karta. Throws platform::db::DbError.
    virtual void zapiszKarte(int wiersz, const QString& karta) = 0;
    // Copies the source file to its name + ".bak" unless that copy exists.
    // Throws platform::db::DbError.
    virtual void zapiszKopieZapasowa() = 0;
};

// Opens the source file `sciezka`: a SQLite database with a table Osoby.
// The password is taken apart from the path, never spliced into a
// connection string; SQLite files carry none, so it only chooses the
// layout (UkladZHasla). A missing file is never created. Throws
// platform::db::DbError (no such file, not a database, no Osoby with Nowy).
std::unique_ptr<ZrodloOsob> OtworzZrodloOsob(const QString& sciezka, const QString& haslo);
