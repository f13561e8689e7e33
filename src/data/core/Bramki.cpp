#include "core/Bramki.h"

#include "files/RecordFile.h"

using platform::files::FixedRecord;
using platform::files::RandomAccessFile;

namespace {

constexpr int PoleDataOd = 0;
constexpr int PoleDataDo = 8;
constexpr int PolePasekLewa = 16;
constexpr int PolePasekSzerokosc = 18;
constexpr int PoleTekst = 20;

}  // namespace

RekordBramki RekordBramki::zBajtow(const QByteArray& bajty)
{
    const FixedRecord rekord(bajty.leftJustified(Dlugosc, '\0', true));
    RekordBramki wynik;
    wynik.DataOd = rekord.dateTime(PoleDataOd);
    wynik.DataDo = rekord.dateTime(PoleDataDo);
    wynik.PasekLewa = rekord.int16(PolePasekLewa);
    wynik.PasekSzerokosc = rekord.int16(PolePasekSzerokosc);
    wynik.Tekst = rekord.text(PoleTekst, DlugoscTekstu);
    return wynik;
}

QByteArray RekordBramki::bajty() const
{
    FixedRecord rekord(Dlugosc);
    rekord.setDateTime(PoleDataOd, DataOd);
    rekord.setDateTime(PoleDataDo, DataDo);
    rekord.setInt16(PolePasekLewa, PasekLewa);
    rekord.setInt16(PolePasekSzerokosc, PasekSzerokosc);
    rekord.setText(PoleTekst, DlugoscTekstu, Tekst);
    return rekord.bytes();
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
    const RekordBramki& bramka = Bramki().at(okno);
    const QString format = QStringLiteral("hh:mm");
    return bramka.DataOd.toString(format) + QStringLiteral(" - ") + bramka.DataDo.toString(format);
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

QString PrefiksKartyZBramek(int dlugosc)
{
    if (dlugosc <= 0)
        return {};
    const QString prefiks = Bramki()[RekordPrefiksuKarty].Tekst.left(dlugosc);
    // A record never written (a new, empty file) holds no prefix, not blanks.
    return prefiks.trimmed().isEmpty() ? QString() : prefiks;
}
