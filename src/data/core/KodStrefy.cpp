/*
 * Packs a zone's positions four to a hexadecimal digit and guards decoding by length.
 */
#include "core/KodStrefy.h"

MapaStrefy OdczytajKodStrefy(QStringView kod)
{
    return kod.size() == DlugoscKoduStrefy ? OdczytajStrefe(kod) : MapaStrefy();
}

QString ZapiszKodStrefy(const MapaStrefy& mapa)
{
    QString kod;
    kod.reserve(DlugoscKoduStrefy);
    for (int i = 0; i < DlugoscKoduStrefy; ++i) {
        int v = 0;
        // Position 4*i is the lowest bit: positions 1 and 3 set give 2 + 8, "A".
        for (int b = 0; b < 4; ++b)
            v |= int(mapa[4 * i + b]) << b;
        kod += QChar(v < 10 ? u'0' + v : u'A' + v - 10);
    }
    return kod;
}

QString PustyKodStrefy()
{
    return QString(DlugoscKoduStrefy, QLatin1Char('0'));
}
