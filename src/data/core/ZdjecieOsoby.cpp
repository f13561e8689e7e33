#include "core/ZdjecieOsoby.h"

#include "core/Instalacja.h"

#include <QImageReader>

QString PlikZdjeciaOsoby(long idOsoby)
{
    return SciezkaWBazie(QStringLiteral("\\zdjecia\\foto%1.kav").arg(idOsoby));
}

QImage WczytajZdjecieOsoby(long idOsoby)
{
    QImageReader czytnik(PlikZdjeciaOsoby(idOsoby));
    // ".kav" names no format: the content tells.
    czytnik.setDecideFormatFromContent(true);
    return czytnik.read();
}
