/*
 * Hands device commands to the reader program by two routes. The configuration request goes
 * straight into the mailbox slot; the others become records of the send file, which
 * DopiszIZlecZmiany announces at once and DopiszPolecenieKlucza leaves unannounced. An empty
 * result means success.
 */
#include "link/PoleceniaUrzadzenia.h"

#include "link/CzytajZapiszKlucz.h"
#include "link/PlikDoWyslania.h"
#include "link/Skrytki.h"
#include "state/ZmianyDoWyslania.h"

namespace {

const QString PolecenieKonfig = QStringLiteral("KONFIG");
constexpr int DlugoscNazwy = 20;  // klucze.Nazwa

// Appends one record of device `numer` and, once it is in the send file,
// posts "SAZMIANY" so that the reader program takes it.
std::optional<Wiadomosc> DopiszIZlecZmiany(const QString& numer, const QString& litera, const QString& dane,
                                           long idOperatora)
{
    std::optional<Wiadomosc> blad;
    if (!DopiszDoPlikuDoWyslania(numer, litera, dane, &blad))
        return blad;
    // When this post fails the record is already in the send file and stays there, so repeating
    // the request appends it a second time.
    return WyslijPolecenieZmian(idOperatora);
}

}  // namespace

std::optional<Wiadomosc> WyslijPolecenieKonfig(const QString& numer)
{
    WierszKlucza wartosci;
    wartosci.TXT = PolecenieKonfig;
    wartosci.Nazwa = TekstStalejDlugosci(numer, DlugoscNazwy);
    const WynikKlucza wynik =
        CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::Nazwa, wartosci);
    if (!wynik.zapisano)
        return Wiadomosc{PolecenieKonfig + u'\n' + wynik.blad, platform::ui::MsgIcon::Critical};
    zmianyDoWyslania().OdczytKonfiguracji = true;
    return std::nullopt;
}

std::optional<Wiadomosc> ZlecPonownyOdczytZdarzen(const QString& numer, const QDate& data, long idOperatora)
{
    // The date must be valid: QDate formats an invalid one as empty text, and the record would
    // lack the six characters RekordCaly expects.
    return DopiszIZlecZmiany(numer, QStringLiteral("i"), data.toString(QStringLiteral("yyMMdd")), idOperatora);
}

std::optional<Wiadomosc> PotwierdzAlarmDrzwi(const QString& numer, long idOperatora)
{
    if (std::optional<Wiadomosc> blad = DopiszIZlecZmiany(numer, QStringLiteral("n"), QString(), idOperatora))
        return blad;
    // From here on the record is queued and announced. A failure to write the row is reported, but
    // takes neither of them back.
    WierszKlucza potwierdzenie;
    potwierdzenie.TXT = QStringLiteral("True");
    const WynikKlucza wynik = CzytajZapiszKlucz(numer, WierszPotwierdzeniaAlarmu, TrybKlucza::TXT, potwierdzenie);
    if (wynik.zapisano)
        return std::nullopt;
    QString tekst = QStringLiteral("Nie można zapisać potwierdzenia alarmu urządzenia ") + numer +
                    QStringLiteral(" w skrzynce wymiany (klucze.mdb).");
    if (!wynik.blad.isEmpty())
        tekst += QStringLiteral("\r\n") + wynik.blad;
    return Wiadomosc{tekst, platform::ui::MsgIcon::Critical};
}

std::optional<Wiadomosc> DopiszPolecenieKlucza(const QString& numer, int pozycja)
{
    std::optional<Wiadomosc> blad;
    // The returned flag isn't needed, because blad is filled on each failure and stays empty on
    // success. Position 7 is written as "007".
    DopiszDoPlikuDoWyslania(numer, QStringLiteral("8"), QStringLiteral("%1").arg(pozycja, 3, 10, QLatin1Char('0')),
                            &blad);
    return blad;
}
