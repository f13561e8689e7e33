/*
 * Normalises two stored values into a day range with both ends included, then derives from that
 * range how the active flag should change.
 */
#include "core/WaznoscOsoby.h"

#include <QDateTime>

namespace {

QDate Dzien(const QVariant& wartosc)
{
    // A value that can't be converted to a date also gives an invalid day, which leaves that side
    // open.
    return wartosc.isValid() && !wartosc.isNull() ? wartosc.toDate() : QDate();
}

}  // namespace

WaznoscOsoby WaznoscOsoby::zKolumn(const QVariant& OdKiedy, const QVariant& DoKiedy)
{
    return {Dzien(OdKiedy), Dzien(DoKiedy)};
}

QDate WaznoscOsoby::poczatek() const
{
    return odKiedy.isValid() ? odKiedy : QDate(2000, 1, 1);
}

QDate WaznoscOsoby::koniec() const
{
    return doKiedy.isValid() ? doKiedy : QDate(2090, 1, 1);
}

bool WaznoscOsoby::obejmuje(const QDate& dzien) const
{
    return poczatek() <= dzien && dzien <= koniec();
}

bool WaznoscOsoby::odwrocona() const
{
    // A one-day range, with start and end equal, does not count as reversed.
    return odKiedy.isValid() && doKiedy.isValid() && doKiedy < odKiedy;
}

std::optional<bool> AktywnoscPoZmianieWaznosci(const WaznoscOsoby& waznosc, bool aktywny, const QDate& dzis)
{
    if (waznosc.obejmuje(dzis))
        return true;
    if (aktywny)
        return false;
    return std::nullopt;
}
