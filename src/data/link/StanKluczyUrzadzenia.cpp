/*
 * Reads one device's connection, alarms and key positions out of its klucze rows, and words them
 * for the printout and the hint over a position. CzytajStanKluczy gathers everything into a
 * StanKluczy, taking the key and locker counts from CzytajUrzadzenie to decide which rows count as
 * positions; TekstStanuKluczy then prints the positions it is given without reading again. Reading
 * is not free of writes: an empty NrKlucza is replaced by zero on the way.
 * PrzelaczOznaczenieKlucza keeps the operator's mark inside TypZD, as 100 added to the event code.
 */
#include "link/StanKluczyUrzadzenia.h"

#include "core/DataJezyka.h"
#include "core/PodajTekst.h"
#include "link/StanKlucza.h"
#include "tables/Terminale.h"

#include <cmath>

namespace {

constexpr int DlugoscNazwy = 20;
constexpr int DlugoscStanu = 20;
const QString KoniecLinii = QStringLiteral("\r\n");

// NrKlucza as the state code a button is painted by: Null, blank, or a value
// that is no byte counts as 0.
std::uint8_t KodKlucza(const QVariant& nrKlucza)
{
    bool liczba = false;
    const double n = nrKlucza.toString().trimmed().toDouble(&liczba);
    if (!liczba || !std::isfinite(n) || n < 0 || n > 255)
        return 0;
    return static_cast<std::uint8_t>(std::nearbyint(n));
}

// An empty NrKlucza: Null, blank, or a number equal to 0.
bool PustyNrKlucza(const QVariant& nrKlucza)
{
    if (!nrKlucza.isValid() || nrKlucza.toString().trimmed().isEmpty())
        return true;
    bool liczba = false;
    const double n = nrKlucza.toString().trimmed().toDouble(&liczba);
    // Text that is no number is not empty: KodKlucza paints it as 0, but the stored value is left
    // alone.
    return liczba && n == 0;
}

}  // namespace

std::optional<AlarmyUrzadzenia> RozpoznajAlarmy(const QString& txt)
{
    if (txt.isEmpty())
        return std::nullopt;
    const int maska = txt.at(0).unicode() - u'0';
    // A blank gives 32 - 48 = -16 and is refused here; "5" gives 5, binary 101, which raises
    // indicators 0 and 2.
    if (maska < 0 || maska >= (1 << LiczbaAlarmow))
        return std::nullopt;
    AlarmyUrzadzenia alarmy{};
    for (int i = 0; i < LiczbaAlarmow; ++i)
        alarmy[i] = (maska & (1 << i)) != 0;
    return alarmy;
}

PolaczenieUrzadzenia RozpoznajPolaczenie(const QString& txt)
{
    return {txt.trimmed(), txt.contains(QLatin1String("Brak"))};
}

bool PozycjaUrzadzenia(int p, int iloscKluczy, int iloscSchowkow)
{
    if (p < 1 || p > LiczbaPozycjiKluczy)
        return false;
    const int pierwszySchowek = PierwszySchowek(iloscKluczy);
    // With 20 keys and 4 lockers the first locker is 33, so 1..20 and 33..36 are shown and the
    // unused rest of the second key row, 21..32, is not.
    return p <= iloscKluczy || (p >= pierwszySchowek && p < pierwszySchowek + iloscSchowkow);
}

StanKluczy CzytajStanKluczy(const QString& numer)
{
    StanKluczy stan;
    stan.polaczenie = RozpoznajPolaczenie(CzytajZapiszKlucz(numer, WierszPolaczenia, TrybKlucza::Odczyt).wiersz.TXT);
    stan.alarmy = RozpoznajAlarmy(CzytajZapiszKlucz(numer, WierszAlarmow, TrybKlucza::Odczyt).wiersz.TXT);

    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    // For an unknown device both counts are 0, and PozycjaUrzadzenia then refuses every row, so
    // nothing is listed and no zero is stored.
    const int iloscKluczy = urzadzenie ? urzadzenie->IloscKluczy : 0;
    const int iloscSchowkow = urzadzenie ? urzadzenie->IloscSchowkow : 0;
    stan.pierwszySchowek = PierwszySchowek(iloscKluczy);
    if (urzadzenie)
        stan.wersja = urzadzenie->WersjaDEP;

    for (const WierszPozycjiKlucza& w : CzytajPozycjeKluczy(numer)) {
        // Text that is no whole number converts to 0, which lies outside the positions and is
        // skipped.
        const int p = w.NRST.trimmed().toInt();
        if (!PozycjaUrzadzenia(p, iloscKluczy, iloscSchowkow))
            continue;
        // The exact text "0" is excluded so that a row already put right is not written again at
        // each reading; the old value goes along with the call.
        if (PustyNrKlucza(w.NrKlucza) && w.NrKlucza.toString() != QLatin1String("0"))
            UstawZerowyNrKlucza(numer, w.NRST, w.NrKlucza);
        stan.pozycje.push_back({p, KodKlucza(w.NrKlucza), static_cast<std::int16_t>(w.TypZD), w.TXT, w.Nazwa});
    }
    return stan;
}

