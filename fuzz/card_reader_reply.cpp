// A reply of the interface card reader as the read cycle takes it, and a raw
// code of the USB reader, as bytes off the line (one character per byte).
//
// Properties:
// - a card field is 14 characters, the 14 ending two before the reply's
//   first ETX, which stands at position 17 or later; with no such ETX there
//   is no field;
// - a reply that gives a field is over (it holds ETX) and is acknowledged;
// - any five or more bytes decode into "0000" and ten characters of "0".."?".

#include "core/KartaZCzytnika.h"
#include "core/ProtokolCzytnika.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bajty(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString odpowiedz = QString::fromLatin1(bajty);
    const std::optional<QString> pole = ProtokolCzytnika::PoleKarty(odpowiedz);
    const qsizetype etx = odpowiedz.indexOf(QChar(3));
    if (pole) {
        kavfuzz::require(pole->size() == 14, "a card field is 14 characters", odpowiedz);
        kavfuzz::require(etx >= 16 && *pole == odpowiedz.mid(etx - 16, 14), "the field ends two before ETX",
                         odpowiedz);
        kavfuzz::require(ProtokolCzytnika::OdpowiedzZakonczona(odpowiedz), "a reply with a field is over",
                         odpowiedz);
    } else {
        kavfuzz::require(etx < 16, "a reply with room for a field gives it", odpowiedz);
    }

    const std::optional<QString> numer = NumerKartyZKodu(bajty);
    kavfuzz::require(numer.has_value() == (bajty.size() >= 5), "five bytes are a code", odpowiedz);
    if (numer) {
        kavfuzz::require(numer->size() == 14 && numer->startsWith(QLatin1String("0000")),
                         "a code reads as 0000 and ten characters", *numer);
        for (const QChar znak : *numer)
            kavfuzz::require(znak >= u'0' && znak <= u'?', "every character is 0..?", *numer);
    }
    return 0;
}
