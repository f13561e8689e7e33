/*
 * Derives a device's person limit and accepted IDs from its number.
 */
#include "reguly/LimitOsob.h"

#include "reguly/LiczbaZPoczatku.h"

namespace {

constexpr int NajwiekszyNumerMalegoLimitu = 300;
constexpr int MalyLimit = 254;
constexpr int DuzyLimit = 1000;
constexpr int PierwszyNumerDuzychId = 400;
constexpr long PierwszeDuzeId = 1000;

}  // namespace

int LimitOsobUrzadzenia(QStringView numer)
{
    // An unreadable number is 0 and gets the smaller limit.
    return LiczbaZPoczatku(numer) > NajwiekszyNumerMalegoLimitu ? DuzyLimit : MalyLimit;
}

bool LimitOsobOsiagniety(QStringView numer, long liczba)
{
    return liczba >= LimitOsobUrzadzenia(numer);
}

bool UrzadzeniePrzyjmujeOsobe(QStringView numer, long idOsoby)
{
    // The two thresholds differ: device 350 may hold 1000 persons yet refuses ID 1000.
    return idOsoby < PierwszeDuzeId || LiczbaZPoczatku(numer) >= PierwszyNumerDuzychId;
}
