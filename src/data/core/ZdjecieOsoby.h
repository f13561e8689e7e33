#pragma once

// The photo of a person: "\zdjecia\foto" + ID + ".kav" in the base folder,
// a picture in any format the picture loader knows, whatever its extension.

#include <QImage>
#include <QString>

// The photo file of person `idOsoby` (this file system's path).
QString PlikZdjeciaOsoby(long idOsoby);

// The person's photo, its format told by the content; a null image when the
// file is missing or holds no picture that can be read.
QImage WczytajZdjecieOsoby(long idOsoby);
