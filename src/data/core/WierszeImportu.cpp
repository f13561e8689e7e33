/*
 * Turns raw import fields into listing and report lines and into the values of a new right. A
 * field first becomes text through TekstPola, so Null reads as empty; where a number is needed,
 * LiczbaPola limits it and CyfryImportu pads it with zeros. PINs pass through UkrytyPin before
 * they enter a line. Nothing is stored between calls.
 */
#include "core/WierszeImportu.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "core/ZrodloImportu.h"
#include "state/Opcje.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int DlugoscKartyDoZamiany = 14;
constexpr int SzerokoscNazwiskaListy = 30;
constexpr int NajwiekszyNumerUrzadzenia = 9998;
constexpr int TrybGSM = 4;

QString Pole(const ZrodloOsob& zrodlo, int wiersz, const char* kolumna)
{
    return TekstPola(zrodlo.wartosc(wiersz, QString::fromLatin1(kolumna)));
}

}  // namespace

QString TekstPola(const QVariant& pole)
{
    return pole.isValid() && !pole.isNull() ? pole.toString() : QString();
}

QString CyfryImportu(qlonglong liczba, int cyfry)
{
    // The magnitude is padded before the sign is added, so the sign takes no digit's place. A
    // longer number is not cut: 123456 at width 5 stays whole.
    const QString cyfryLiczby = QString::number(liczba < 0 ? -liczba : liczba).rightJustified(cyfry, u'0');
    return liczba < 0 ? u'-' + cyfryLiczby : cyfryLiczby;
}

qlonglong LiczbaPola(const QVariant& pole)
{
    const double wartosc = CalkowitaZTekstu(TekstPola(pole));
    if (std::isnan(wartosc))
        return 0;
    // The clamp must come before the cast, because converting a double outside the integer's
    // range, infinity included, is undefined. "99999999999" gives 2147483647.
    return qlonglong(std::clamp(wartosc, double(std::numeric_limits<int>::min()),
                                double(std::numeric_limits<int>::max())));
}

QString UkrytyPin(const QString& pin)
{
    // Length and blanks survive the masking: "12 4" becomes "** *".
    QString ukryty = pin;
    for (QChar& znak : ukryty)
        if (znak != u' ')
            znak = u'*';
    return ukryty;
}

std::optional<QString> KartaDoZamiany(const QVariant& karta)
{
    const QString tekst = TekstPola(karta);
    // Trimming serves only the length test, so padding blanks can't make a short card pass.
    if (tekst.trimmed().size() < DlugoscKartyDoZamiany)
        return std::nullopt;
    return tekst;
}

QString LiniaListy38x(const ZrodloOsob& zrodlo, int wiersz, const QString& kartaHex)
{
    return CyfryImportu(LiczbaPola(zrodlo.wartosc(wiersz, QStringLiteral("idosoby"))), 4) + QStringLiteral(" | ")
           + Pole(zrodlo, wiersz, "Nazwiskoimie").leftJustified(SzerokoscNazwiskaListy, u' ', true)
           + QStringLiteral(" | Karta - ") + Pole(zrodlo, wiersz, "Karta") + QStringLiteral(" | PIN - ")
           + UkrytyPin(Pole(zrodlo, wiersz, "pin")) + QStringLiteral(" | KartaHex - ") + kartaHex;
}

QString LiniaListy2004(const ZrodloOsob& zrodlo, int wiersz, qlonglong nid)
{
    const QString NID = CyfryImportu(nid, 5);
    return QStringLiteral("KAV- ") + Pole(zrodlo, wiersz, "Nrkav") + QStringLiteral(" | ")
           + CyfryImportu(LiczbaPola(zrodlo.wartosc(wiersz, QStringLiteral("ID"))), 5) + QStringLiteral(" | NID - ")
           + NID + QStringLiteral(" | ") + Pole(zrodlo, wiersz, "Nazwisko") + QStringLiteral(" | ")
           + Pole(zrodlo, wiersz, "Dostep") + QStringLiteral(" | ") + Pole(zrodlo, wiersz, "stanowiska")
           + QStringLiteral(" | Karta - ") + Pole(zrodlo, wiersz, "Karta") + QStringLiteral(" | PIN - ") + NID
           + UkrytyPin(Pole(zrodlo, wiersz, "pin").left(4));
}

QString LiniaRaportuKarty(const QVariant& nrkav, int r, const QString& nazwisko, const QString& opisOsoby,
                          const QString& kartaWOsobach)
{
    return TekstPola(nrkav) + QStringLiteral("; (") + QString::number(r) + u')' + nazwisko + QStringLiteral("; ")
           + opisOsoby + QStringLiteral("; ") + kartaWOsobach;
}

std::array<QString, 8> KodyStanowiskImportu(const QString& tekst, int krok, bool tylkoNumery)
{
    std::array<QString, 8> kody;
    for (int i = 0; i < 8; ++i) {
        // With krok 4, "001,002" fills slots 0 and 1 from offsets 0 and 4; slot 2 would start at
        // 8, past the seven characters, and stays empty. Under `tylkoNumery` such an empty slot
        // turns into " " too, since empty text has the value 0.
        const qsizetype poczatek = qsizetype(krok) * i;
        kody[i] = poczatek < tekst.size() ? tekst.mid(poczatek, 3) : QString();
        if (tylkoNumery && !(WartoscLiczbowa(kody[i]) > 0))
            kody[i] = QStringLiteral(" ");
    }
    return kody;
}

std::optional<QString> NumerUrzadzeniaImportu(const QVariant& numer)
{
    // An oversized value is clamped, not wrapped, so it stays above the limit and is refused. "12
    // 3" reads as 123 and gives "0123".
    const qlonglong wartosc = LiczbaPola(numer);
    if (wartosc < 1 || wartosc > NajwiekszyNumerUrzadzenia)
        return std::nullopt;
    return CyfryImportu(wartosc, 4);
}

QString TekstTrybuImportu(int tryb)
{
    if (tryb >= 0 && tryb <= 3)
        return PodajTekst(tryb + 1);
    if (tryb == TrybGSM)
        return QStringLiteral("GSM");
    return QString::number(tryb);
}

QString StempelMinutyImportu(const QDateTime& teraz)
{
    // Only the date follows the options, read at each call; the time pattern is fixed.
    return teraz.toString(opcje().FormatDatyKrotkiej) + u' ' + teraz.toString(QStringLiteral("HH:mm"));
}
