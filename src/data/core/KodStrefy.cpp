#include "core/KodStrefy.h"

#include <algorithm>

int CyfraSzesnastkowa(QChar znak)
{
    const char16_t c = znak.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

int WartoscCyfryStrefy(QChar znak)
{
    return std::max(CyfraSzesnastkowa(znak), 0);
}

MapaStrefy OdczytajKodStrefy(QStringView kod)
{
    MapaStrefy mapa;
    if (kod.size() != DlugoscKoduStrefy)
        return mapa;
    for (int i = 0; i < DlugoscKoduStrefy; ++i) {
        const int v = WartoscCyfryStrefy(kod[i]);
        for (int b = 0; b < 4; ++b)
            mapa[4 * i + b] = (v >> b) & 1;
    }
    return mapa;
}

QString ZapiszKodStrefy(const MapaStrefy& mapa)
{
    QString kod;
    kod.reserve(DlugoscKoduStrefy);
    for (int i = 0; i < DlugoscKoduStrefy; ++i) {
        int v = 0;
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

bool StrefaZdefiniowana(QStringView kod)
{
    for (const QChar c : kod)
        if (c != QLatin1Char('0'))
            return true;
    return false;
}
