/*
 * Takes the leading number by pattern and rounds it: "2.5abc" gives 2, "3.5" gives 4, "1e3" gives
 * 1.
 */
#include "core/LiczbaZTekstu.h"

#include <QRegularExpression>

#include <cmath>

double CalkowitaZTekstu(const QString& tekst)
{
    static const QRegularExpression liczba(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = liczba.match(tekst);
    if (!m.hasMatch())
        return 0;
    return std::nearbyint(m.captured(1).toDouble());  // half to even
}
