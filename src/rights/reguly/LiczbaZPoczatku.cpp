/*
 * Reads a text's leading number digit by digit, ignoring blanks.
 */
#include "reguly/LiczbaZPoczatku.h"

#include <algorithm>
#include <limits>

int LiczbaZPoczatku(QStringView tekst)
{
    constexpr long long kNajwieksza = std::numeric_limits<int>::max();
    long long liczba = 0;
    for (const QChar znak : tekst) {
        if (znak == u' ')
            continue;
        if (znak < u'0' || znak > u'9')
            break;
        // Clamping at each step keeps the next multiplication by ten well within long long.
        liczba = std::min(kNajwieksza, liczba * 10 + (znak.unicode() - u'0'));
    }
    return static_cast<int>(liczba);
}
