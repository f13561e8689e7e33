#include "tables/Osoby.h"

#include "core/Instalacja.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <exception>

namespace {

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

NazwiskoIDzial CzytajNazwiskoIDzial(long idOsoby)
{
    NazwiskoIDzial wynik;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE IdOsoby = ?"), {qlonglong(idOsoby)});
        if (!rs.eof()) {
            wynik.NazwiskoImie = Kolumna(rs, QStringLiteral("NazwiskoImie"));
            wynik.Nazwadzialu = Kolumna(rs, QStringLiteral("Nazwadziału"));
        }
    } catch (const std::exception&) {
        // No database: nothing known of the person.
    }
    return wynik;
}

std::optional<OperatorZKodu> ZnajdzOperatora(const QString& kod)
{
    platform::db::Recordset osoby;
    osoby.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE nowy = true"));
    if (!osoby.find(QStringLiteral("Pin"), kod, 1))
        return std::nullopt;
    if (!osoby.value(QStringLiteral("DostepDoProgramu")).toBool())  // Null: no access
        return std::nullopt;
    const QVariant uprawnienia = osoby.value(QStringLiteral("Uprawnienia"));
    return OperatorZKodu{uprawnienia.isValid() ? uprawnienia.toString() : QStringLiteral("0"),
                         long(osoby.value(QStringLiteral("IdOsoby")).toLongLong()),
                         osoby.value(QStringLiteral("NazwiskoImie")).toString()};
}

std::optional<LiczbaOsob> PoliczOsoby()
{
    try {
        platform::db::Connection& baza = BazaTerminale();
        LiczbaOsob liczba;
        liczba.wUzyciu = baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE")).toLongLong();
        liczba.aktywnych =
            baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby WHERE Nowy = TRUE AND Aktywny = TRUE")).toLongLong();
        return liczba;
    } catch (const platform::db::DbError&) {
        return std::nullopt;
    }
}

QString ZrodloOsobWUzyciu()
{
    return QStringLiteral("SELECT * FROM Osoby WHERE nowy = true ORDER BY IdOsoby");
}
