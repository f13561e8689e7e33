// A text file of the import, csv or txt: the input's first byte chooses the
// kind (its lowest bit) and the length of the card prefix (the rest), the
// second is the separator, the rest the file in Windows-1250, split into
// lines as the import reads it (quoted line breaks kept in their lines).
//
// Properties:
// - the format check passes a file whose every line that is not blank has
//   enough separators (outside quoted fields) and of which at most 64000
//   count, and names the first bad line otherwise;
// - a checked file gives csv entries 1, 2, ... for its lines that are not
//   blank; txt entries that grow only after a line with a card;
// - every staged field has its width; a staged card is the prefix and a
//   number in 14 characters; a txt device is its value in at least four
//   digits, the position list three-digit codes of 001..999 back to back;
// - the preview lines have the fixed widths of their fields.

#include "core/KartaImportu.h"
#include "core/PlikTekstowyImportu.h"
#include "core/PolaLiniiImportu.h"
#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using Rodzaj = RodzajPlikuTekstowego;

void sprawdzFormat(const QStringList& linie, Rodzaj rodzaj, QChar separator, const std::optional<BladFormatuPliku>& blad)
{
    const int najmniej = rodzaj == Rodzaj::Csv ? 2 : 10;
    long liczone = 0;
    for (const QString& linia : linie) {
        if (LiniaPusta(linia))
            continue;
        if (PodzielLinieImportu(linia, separator, najmniej).pola.size() < najmniej) {
            kavfuzz::require(blad && blad->rodzaj == BladFormatuPliku::ZaMaloSeparatorow && blad->linia == linia,
                             "the first bad line is named", linia);
            return;
        }
        if (++liczone > NajwiecejLiniiPlikuTekstowego) {
            kavfuzz::require(blad && blad->rodzaj == BladFormatuPliku::ZaDuzoLinii, "too many lines are refused");
            return;
        }
    }
    kavfuzz::require(!blad, "a good file passes", blad ? blad->linia : QString());
}

void sprawdzKarte(const QString& karta)
{
    kavfuzz::require(karta.size() == DlugoscKartyImportu && karta.startsWith(PrefiksKartyImportu()),
                     "a staged card is the prefix and a number in 14 characters", karta);
}

void sprawdzCsv(const std::vector<OsobaZPlikuTekstowego>& osoby, long niePuste)
{
    kavfuzz::require(long(osoby.size()) == niePuste, "every line that is not blank is a person");
    for (size_t i = 0; i < osoby.size(); ++i) {
        const OsobaZPlikuTekstowego& o = osoby[i];
        kavfuzz::require(o.wpis == long(i + 1) && !o.bezKarty, "csv entries are numbered from 1");
        kavfuzz::require(o.dane.Nazwisko.tekst().size() == 40 && o.dane.Funkcja.tekst().size() == 20
                             && o.dane.Pin.tekst() == QStringLiteral("0000     "),
                         "csv fields have their widths", o.dane.Nazwisko.tekst());
        sprawdzKarte(o.dane.Karta.tekst());
        kavfuzz::require(LiniaPodgladuCsv(o).size() == 4 + 3 + 40 + 3 + 20 + 3 + 14, "a csv preview line has fixed widths",
                         LiniaPodgladuCsv(o));
    }
}

void sprawdzTxt(const std::vector<OsobaZPlikuTekstowego>& osoby, long niePuste)
{
    static const QRegularExpression urzadzenie(QStringLiteral("\\A-?[0-9]{4,}\\z"));
    static const QRegularExpression stanowiska(QStringLiteral("\\A(00[1-9]|0[1-9][0-9]|[1-9][0-9]{2}){0,8} *\\z"));
    kavfuzz::require(long(osoby.size()) == niePuste, "every line that is not blank is read");
    long nastepny = 1;
    for (const OsobaZPlikuTekstowego& o : osoby) {
        kavfuzz::require(o.wpis == nastepny, "a txt entry grows after a line with a card only");
        if (o.bezKarty)
            continue;
        ++nastepny;
        kavfuzz::require(urzadzenie.match(o.urzadzenie).hasMatch(), "a device in at least four digits", o.urzadzenie);
        const QString nazwisko = o.dane.Nazwisko.tekst();
        kavfuzz::require(nazwisko.size() == 40 && (LiniaPusta(nazwisko) || !nazwisko.startsWith(u' ')),
                         "a txt name is trimmed, 40 wide", nazwisko);
        kavfuzz::require(o.dane.Stanowiska.tekst().size() == 32 && stanowiska.match(o.dane.Stanowiska.tekst()).hasMatch(),
                         "positions are codes of 001..999", o.dane.Stanowiska.tekst());
        sprawdzKarte(o.dane.Karta.tekst());
        kavfuzz::require(!o.dane.Pin.wypelnione() && !o.dane.Funkcja.wypelnione(), "a txt line stages no PIN or function");
        kavfuzz::require(LiniaPodgladuTxt(o).size() == o.urzadzenie.size() + 3 + 40 + 3 + 14 + 3 + 32,
                         "a txt preview line has fixed widths", LiniaPodgladuTxt(o));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Rodzaj rodzaj = data[0] & 1 ? Rodzaj::Txt : Rodzaj::Csv;
    const int prefiks = (data[0] >> 1) % 16;
    opcje().DlugoscPrefiksuKarty = std::uint8_t(prefiks);
    stanInstalacji().PrefiksKarty = QStringLiteral("AB3456789012345").left(prefiks);
    const QChar separator = platform::files::decodeAnsi(QByteArray(1, char(data[1]))).front();
    const QStringList linie = LinieTekstuImportu(
        platform::files::decodeAnsi(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2))),
        separator);

    const std::optional<BladFormatuPliku> blad = SprawdzFormatPliku(linie, rodzaj, separator);
    sprawdzFormat(linie, rodzaj, separator, blad);
    if (blad)
        return 0;
    const long niePuste = long(std::count_if(linie.begin(), linie.end(), [](const QString& l) { return !LiniaPusta(l); }));
    const std::vector<OsobaZPlikuTekstowego> osoby = CzytajLiniePliku(linie, rodzaj, separator, QStringLiteral("0000"));
    if (rodzaj == Rodzaj::Csv)
        sprawdzCsv(osoby, niePuste);
    else
        sprawdzTxt(osoby, niePuste);
    return 0;
}
