// The configuration a device gives back through the reader program
// (notatki\konfig_NNNN.txt, Windows-1250, CR LF). The input's first byte
// chooses the device: its type, a number below 400, from 400 or from 3000, a
// version code of each layout, and the option ZapisKartHex; the rest is the
// file.
//
// Properties:
// - a header's values fit their columns: at most 192 keys, counts of at most
//   255, times of at most 99 seconds, door flags of at most 8 characters;
// - there are no more zones than the version's zone lines, each a zone string
//   of 48 hexadecimal digits, and its positions written back as a zone line
//   read as the same string;
// - every person record read has a person ID of 1..99999, a card of 14
//   characters, a PIN text of 9, modes, time windows and a language within
//   their digits, and position codes of three characters ("001".."255" or
//   blanks from two hexadecimal digits; none for a BEL depository's 5..8).

#include "files/AnsiText.h"
#include "link/KonfiguracjaUrzadzenia.h"
#include "support/FuzzSupport.h"
#include "tables/WersjaUrzadzenia.h"

namespace {

const QString HexCyfry = QStringLiteral("0123456789ABCDEF");

void sprawdzNaglowek(const NaglowekKonfiguracji& n, const QString& linia)
{
    const auto wZakresie = [](const std::optional<int>& v, int najwiecej) { return !v || (*v >= 0 && *v <= najwiecej); };
    kavfuzz::require(wZakresie(n.IloscKluczy, 192), "at most 192 keys", linia);
    kavfuzz::require(wZakresie(n.IloscSchowkow, 255) && wZakresie(n.LiczbaStanowisk, 255), "a count fits a byte",
                     linia);
    kavfuzz::require(wZakresie(n.CzasRygla, 99) && wZakresie(n.CzasSchowka, 99), "a time has two digits", linia);
    kavfuzz::require(n.panel.Monitor.size() <= 8 && n.panel.CzasRygla <= 99 && n.panel.CzasSchowka <= 99,
                     "a panel part fits its columns", linia);
}

void sprawdzStrefe(const QString& strefa)
{
    kavfuzz::require(strefa.size() == 48, "a zone string has 48 digits", strefa);
    QString linia = QStringLiteral("0012");
    for (int i = 0; i < 48; ++i) {
        const int cyfra = HexCyfry.indexOf(strefa[i]);
        kavfuzz::require(cyfra >= 0, "a zone string is upper-case hexadecimal", strefa);
        for (int b = 0; b < 4; ++b) {
            if (cyfra & (1 << b))
                linia += QStringLiteral("%1").arg(4 * i + 1 + b, 3, 10, QLatin1Char('0'));
        }
    }
    kavfuzz::require(StrefaZLiniiKonfiguracji(linia) == strefa, "a zone's positions read back alike",
                     strefa + QStringLiteral(" <- ") + linia);
}

void sprawdzRekord(const RekordOsobyKonfiguracji& r, const KontekstKonfiguracji& k, const QString& tekst)
{
    const bool bel = k.idTypu == IdTypuBEL;
    kavfuzz::require(r.IdOsoby >= 1 && r.IdOsoby <= 99999, "a person ID has at most five digits", tekst);
    kavfuzz::require(r.Karta.size() == 14 && r.Pin.size() == 9, "card and PIN text have their widths", tekst);
    kavfuzz::require(r.Tryb >= 0 && r.Tryb <= (bel ? 15 : 7) && r.IdTrybu >= 0 && r.IdTrybu <= (bel ? 7 : 3),
                     "a mode within its bits", tekst);
    kavfuzz::require(r.Tryb != 0 || r.IdTrybu == 0, "mode 0 has no access mode", tekst);
    kavfuzz::require(r.IdBramki >= 0 && r.IdBramki <= 9 && r.IdBramkiB >= 0 && r.IdBramkiB <= 9,
                     "a time window is one digit", tekst);
    kavfuzz::require(!r.KodJezyka || (*r.KodJezyka >= 0 && *r.KodJezyka <= 9), "a language is one digit", tekst);
    const bool wersja35 = WersjaRekordOsoby35(k.wersja);
    for (int n = 0; n < 8; ++n) {
        const QString& kod = r.ST[n];
        if (bel && !wersja35 && n >= 4) {
            kavfuzz::require(kod.isEmpty(), "a BEL depository has four positions", tekst);
            continue;
        }
        kavfuzz::require(kod.size() <= 3, "a position code has at most three characters", tekst);
        if (wersja35)
            continue;
        const bool puste = kod == QStringLiteral("   ");
        const int numer = kod.toInt();
        kavfuzz::require(puste || (kod.size() == 3 && numer >= 1 && numer <= 255), "a position code is 001..255",
                         tekst + QStringLiteral(" -> ") + kod);
    }
}

void sprawdz(const QStringList& linie, const KontekstKonfiguracji& k)
{
    const KonfiguracjaUrzadzenia konfiguracja = CzytajKonfiguracjeUrzadzenia(linie, k);
    kavfuzz::require(konfiguracja.naglowek.has_value() == !linie.isEmpty(), "a header exactly when there is a line");
    if (konfiguracja.naglowek)
        sprawdzNaglowek(*konfiguracja.naglowek, linie.front());
    kavfuzz::require(konfiguracja.strefy.size() <= std::size_t(LiczbaLiniiStrefKonfiguracji(k.wersja)),
                     "no more zones than zone lines");
    for (const QString& strefa : konfiguracja.strefy)
        sprawdzStrefe(strefa);
    for (const QString& tekst : RekordyBuforaOsob(konfiguracja.buforOsob)) {
        if (const std::optional<RekordOsobyKonfiguracji> r = CzytajRekordOsobyKonfiguracji(tekst, k))
            sprawdzRekord(*r, k, tekst);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses the device; the rest is the file.
    static const char* const numery[] = {"0012", "0412", "3100"};
    static const int typy[] = {IdTypuKAV, IdTypuTROM, IdTypuBEL};
    static const char* const wersje[] = {"35", "41", "42", "43", "57", "60", "A0", "a1", "  "};
    const int wybor = size > 0 ? data[0] : 0;
    const int idTypu = typy[(wybor / 3) % 3];
    const KontekstKonfiguracji k{QLatin1String(numery[wybor % 3]), idTypu, QLatin1String(wersje[(wybor / 9) % 9]),
                                 QStringLiteral("AB"), (wybor & 0x80) != 0};
    const QByteArray plik = size > 0 ? QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1))
                                     : QByteArray();
    sprawdz(platform::files::splitLines(platform::files::decodeAnsi(plik)), k);
    return 0;
}
