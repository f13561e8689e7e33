/*
 * Deletes a device's rows from OsobyWTerminalu and then calls the refresh function registered
 * beforehand, which is held in one function-local static.
 */
#include "link/UsunOsobyUrzadzenia.h"

#include "core/Instalacja.h"
#include "db/Connection.h"

#include <exception>
#include <utility>

namespace {

std::function<void()>& OdswiezanieOsobUrzadzenia()
{
    static std::function<void()> odswiez;
    return odswiez;
}

}  // namespace

void UstawOdswiezanieOsobUrzadzenia(std::function<void()> odswiez)
{
    OdswiezanieOsobUrzadzenia() = std::move(odswiez);
}

void UsunOsobyUrzadzenia(const QString& numerUrzadzenia)
{
    try {
        BazaTerminale().execute(QStringLiteral("DELETE FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = FALSE"),
                                {numerUrzadzenia});
    } catch (const std::exception&) {
        // The rows stay; the grid shows them as they are.
    }
    // An empty std::function tests false, so nothing is called while no grid is registered.
    if (const auto& odswiez = OdswiezanieOsobUrzadzenia())
        odswiez();
}
