// A source database of the import: the input is the file. When it opens as
// a source, every row is read as both layouts' listings and the copy read
// it; nothing is written into the source.
//
// Properties:
// - a source of more rows than the import takes reads no row;
// - a 3.8x line begins with the ID in at least four digits and ends with
//   the converted card of a card that has 14 characters once trimmed;
// - a 2004 line names the NID twice;
// - a staged card has 14 characters and a PIN is four or the default.

#include "core/KartaImportu.h"
#include "core/WierszeImportu.h"
#include "core/ZrodloImportu.h"
#include "db/DbError.h"
#include "support/FuzzSupport.h"

#include <QFile>

namespace {

void sprawdzWiersz(const ZrodloOsob& zrodlo, int wiersz)
{
    if (const std::optional<QString> karta = KartaDoZamiany(zrodlo.wartosc(wiersz, QStringLiteral("Karta")))) {
        const QString hex = ZamianaTMW(*karta);
        const QString linia = LiniaListy38x(zrodlo, wiersz, hex);
        kavfuzz::require(linia.endsWith(QStringLiteral(" | KartaHex - ") + hex), "a 3.8x line ends with its card",
                         linia);
        kavfuzz::require(linia.indexOf(QStringLiteral(" | ")) >= 4, "a 3.8x line begins with the ID", linia);
    }
    const QString nid = CyfryImportu(wiersz + 1, 5);
    const QString linia = LiniaListy2004(zrodlo, wiersz, wiersz + 1);
    kavfuzz::require(linia.startsWith(QStringLiteral("KAV- ")) && linia.contains(QStringLiteral(" | NID - ") + nid + QStringLiteral(" | "))
                         && linia.contains(QStringLiteral(" | PIN - ") + nid),
                     "a 2004 line names its NID twice", linia);
    kavfuzz::require(KartaZeZrodla(zrodlo.wartosc(wiersz, QStringLiteral("karta"))).size() == DlugoscKartyImportu,
                     "a staged card has 14 characters", linia);
    const QString pin = PinZeZrodla(zrodlo.wartosc(wiersz, QStringLiteral("pin")), QStringLiteral("0000"));
    kavfuzz::require(pin.size() <= 4, "a staged PIN has at most four characters", pin);
    for (const char* kolumna : {"Nrkav", "dostep", "NrBramki", "ID"})
        LiczbaPola(zrodlo.wartosc(wiersz, QString::fromLatin1(kolumna)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sciezka = kavfuzz::writeInput(QStringLiteral("zrodlo.mdb"), data, size);
    std::unique_ptr<ZrodloOsob> zrodlo;
    try {
        zrodlo = OtworzZrodloOsob(sciezka, QString());
    } catch (const platform::db::DbError&) {
        return 0;  // not a source: the open command shows it
    }
    const int n = zrodlo->liczbaWierszy();
    if (n > NajwiecejWierszyZrodla) {
        kavfuzz::require(zrodlo->wartosc(0, QStringLiteral("Karta")).isNull(), "an oversized source reads no row");
        return 0;
    }
    BrakujaceKolumny(KolumnyKopii(), zrodlo->kolumny());
    for (int wiersz = 0; wiersz < n; ++wiersz)
        sprawdzWiersz(*zrodlo, wiersz);
    return 0;
}
