/*
 * Packs the report settings held in the shared Globals into one comma-separated line. The fields
 * carry no names, so their order in the list is the format.
 */
#include "link/TekstRaportow.h"

#include "core/Globals.h"

#include <QStringList>

namespace {

QString PrawdaFalsz(bool wartosc)
{
    return wartosc ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

QString GodzinaRaportuPiecZnakow(const QString& godzina)
{
    // Pads or cuts to exactly five characters: "7:30" gains a trailing blank, "07:30:00" becomes
    // "07:30".
    return godzina.leftJustified(5, QLatin1Char(' '), true);
}

QString TekstUstawienRaportow()
{
    const Globals& ust = g();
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
