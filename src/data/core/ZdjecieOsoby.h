#pragma once

// The photo of a person: "\zdjecia\foto" + ID + ".kav" in the base folder,
// a picture in any format the picture loader knows, whatever its extension.

#include "core/Wiadomosc.h"

#include <QImage>
#include <QString>

#include <optional>

// The photo file of person `idOsoby` (this file system's path).
QString PlikZdjeciaOsoby(long idOsoby);

// The person's photo, its format told by the content; a null image when the
// file is missing or holds no picture that can be read.
QImage WczytajZdjecieOsoby(long idOsoby);

// --- The photos of the persons window ---

// A bitmap that the finder shows when the photo is missing
// ("\zdjecia\foto" + ID + ".bmp"); this program never writes one.
QString PlikBitmapyOsoby(long idOsoby);
// The copy shared with the programs outside this one:
// "\Monitor\Foto\foto" + ID + ".kav".
QString PlikZdjeciaWspolnego(long idOsoby);

// What the finder shows of a person: the photo, else the bitmap; `brak`
// when neither file exists (a file that exists but holds no picture shows
// nothing, without "BRAK").
struct ZdjecieZListy {
    QImage obraz;
    bool brak = false;
};
ZdjecieZListy ZdjecieDoListy(long idOsoby);

// The chosen picture file `plik` made person `idOsoby`'s photo: the folders
// "\Monitor" and "\Monitor\Foto" made where missing, the file copied
// unchanged over the photo and over the shared copy (each replaced whole
// only once the new one is written). Every step is tried; the message names
// what failed. `lokalna`: the photo itself was written.
struct WynikDodaniaZdjecia {
    bool lokalna = false;
    std::optional<Wiadomosc> blad;
};
WynikDodaniaZdjecia DodajZdjecieOsoby(long idOsoby, const QString& plik);

// Deletes person `idOsoby`'s photo (the shared copy and a bitmap stay);
// false when there was none or it can't be deleted.
bool UsunZdjecieOsoby(long idOsoby);
