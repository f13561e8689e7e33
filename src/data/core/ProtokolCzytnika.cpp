/*
 * Builds the frames sent to the card reader and cuts the card field out of its replies, working on
 * character codes with no state between calls.
 */
#include "core/ProtokolCzytnika.h"

namespace ProtokolCzytnika {
namespace {

constexpr char16_t STX = 2;
constexpr char16_t ETX = 3;
constexpr char16_t EOT = 4;
constexpr char16_t ENQ = 5;
constexpr char16_t DLE = 16;
// Between the field and ETX stand two characters the program does not use.
constexpr int ZnakowPrzedETX = 2;

}  // namespace

QChar ZnakKontrolny(const QString& komenda)
{
    char16_t wynik = 0;
    for (const QChar znak : komenda)
        wynik ^= znak.unicode();
    // For "A" (65) this is 65 xor 3 = 66, "B"; an empty command gives 3.
    return QChar(char16_t(wynik ^ ETX));
}

QString RamkaKomendy(const QString& komenda)
{
    return QChar(STX) + komenda + QChar(ETX) + ZnakKontrolny(komenda);
}

QString Adresowanie(const QString& adres)
{
    return adres + QChar(ENQ);
}

QString Potwierdzenie()
{
    return QChar(DLE) + QStringLiteral("1");
}

bool OdpowiedzZakonczona(const QString& odpowiedz)
{
    for (const char16_t znak : {STX, EOT, char16_t(0), char16_t(1), ETX})
        if (odpowiedz.contains(QChar(znak)))
            return true;
    return false;
}

std::optional<QString> PoleKarty(const QString& odpowiedz)
{
    const qsizetype etx = odpowiedz.indexOf(QChar(ETX));  // 0-based: position etx + 1
    // An ETX at index 16 gives 16 - 2 - 14 = 0, the first that leaves room for the field; at 15
    // the start is -1.
    const qsizetype poczatek = etx - ZnakowPrzedETX - DlugoscPolaKarty;
    if (etx < 0 || poczatek < 0)
        return std::nullopt;
    return odpowiedz.mid(poczatek, DlugoscPolaKarty);
}

}  // namespace ProtokolCzytnika
