#include "link/PodajNazweOsoby.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "db/Recordset.h"

#include <QVariant>

#include <exception>

namespace {

constexpr int TekstUzytkownik = 5;  // "Użytkownik"

// A text from the database that holds no usable value: Null, blank, or the
// NUL-filled remains of a fixed-length field.
bool BezWartosci(const QVariant& wartosc)
{
    if (!wartosc.isValid())
        return true;
    const QString tekst = wartosc.toString();
    return tekst.trimmed().isEmpty() || ZawieraDwaNule(tekst);
}

// One column of the current row; Null when it can't be read.
QVariant Kolumna(const platform::db::Recordset& rs, const QString& nazwa)
{
    try {
        return rs.value(nazwa);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

bool ZawieraDwaNule(const QString& tekst)
{
    return tekst.contains(QString(2, QChar(0)));
}

QString PodajNazweOsoby(long idOsoby)
{
    QVariant nazwisko;
    QVariant dzial;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE IdOsoby = ?"),
                {static_cast<qlonglong>(idOsoby)});
        if (!rs.eof()) {
            nazwisko = Kolumna(rs, QStringLiteral("NazwiskoImie"));
            dzial = Kolumna(rs, QStringLiteral("Nazwadziału"));
        }
    } catch (const std::exception&) {
        // No database: the fallback name and no firm.
    }

    g().FirmaDoDziennika =
        TekstStalejDlugosci(BezWartosci(dzial) ? QStringLiteral(" ") : dzial.toString(), SzerokoscFirmyDoDziennika);
    if (BezWartosci(nazwisko))
        return PodajTekst(TekstUzytkownik) + QStringLiteral(" (") + QString::number(idOsoby) + QLatin1Char(')');
    return nazwisko.toString();
}
