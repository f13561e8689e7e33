// The fields of an import source as the import reads them: a card converted
// from the 3.8x layout, a card staged and cut for Osoby, a PIN, position
// codes at both strides, a device number and a whole number. The input's
// first byte chooses the length of the installation's card prefix; the rest
// is the field's text.
//
// Properties:
// - a converted card is eight upper-case hexadecimal digits, and for a card
//   whose characters 5..14 are decimal digits it is its characters 6..12
//   followed by the digit 8 * (digit 13 mod 2) + digit 14 div 2;
// - a staged card is 14 characters, and Osoby holds its last 14 - prefix
//   length; a source card of another length stands for none;
// - a staged PIN is the text's first four characters or the default PIN;
// - a position code has at most three characters, and a tested one is " "
//   or begins with a number above 0;
// - a device number is four digits of 0001..9998 naming the text's value.

#include "core/KartaImportu.h"
#include "core/WartoscLiczbowa.h"
#include "core/WierszeImportu.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>

namespace {

void sprawdzZamiane(const QString& karta)
{
    const QString hex = ZamianaTMW(karta);
    static const QRegularExpression osiemCyfr(QStringLiteral("^[0-9A-F]{8}$"));
    kavfuzz::require(osiemCyfr.match(hex).hasMatch(), "a converted card is eight hexadecimal digits", karta);
    const QString numer = karta.mid(4, 10);
    static const QRegularExpression dziesiecCyfr(QStringLiteral("^[0-9]{10}$"));
    if (dziesiecCyfr.match(numer).hasMatch()) {
        const int ostatnia = 8 * (numer[8].digitValue() % 2) + numer[9].digitValue() / 2;
        kavfuzz::require(hex == numer.mid(1, 7) + QString::number(ostatnia, 16).toUpper(),
                         "a decimal card keeps its digits", karta + QStringLiteral(" -> ") + hex);
    }
}

void sprawdzKarte(const QString& tekst)
{
    const int dlugosc = DlugoscNumeruKarty();
    const QString staged = KartaZeZrodla(tekst);
    kavfuzz::require(staged.size() == DlugoscKartyImportu, "a staged card has 14 characters", tekst);
    const QString wOsobach = KartaImportuWOsobach(staged);
    kavfuzz::require(wOsobach.size() == dlugosc, "Osoby holds the number behind the prefix", tekst);
    if (tekst.size() == dlugosc)
        kavfuzz::require(wOsobach == tekst, "a source card of the number's length is kept", tekst);
    else
        kavfuzz::require(KartaPusta(wOsobach), "a source card of another length stands for none", tekst);
    kavfuzz::require(KartaImportuWOsobach(tekst).size() == dlugosc, "any card is cut to the number's length", tekst);
}

void sprawdzPin(const QString& tekst)
{
    const QString pin = PinZeZrodla(tekst, QStringLiteral("0000"));
    kavfuzz::require(pin == QStringLiteral("0000") || pin == tekst.left(4), "a PIN is the first four or the default",
                     tekst);
}

void sprawdzStanowiska(const QString& tekst)
{
    for (const int krok : {3, 4}) {
        for (const bool tylkoNumery : {false, true}) {
            for (const QString& kod : KodyStanowiskImportu(tekst, krok, tylkoNumery)) {
                kavfuzz::require(kod.size() <= 3, "a position code has at most three characters", tekst);
                if (tylkoNumery)
                    kavfuzz::require(kod == QStringLiteral(" ") || WartoscLiczbowa(kod) > 0,
                                     "a tested code is blank or a number above 0", tekst + QStringLiteral(" -> ") + kod);
            }
        }
    }
}

void sprawdzNumer(const QString& tekst)
{
    const qlonglong wartosc = LiczbaPola(tekst);
    kavfuzz::require(wartosc >= std::numeric_limits<int>::min() && wartosc <= std::numeric_limits<int>::max(),
                     "a whole number fits 32 bits", tekst);
    if (const std::optional<QString> numer = NumerUrzadzeniaImportu(tekst)) {
        kavfuzz::require(numer->size() == 4 && numer->toInt() >= 1 && numer->toInt() <= 9998 && numer->toInt() == wartosc,
                         "a device number is four digits of 1..9998", tekst + QStringLiteral(" -> ") + *numer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int prefiks = data[0] % 16;  // 15 is out of range: taken as 14
    opcje().DlugoscPrefiksuKarty = std::uint8_t(prefiks);
    stanInstalacji().PrefiksKarty = QStringLiteral("12345678901234").left(prefiks);
    const QString tekst = kavfuzz::textOf(data + 1, size - 1);
    sprawdzZamiane(tekst);
    sprawdzKarte(tekst);
    sprawdzPin(tekst);
    sprawdzStanowiska(tekst);
    sprawdzNumer(tekst);
    return 0;
}
