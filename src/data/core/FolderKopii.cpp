#include "core/FolderKopii.h"

#include "core/Instalacja.h"

#include <QFileInfo>

QString WolnyPlikKopii(const QString& nazwa)
{
    QString plik = SciezkaWBazie(nazwa + QStringLiteral(".mdb"));
    for (int licznik = 2; QFileInfo::exists(plik); ++licznik)
        plik = SciezkaWBazie(nazwa + QStringLiteral("_%1.mdb").arg(licznik));
    return plik;
}
