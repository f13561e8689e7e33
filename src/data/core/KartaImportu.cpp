#include "core/KartaImportu.h"

#include "state/Opcje.h"
#include "state/StanInstalacji.h"

#include <algorithm>

namespace {

constexpr int PierwszyZnakTMW = 5;  // characters 5..14 carry the number
constexpr int ZnakiTMW = 10;

// The installation's prefix, exactly as long as its configured length.
QString PrefiksImportu()
{
    const int dlugosc = DlugoscKartyImportu - DlugoscNumeruKarty();
    return stanInstalacji().PrefiksKarty.left(dlugosc).leftJustified(dlugosc, u'0');
}

}  // namespace

int DlugoscNumeruKarty()
{
    return DlugoscKartyImportu - std::clamp(int(opcje().DlugoscPrefiksuKarty), 0, DlugoscKartyImportu);
}

QString ZamianaTMW(const QString& karta)
{
    // Four bits per character, most significant first: 40 bits.
    QString bity;
    for (int i = 0; i < ZnakiTMW; ++i) {
        const int pozycja = PierwszyZnakTMW - 1 + i;
        const int kod = pozycja < karta.size() ? int(karta[pozycja].unicode()) : int(u'0');
        const int cyfra = std::clamp(kod - 48, 0, 15);
        bity += QString::number(cyfra, 2).rightJustified(4, u'0');
    }
    // Bits 2..32 and 36..39 (1-based); of these 35 the groups from the
    // fourth on are the eight digits.
    const QString wybrane = bity.mid(1, 31) + bity.mid(35, 4);
    QString wynik;
    for (int g = 0; g < 8; ++g)
        wynik += QString::number(wybrane.mid(3 + 4 * g, 4).toInt(nullptr, 2), 16).toUpper();
    return wynik;
}

QString KartaImportuWOsobach(const QString& karta)
{
    return karta.leftJustified(DlugoscKartyImportu, u' ', true).right(DlugoscNumeruKarty());
}

bool KartaPusta(const QString& karta)
{
    const QString numer = karta.trimmed();
    return std::all_of(numer.begin(), numer.end(), [](QChar c) { return c == u'0'; });
}

QString KartaZeZrodla(const QVariant& karta)
{
    const int dlugosc = DlugoscNumeruKarty();
    const QString tekst = karta.isValid() && !karta.isNull() ? karta.toString() : QString();
    return PrefiksImportu() + (tekst.size() == dlugosc ? tekst : QString(dlugosc, u'0'));
}

QString PinZeZrodla(const QVariant& pin, const QString& domyslnyPin)
{
    const QString cztery = pin.isValid() && !pin.isNull() ? pin.toString().left(4) : QString();
    return cztery.trimmed().isEmpty() ? domyslnyPin : cztery;
}
