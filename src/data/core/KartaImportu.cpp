#include "core/KartaImportu.h"

#include "core/WartoscLiczbowa.h"
#include "core/WierszeImportu.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PierwszyZnakTMW = 5;  // characters 5..14 carry the number
constexpr int ZnakiTMW = 10;

constexpr int CyfryNumeruKarty = 5;
constexpr int CyfryKoduKarty = 2;
// Beyond this a number's digits are no longer exact in a double.
constexpr double NajwiekszaDokladna = 1e15;

// A text formatted as a number of at least `cyfry` digits, as the runtime
// formats a text: a text that is a number (blanks around it aside) gives its
// value rounded, half away from zero; any other text stays as it is.
QString TekstWCyfrach(QStringView tekst, int cyfry)
{
    static const QRegularExpression same(QStringLiteral("\\A *([0-9]+) *\\z"));
    static const QRegularExpression liczba(QStringLiteral("\\A *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eEdD][+-]?[0-9]+)? *\\z"));
    const QString t = tekst.toString();
    // Digits alone keep every digit, however many.
    if (const QRegularExpressionMatch cyfryTekstu = same.match(t); cyfryTekstu.hasMatch())
        return cyfryTekstu.captured(1).rightJustified(cyfry, u'0');
    if (!liczba.match(t).hasMatch())
        return t;
    const double wartosc = std::round(WartoscLiczbowa(t));
    if (!(std::abs(wartosc) < NajwiekszaDokladna))
        return t;
    return CyfryImportu(qlonglong(wartosc), cyfry);
}

}  // namespace

QString PrefiksKartyImportu()
{
    const int dlugosc = DlugoscKartyImportu - DlugoscNumeruKarty();
    return stanInstalacji().PrefiksKarty.left(dlugosc).leftJustified(dlugosc, u'0');
}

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
    return PrefiksKartyImportu() + (tekst.size() == dlugosc ? tekst : QString(dlugosc, u'0'));
}

QString PinZeZrodla(const QVariant& pin, const QString& domyslnyPin)
{
    const QString cztery = pin.isValid() && !pin.isNull() ? pin.toString().left(4) : QString();
    return cztery.trimmed().isEmpty() ? domyslnyPin : cztery;
}

std::optional<QString> NumerKartyZTekstu(QStringView tekst)
{
    if (tekst.size() < 2 || WartoscLiczbowa(tekst) == 0)
        return std::nullopt;
    const QString kod = TekstWCyfrach(QString::number(WartoscLiczbowa(tekst.right(1))), CyfryKoduKarty);
    return kod + TekstWCyfrach(tekst.left(tekst.size() - 2), CyfryNumeruKarty);
}

QString KartaImportuZNumeru(const QString& numer)
{
    return (PrefiksKartyImportu() + numer).leftJustified(DlugoscKartyImportu, u' ', true);
}