QString TekstStanuKlucza(int typZD)
{
    // A marked position carries 100 or more and falls to the default, so its state prints as
    // blanks.
    switch (typZD) {
    case 1:
        return PodajTekst(418);
    case 2:
        return PodajTekst(419);
    case 7:
    case 12:
        return PodajTekst(395);
    case 8:
        return PodajTekst(115);
    case 9:
        return PodajTekst(175);
    default:
        return {};
    }
}

QString TekstStanuKluczy(const QString& numer, const std::vector<PozycjaKlucza>& pozycje, const QDateTime& teraz)
{
    // Four lone CRs: four empty lines above the heading.
    QString tekst = QStringLiteral("\r\r\r\r\t") + DataDlugaJezyka(teraz.date()) + QLatin1Char(' ') +
                    CzasDlugiJezyka(teraz.time()) + QStringLiteral("   Stan kluczy urządzenia - ") + numer +
                    QLatin1Char('.') + KoniecLinii + KoniecLinii;
    for (const PozycjaKlucza& p : pozycje) {
        // The last argument makes leftJustified cut longer names too, which keeps the state column
        // in line.
        const QString nazwa =
            p.Nazwa ? p.Nazwa->leftJustified(DlugoscNazwy, QLatin1Char(' '), true) : QString(10, QLatin1Char(' '));
        tekst += QLatin1Char('\t') + QStringLiteral("%1").arg(p.pozycja, 3, 10, QLatin1Char('0')) +
                 QStringLiteral(" - ") + nazwa + QStringLiteral("  ") +
                 TekstStanuKlucza(p.TypZD).leftJustified(DlugoscStanu, QLatin1Char(' '), true) + p.TXT + KoniecLinii;
    }
    return tekst;
}

QString PodpowiedzKlucza(const WierszKlucza& wiersz)
{
    // A marked position, such as 102 for event 2, matches no case and shows its name alone.
    switch (wiersz.TypZD) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 12:
        return wiersz.TXT.trimmed() + QStringLiteral(" - ") + wiersz.Nazwa.trimmed();
    default:
        return wiersz.Nazwa.trimmed();
    }
}

WynikOznaczenia PrzelaczOznaczenieKlucza(const QString& numer, int pozycja)
{
    constexpr int Oznaczenie = 100;
    const auto wiersz = static_cast<std::uint8_t>(pozycja);
    WierszKlucza w = CzytajZapiszKlucz(numer, wiersz, TrybKlucza::Odczyt).wiersz;
    // The mark is read back from the value itself: 2 becomes 102, and the next call returns it to
    // 2. An unmarked code is at most 99, so the sum stays within a byte.
    const bool oznaczony = w.TypZD < Oznaczenie;
    w.TypZD = static_cast<std::uint8_t>(oznaczony ? w.TypZD + Oznaczenie : w.TypZD - Oznaczenie);
    // The mode names TypZD alone, so the other columns read a moment ago are not written back over
    // newer values.
    const WynikKlucza wynik = CzytajZapiszKlucz(numer, wiersz, TrybKlucza::TypZD, w);
    if (wynik.zapisano)
        return {oznaczony, std::nullopt};
    QString tekst = QStringLiteral("Nie można zapisać oznaczenia pozycji %1 urządzenia %2 w skrzynce wymiany "
                                   "(klucze.mdb).")
                        .arg(pozycja, 3, 10, QLatin1Char('0'))
                        .arg(numer);
    if (!wynik.blad.isEmpty())
        tekst += QStringLiteral("\r\n") + wynik.blad;
    // The write failed, so the answer is the state before the toggle, the opposite of what was
    // attempted.
    return {!oznaczony, Wiadomosc{tekst, platform::ui::MsgIcon::Critical}};
}
