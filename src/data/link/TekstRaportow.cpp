#include "link/TekstRaportow.h"

#include "link/Skrytki.h"
#include "state/Opcje.h"

#include <QStringList>

namespace {

QString PrawdaFalsz(bool wartosc)
{
    return wartosc ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

QString GodzinaRaportuPiecZnakow(const QString& godzina)
{
    return TekstStalejDlugosci(godzina, 5);
}

QString TekstUstawienRaportow()
{
    const Opcje& ust = opcje();
    return QStringList{
        GodzinaRaportuPiecZnakow(ust.GodzinaRaportu1),
        GodzinaRaportuPiecZnakow(ust.GodzinaRaportu2),
        QString::number(ust.TypRaportu1),
        QString::number(ust.TypRaportu2),
        PrawdaFalsz(ust.WykonajRaport1),
        PrawdaFalsz(ust.WykonajRaport2),
        QString::number(ust.MaksCzasPobrania),
        PrawdaFalsz(ust.WykrywanieKluczyPrzetrzymanych),
    }.join(QLatin1Char(','));
}
