// The department and firm list ListaDzialow.txt of the base folder, as the
// start-up reads it (WczytajListeDzialow).
//
// Property: the list holds entries 1..n without gaps, none blank, n at most
// 255, and nothing in entry 0 or after the last.

#include "core/ListaDzialow.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    opcje().SciezkaBazowa = kavfuzz::workFolder();
    kavfuzz::writeInput(QStringLiteral("ListaDzialow.txt"), data, size);
    WczytajListeDzialow();

    const auto& lista = stanInstalacji().ListaDzialow;
    kavfuzz::require(lista[0].isEmpty(), "entry 0 stays empty", lista[0]);
    int ostatni = 0;
    while (ostatni + 1 <= MaksLiczbaDzialow && !lista[ostatni + 1].isEmpty())
        ++ostatni;
    for (int i = 1; i <= ostatni; ++i)
        kavfuzz::require(!lista[i].trimmed().isEmpty(), "no entry is blank", QStringLiteral("entry %1").arg(i));
    for (std::size_t i = std::size_t(ostatni) + 1; i < lista.size(); ++i)
        kavfuzz::require(lista[i].isEmpty(), "the entries have no gap",
                         QStringLiteral("entry %1 after the last %2").arg(i).arg(ostatni));
    return 0;
}
