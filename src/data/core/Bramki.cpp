/*
 * Keeps a ten-slot table of time windows and a card prefix in memory and moves it to and from a
 * file of fixed 34-byte records. Loading decodes each record into its fields and also keeps the
 * raw bytes; saving encodes the fields over those bytes and lays the result over the file's
 * current content. Readers and writers share the one table without a lock, so a load must come
 * before a save, or empty records overwrite the stored ones.
 */
#include "core/Bramki.h"

#include "core/Instalacja.h"
#include "files/CheckedWrite.h"
#include "files/RecordFile.h"
#include "files/SystemError.h"

#include <QFile>

#include <cerrno>

using platform::files::FixedRecord;
using platform::files::RandomAccessFile;

namespace {

constexpr int PoleDataOd = 0;
constexpr int PoleDataDo = 8;
constexpr int PolePasekLewa = 16;
constexpr int PolePasekSzerokosc = 18;
constexpr int PoleTekst = 20;

const QDate DzienZero(1899, 12, 30);

Wiadomosc BladZapisuBramek(const QString& sciezka, const QString& powod)
{
    return {QStringLiteral("Nie można zapisać pliku ") + sciezka + QStringLiteral(".\r\n") + powod,
            platform::ui::MsgIcon::Critical};
}

}  // namespace

RekordBramki RekordBramki::zBajtow(const QByteArray& bajty)
{
    // Short input is filled with zeros and longer input cut, so the field offsets below always lie
    // within the 34 bytes.
    const FixedRecord rekord(bajty.leftJustified(Dlugosc, '\0', true));
    RekordBramki wynik;
    wynik.DataOd = rekord.dateTime(PoleDataOd);
    wynik.DataDo = rekord.dateTime(PoleDataDo);
    wynik.PasekLewa = rekord.int16(PolePasekLewa);
    wynik.PasekSzerokosc = rekord.int16(PolePasekSzerokosc);
    wynik.Tekst = rekord.text(PoleTekst, DlugoscTekstu);
    wynik.Odczytany = rekord.bytes();
    return wynik;
}

QByteArray RekordBramki::bajty() const
{
    // Decoding the kept bytes again gives the values to compare with; only a field that differs is
    // encoded, because decoding and re-encoding need not give back the same bytes.
    const RekordBramki jakOdczytany = zBajtow(Odczytany);
    FixedRecord rekord(jakOdczytany.Odczytany);
    if (DataOd != jakOdczytany.DataOd)
        rekord.setDateTime(PoleDataOd, DataOd);
    if (DataDo != jakOdczytany.DataDo)
        rekord.setDateTime(PoleDataDo, DataDo);
    if (PasekLewa != jakOdczytany.PasekLewa)
        rekord.setInt16(PolePasekLewa, PasekLewa);
    if (PasekSzerokosc != jakOdczytany.PasekSzerokosc)
        rekord.setInt16(PolePasekSzerokosc, PasekSzerokosc);
    if (Tekst != jakOdczytany.Tekst)
        rekord.setText(PoleTekst, DlugoscTekstu, Tekst);
    return rekord.bytes();
}

QString RekordBramki::godziny() const
{
    const QString format = QStringLiteral("HH:mm");
    return DataOd.time().toString(format) + QStringLiteral(" - ") + DataDo.time().toString(format);
}

QString RekordBramki::tekstDlaOsob() const
{
    return pusta() ? QStringLiteral(" ") : godziny();
}

RekordBramki RekordBramki::narysowana(const QTime& od, const QTime& do_, int lewo, int szerokosc) const
{
    RekordBramki wynik = *this;
    const QTime polnoc(0, 0);
    // Both ends get the same day, so comparing them compares times alone: 22:00 to 06:00 gives
    // DataOd > DataDo, a window past midnight.
    wynik.DataOd = QDateTime(DzienZero, od == do_ ? polnoc : od);
    wynik.DataDo = QDateTime(DzienZero, od == do_ ? polnoc : do_);
    wynik.PasekLewa = static_cast<std::int16_t>(lewo);
    wynik.PasekSzerokosc = static_cast<std::int16_t>(szerokosc);
    return wynik;
}

std::array<RekordBramki, 10>& Bramki()
{
    static std::array<RekordBramki, 10> tabela;
    return tabela;
}

void WyczyscBramki()
{
    Bramki().fill(RekordBramki{});
}

QString GodzinyBramki(int okno)
{
    // at() throws std::out_of_range for an index outside 0..9.
    return Bramki().at(okno).godziny();
}

QString PlikBramek()
{
    return SciezkaWBazie(QStringLiteral("\\bramki.cfg"));
}

bool WczytajBramki(const QString& sciezka)
{
    RandomAccessFile plik;
    if (!plik.open(sciezka, RekordBramki::Dlugosc))
        return false;
    for (int n = 1; n <= RekordPrefiksuKarty; ++n)
        Bramki()[n] = RekordBramki::zBajtow(plik.get(n));
    plik.close();
    return true;
}

std::optional<Wiadomosc> ZapiszBramki(int ostatni)
{
    // The whole file is written anew and replaces the old one only when
    // complete: a full disk leaves the old records as they were.
    const QString sciezka = PlikBramek();
    QByteArray plik;
    if (QFile::exists(sciezka)) {
        QFile stary(sciezka);
        // Cleared so that an error code left by an earlier call is not reported as the reason for
        // this failure.
        errno = 0;
        if (!stary.open(QIODevice::ReadOnly))
            return BladZapisuBramek(sciezka, platform::files::fileErrorText(stary, errno));
        plik = stary.readAll();
    }
    // With ostatni 9 this is 306 bytes; a shorter file is extended with zeros, a longer one keeps
    // its tail.
    const qsizetype koniec = qsizetype(ostatni) * RekordBramki::Dlugosc;
    if (plik.size() < koniec)
        plik.append(QByteArray(koniec - plik.size(), '\0'));
    // Records count from 1, so record 9 starts at byte 272. The index is unchecked: ostatni must
    // not exceed 9.
    for (int n = 1; n <= ostatni; ++n)
        plik.replace((n - 1) * RekordBramki::Dlugosc, RekordBramki::Dlugosc, Bramki()[n].bajty());
    QString blad;
    if (!platform::files::replaceFile(sciezka, plik, &blad))
        return BladZapisuBramek(sciezka, blad);
    return std::nullopt;
}

QString PrefiksKartyZBramek(int dlugosc)
{
    if (dlugosc <= 0)
        return {};
    const QString prefiks = Bramki()[RekordPrefiksuKarty].Tekst.left(dlugosc);
    // A record never written (a new, empty file) holds no prefix, not blanks.
    return prefiks.trimmed().isEmpty() ? QString() : prefiks;
}

std::optional<Wiadomosc> ZapiszPrefiksKarty(const QString& prefiks)
{
    // The table changes before the write, so the new prefix stays in memory even when an error
    // message is returned.
    Bramki()[RekordPrefiksuKarty].Tekst = prefiks.leftJustified(RekordBramki::DlugoscTekstu, u' ', true);
    return ZapiszBramki();
}
