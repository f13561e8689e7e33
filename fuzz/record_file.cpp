// Files of fixed-length records (RandomAccessFile, FixedRecord), fuzzed as the
// time windows file bramki.cfg that the start-up reads (WczytajBramki,
// PrefiksKartyZBramek), and the same bytes as files of the other record
// lengths the program uses (92, 500, 1000).
//
// Properties:
// - the table Bramki() holds exactly what RekordBramki::zBajtow reads from
//   records 1..9;
// - a record taken apart and put together again is stable after the first
//   time (the first may lose what the fields can't hold: an invalid date, a
//   character outside the code page);
// - writing every record back as it was read leaves the file as it was,
//   only a partial last record filled up with zero bytes;
// - every field of every record can be read.

#include "core/Bramki.h"
#include "files/RecordFile.h"
#include "support/FuzzSupport.h"

#include <QFile>

using platform::files::FixedRecord;
using platform::files::RandomAccessFile;

namespace {

bool takiSam(const RekordBramki& a, const RekordBramki& b)
{
    return a.DataOd == b.DataOd && a.DataDo == b.DataDo && a.PasekLewa == b.PasekLewa
           && a.PasekSzerokosc == b.PasekSzerokosc && a.Tekst == b.Tekst;
}

QString opis(const RekordBramki& r)
{
    return QStringLiteral("[%1 %2 %3 %4 '%5']")
        .arg(r.DataOd.toString(Qt::ISODate), r.DataDo.toString(Qt::ISODate))
        .arg(r.PasekLewa)
        .arg(r.PasekSzerokosc)
        .arg(r.Tekst);
}

QByteArray zawartosc(const QString& sciezka)
{
    QFile plik(sciezka);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

void sprawdzBramki(const QString& sciezka)
{
    kavfuzz::require(WczytajBramki(sciezka), "bramki.cfg can be read");
    RandomAccessFile plik;
    kavfuzz::require(plik.open(sciezka, RekordBramki::Dlugosc), "bramki.cfg can be opened", plik.errorString());
    for (int n = 1; n <= RekordPrefiksuKarty; ++n) {
        const RekordBramki wczytany = RekordBramki::zBajtow(plik.get(n));
        kavfuzz::require(takiSam(Bramki()[n], wczytany), "the table holds the records read",
                         QStringLiteral("record %1").arg(n));
        const RekordBramki raz = RekordBramki::zBajtow(wczytany.bajty());
        const RekordBramki dwa = RekordBramki::zBajtow(raz.bajty());
        kavfuzz::require(takiSam(raz, dwa), "a record put together again is stable",
                         opis(raz) + QStringLiteral(" then ") + opis(dwa));
    }
    for (int dlugosc = 0; dlugosc <= RekordBramki::DlugoscTekstu + 1; ++dlugosc)
        kavfuzz::require(PrefiksKartyZBramek(dlugosc).size() <= dlugosc, "a card prefix is at most as long as asked");
}

// Every field at every offset, read and written back in place.
void sprawdzPola(const QByteArray& bajty)
{
    FixedRecord rekord(bajty);
    const int dlugosc = rekord.length();
    for (int pole = 0; pole < dlugosc; ++pole) {
        const int reszta = dlugosc - pole;
        rekord.setText(pole, reszta, rekord.text(pole, reszta, FixedRecord::Padding::Strip));
        rekord.setByte(pole, rekord.byte(pole));
        if (reszta >= 2) {
            rekord.setInt16(pole, rekord.int16(pole));
            rekord.setUint16(pole, rekord.uint16(pole));
            rekord.setBoolean(pole, rekord.boolean(pole));
        }
        if (reszta >= 4)
            rekord.setInt32(pole, rekord.int32(pole));
        if (reszta >= 8) {
            const QDateTime data = rekord.dateTime(pole);
            rekord.setDateTime(pole, data);
            kavfuzz::require(!data.isValid() || rekord.dateTime(pole) == data, "a date written reads back",
                             data.toString(Qt::ISODate));
        }
    }
}

void sprawdzRekordy(const std::uint8_t* data, std::size_t size, int dlugoscRekordu)
{
    const QByteArray oryginal(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString kopia = kavfuzz::writeInput(QStringLiteral("kopia.dat"), data, size);

    RandomAccessFile plik;
    kavfuzz::require(plik.open(kopia, dlugoscRekordu), "the copy can be opened", plik.errorString());
    const qint64 liczba = plik.recordCount();
    kavfuzz::require(liczba == (oryginal.size() + dlugoscRekordu - 1) / dlugoscRekordu,
                     "the record count covers the file, a partial last record included");
    kavfuzz::require(plik.get(0).isEmpty(), "record 0 is none");
    kavfuzz::require(plik.get(liczba + 1) == QByteArray(dlugoscRekordu, '\0'),
                     "a record beyond the end reads as zero bytes");
    for (qint64 n = 1; n <= liczba; ++n) {
        const QByteArray rekord = plik.get(n);
        kavfuzz::require(rekord.size() == dlugoscRekordu, "a record has its length");
        if (dlugoscRekordu == RekordBramki::Dlugosc)
            sprawdzPola(rekord);
        kavfuzz::require(plik.put(n, rekord), "a record can be written back", plik.errorString());
    }
    plik.close();
    const QByteArray dopelniony = oryginal + QByteArray(liczba * dlugoscRekordu - oryginal.size(), '\0');
    kavfuzz::require(zawartosc(kopia) == dopelniony, "records written back as read leave the file as it was",
                     QStringLiteral("record length %1").arg(dlugoscRekordu));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sciezka = kavfuzz::writeInput(QStringLiteral("bramki.cfg"), data, size);
    sprawdzBramki(sciezka);
    for (const int dlugosc : {RekordBramki::Dlugosc, 92, 500, 1000})
        sprawdzRekordy(data, size, dlugosc);
    return 0;
}
