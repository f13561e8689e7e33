// A card written as text in an import file, with the runtime's numeric
// value of a text that decides it: the input's first byte chooses the
// length of the card prefix, the rest is the text.
//
// Properties:
// - the numeric value is a number (never NaN), the same with every blank,
//   tab and line feed taken out, and that of its digits for a text of
//   digits; rounded it is a whole number;
// - a text is a card exactly when it has two characters or more and its
//   value is not 0; the card begins with the code: "0" and the last
//   character when that is a digit, "00" otherwise;
// - the number part of a text of digits keeps every digit, at least five;
// - the card staged is the prefix and the card in 14 characters;
// - the position list of the text's parts is three-digit codes of 001..999.

#include "core/KartaImportu.h"
#include "core/PlikTekstowyImportu.h"
#include "core/WartoscLiczbowa.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>

#include <cmath>

namespace {

void sprawdzWartosc(const QString& tekst)
{
    const double wartosc = WartoscLiczbowa(tekst);
    kavfuzz::require(!std::isnan(wartosc), "a value is a number", tekst);
    QString bezOdstepow = tekst;
    bezOdstepow.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    const double bez = WartoscLiczbowa(bezOdstepow);
    kavfuzz::require(bez == wartosc || (std::isinf(bez) && std::isinf(wartosc)), "blanks are passed over", tekst);
    static const QRegularExpression cyfry(QStringLiteral("\\A[0-9]{1,15}\\z"));
    if (cyfry.match(tekst).hasMatch())
        kavfuzz::require(wartosc == tekst.toDouble(), "digits read as their number", tekst);
    const double calkowita = CalkowitaZTekstu(tekst);
    kavfuzz::require(std::isinf(calkowita) || calkowita == std::floor(calkowita), "rounded is whole", tekst);
}

void sprawdzKarte(const QString& tekst)
{
    const std::optional<QString> numer = NumerKartyZTekstu(tekst);
    const bool karta = tekst.size() >= 2 && WartoscLiczbowa(tekst) != 0;
    kavfuzz::require(numer.has_value() == karta, "a card: two characters or more and a value", tekst);
    if (!numer)
        return;
    const QChar ostatni = tekst.back();
    const QString kod = ostatni >= u'0' && ostatni <= u'9' ? QStringLiteral("0") + ostatni : QStringLiteral("00");
    kavfuzz::require(numer->startsWith(kod), "the code is the last character", tekst + QStringLiteral(" -> ") + *numer);
    static const QRegularExpression cyfry(QStringLiteral("\\A[0-9]+\\z"));
    const QString reszta = tekst.left(tekst.size() - 2);
    if (cyfry.match(reszta).hasMatch())
        kavfuzz::require(numer->mid(2) == reszta.rightJustified(5, u'0'), "digits keep every digit",
                         tekst + QStringLiteral(" -> ") + *numer);
    const QString staged = KartaImportuZNumeru(*numer);
    kavfuzz::require(staged.size() == DlugoscKartyImportu
                         && staged == (PrefiksKartyImportu() + *numer).leftJustified(DlugoscKartyImportu, u' ', true),
                     "staged: the prefix and the card in 14 characters", staged);
}

void sprawdzStanowiska(const QString& tekst)
{
    const QString lista = ListaStanowiskImportu(tekst.split(u';'));
    kavfuzz::require(lista.size() % 3 == 0 && lista.size() <= 24, "eight codes at most", lista);
    for (qsizetype i = 0; i < lista.size(); i += 3) {
        bool liczba = false;
        const int kod = lista.mid(i, 3).toInt(&liczba);
        kavfuzz::require(liczba && kod >= 1 && kod <= 999, "a code of 001..999", lista);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int prefiks = data[0] % 16;
    opcje().DlugoscPrefiksuKarty = std::uint8_t(prefiks);
    stanInstalacji().PrefiksKarty = QStringLiteral("AB3456789012345").left(prefiks);
    const QString tekst = kavfuzz::textOf(data + 1, size - 1);
    sprawdzWartosc(tekst);
    sprawdzKarte(tekst);
    sprawdzStanowiska(tekst);
    return 0;
}
