// A key depository's person file as the import reads it: the input's first
// byte chooses the length of the installation's card prefix, the rest is
// the file, read through the record file as records 1..254 of 92 bytes.
//
// Properties:
// - every record gives its fields at their widths (name 40, positions 32,
//   card 8, PIN 4), a record past the end of the file an empty slot;
// - the staged card is 14 characters, the prefix first, and Osoby holds its
//   last 14 - prefix length; the staged PIN is the record number in five
//   digits and the record's PIN;
// - the lines of a person have the fixed widths of their fields;
// - a file's device number is none, or four digits 0001..9998 standing at
//   the end of the name.

#include "core/KartaImportu.h"
#include "core/PlikUrzadzeniaImportu.h"
#include "core/WierszeImportu.h"
#include "files/RecordFile.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/FuzzSupport.h"

#include <algorithm>

namespace {

void sprawdzRekord(int n, const RekordOsb& r, qint64 rekordyPliku)
{
    const QString gdzie = QStringLiteral("record %1").arg(n);
    kavfuzz::require(r.Nazwisko.size() == 40 && r.Stanowiska.size() == 32 && r.Karta.size() == 8 && r.Pin.size() == 4,
                     "the fields have their widths", gdzie);
    kavfuzz::require(r.Tryb >= 0 && r.Tryb <= 255 && r.Bramka >= 0 && r.Bramka <= 255, "bytes are bytes", gdzie);
    if (n > rekordyPliku)
        kavfuzz::require(!r.jestOsoba() && r.Karta == QStringLiteral("        "), "past the end: an empty slot", gdzie);

    const WpisOsobyTab wpis = WpisZRekorduOsb(n, r);
    const QString karta = wpis.Karta.tekst();
    kavfuzz::require(karta.size() == DlugoscKartyImportu && karta.startsWith(PrefiksKartyImportu()),
                     "a staged card is the prefix and the number in 14 characters", karta);
    kavfuzz::require(KartaImportuWOsobach(karta).size() == DlugoscNumeruKarty(), "Osoby holds the number", karta);
    kavfuzz::require(wpis.Pin.tekst() == QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) + r.Pin,
                     "the staged PIN is the number and the PIN", wpis.Pin.tekst());
    kavfuzz::require(!wpis.Nazwisko.wypelnione() && !wpis.Funkcja.wypelnione(), "nothing else is staged", gdzie);

    const QString numer = QStringLiteral("0012");
    const QString opis = QStringLiteral("ID - 5 Ktoś");
    const QString kartaOsoby = KartaImportuWOsobach(karta);
    const int staly = 4 + 3 + 4 + 1 + 40 + 2 + 14 + 2 + 2;
    kavfuzz::require(LiniaZnanejKartyOsb(numer, n, r, wpis, opis, kartaOsoby).size()
                         == staly + opis.size() + kartaOsoby.size(),
                     "a known card's line has fixed widths", gdzie);
    kavfuzz::require(LiniaRaportuOsb(numer, n, r, wpis, opis, kartaOsoby).endsWith(QStringLiteral("| ") + opis),
                     "a report line ends with the person found", gdzie);
    const QString d2 = LiniaOsobyOsb(numer, 1000 + n - 1, r, wpis);
    kavfuzz::require(d2.startsWith(QStringLiteral("KAV - 0012| NID - ")) && d2.endsWith(QStringLiteral("| PIN - ") + wpis.Pin.tekst().left(5)
                                                                                 + UkrytyPin(wpis.Pin.tekst().mid(5)))
                         && d2.contains(r.Nazwisko + QStringLiteral("| ") + QString::number(r.Tryb) + QStringLiteral(" | ")
                                        + r.Stanowiska),
                     "a person's line holds its fields, its PIN hidden", d2);
}

void sprawdzNumer(const QString& nazwa)
{
    const std::optional<QString> numer = NumerUrzadzeniaZPlikuOsb(nazwa);
    if (!numer)
        return;
    kavfuzz::require(numer->size() == 4 && nazwa.mid(nazwa.size() - 8, 4) == *numer, "the number ends the name", nazwa);
    bool liczba = false;
    const int wartosc = numer->toInt(&liczba);
    kavfuzz::require(liczba && wartosc >= 1 && wartosc <= 9998 && !numer->contains(u'+') && !numer->contains(u' '),
                     "four digits of 0001..9998", nazwa);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int prefiks = data[0] % 16;  // 15 is out of range: taken as 14
    opcje().DlugoscPrefiksuKarty = std::uint8_t(prefiks);
    stanInstalacji().PrefiksKarty = QStringLiteral("AB3456789012345").left(prefiks);
    const QString sciezka = kavfuzz::writeInput(QStringLiteral("X0012.osb"), data + 1, size - 1);
    platform::files::RandomAccessFile plik;
    kavfuzz::require(plik.open(sciezka, DlugoscRekorduOsb), "the file opens", plik.errorString());
    const qint64 rekordy = plik.recordCount();
    for (int n = 1; n <= RekordyPlikuOsb; ++n)
        sprawdzRekord(n, CzytajRekordOsb(plik.get(n)), rekordy);
    plik.close();
    sprawdzNumer(kavfuzz::textOf(data + 1, std::min<std::size_t>(size - 1, 64)) + QStringLiteral(".osb"));
    return 0;
}
