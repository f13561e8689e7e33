/*
 * Decodes the fixed-size records of a device's person file and turns them into staged entries and
 * report lines. CzytajRekordOsb cuts a record into fields, WpisZRekorduOsb builds the card and PIN
 * to stage from them, and the line builders take both results, because the name comes from the
 * record and the card from the entry. NumerUrzadzeniaZPlikuOsb works on the path alone.
 */
#include "core/PlikUrzadzeniaImportu.h"

#include "core/KartaImportu.h"
#include "core/WierszeImportu.h"
#include "files/RecordFile.h"

#include <algorithm>

namespace {

// Offsets count from 0 within the record.
constexpr int PoleNazwiska = 2;
constexpr int PoleBramki = 42;
constexpr int PoleStanowisk = 43;
constexpr int PoleTrybu = 75;
constexpr int PoleKarty = 77;
constexpr int PolePinu = 85;
constexpr int DlugoscNazwiska = 40;
constexpr int DlugoscStanowisk = 32;
constexpr int DlugoscKarty = 8;
constexpr int DlugoscPinu = 4;
constexpr int NajwiekszyNumer = 9998;

}  // namespace

RekordOsb CzytajRekordOsb(const QByteArray& rekord)
{
    // Padding to the full length keeps every field read below inside the record. If the record
    // ends before byte 75, the mode reads as 0 and jestOsoba() is false.
    const platform::files::FixedRecord r(rekord.leftJustified(DlugoscRekorduOsb, '\0', true));
    RekordOsb wynik;
    wynik.Nazwisko = r.text(PoleNazwiska, DlugoscNazwiska);
    wynik.Bramka = r.byte(PoleBramki);
    wynik.Stanowiska = r.text(PoleStanowisk, DlugoscStanowisk);
    wynik.Tryb = r.byte(PoleTrybu);
    wynik.Karta = r.text(PoleKarty, DlugoscKarty);
    wynik.Pin = r.text(PolePinu, DlugoscPinu);
    return wynik;
}

WpisOsobyTab WpisZRekorduOsb(int numer, const RekordOsb& rekord)
{
    WpisOsobyTab wpis;
    // Record 7 with PIN "1234" gives "000071234"; LiniaOsobyOsb relies on the number taking
    // exactly the first five characters.
    wpis.Pin = CyfryImportu(numer, 5) + rekord.Pin;
    wpis.Karta = PrefiksKartyImportu() + rekord.Karta.right(DlugoscNumeruKarty());
    return wpis;
}

std::optional<QString> NumerUrzadzeniaZPlikuOsb(const QString& sciezka)
{
    if (sciezka.size() < 8)
        return std::nullopt;
    const QString numer = sciezka.mid(sciezka.size() - 8, 4);
    // Digits are tested one by one because toInt would also accept a sign, as in "+012".
    if (!std::all_of(numer.begin(), numer.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int wartosc = numer.toInt();
    if (wartosc < 1 || wartosc > NajwiekszyNumer)
        return std::nullopt;
    // The text is returned rather than the value, so leading zeros survive: a path ending in
    // "0012.osb" gives "0012".
    return numer;
}

namespace {

QString PoczatekLiniiOsb(const QString& numer, int n, const RekordOsb& rekord, const WpisOsobyTab& wpis)
{
    return numer + QStringLiteral("| (") + CyfryImportu(n, 4) + u')' + rekord.Nazwisko + QStringLiteral("| ")
           + wpis.Karta.tekst() + QStringLiteral("| ");
}

}  // namespace

QString LiniaZnanejKartyOsb(const QString& numer, int n, const RekordOsb& rekord, const WpisOsobyTab& wpis,
                            const QString& opisOsoby, const QString& kartaOsoby)
{
    return PoczatekLiniiOsb(numer, n, rekord, wpis) + opisOsoby + QStringLiteral("| ") + kartaOsoby;
}

QString LiniaRaportuOsb(const QString& numer, int n, const RekordOsb& rekord, const WpisOsobyTab& wpis,
                        const QString& opisOsoby, const QString& kartaOsoby)
{
    return PoczatekLiniiOsb(numer, n, rekord, wpis) + kartaOsoby + QStringLiteral("| ") + opisOsoby;
}

QString LiniaOsobyOsb(const QString& numer, qlonglong nid, const RekordOsb& rekord, const WpisOsobyTab& wpis)
{
    // Only the record number, the first five characters, is shown as it is; the rest is the
    // person's own PIN and goes through UkrytyPin.
    return QStringLiteral("KAV - ") + numer + QStringLiteral("| NID - ") + CyfryImportu(nid, 5) + QStringLiteral(" | ")
           + rekord.Nazwisko + QStringLiteral("| ") + QString::number(rekord.Tryb) + QStringLiteral(" | ")
           + rekord.Stanowiska + QStringLiteral("| KARTA - ") + wpis.Karta.tekst() + QStringLiteral("| PIN - ")
           + wpis.Pin.tekst().left(5) + UkrytyPin(wpis.Pin.tekst().mid(5));
}
