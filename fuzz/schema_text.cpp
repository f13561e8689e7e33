// Schema text through a connection (Connection::execute's schema path): the
// fuzzed text is the type of Jet's "ALTER TABLE t ALTER COLUMN c <type>", for
// a text column and a number column of a table with rows, and the type of a
// column of a new table. Each input runs in a transaction that is rolled back.
//
// Properties, after each statement whether it succeeded or was refused with
// a DbError:
// - the table keeps its columns, its rows and their stored values;
// - the database passes SQLite's integrity check;
// - a column that became CHAR(n) refuses a longer text;
// - the rollback leaves the schema as it was.

#include "db/Connection.h"
#include "db/DbError.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>

#include <sqlite3.h>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::DbErrorKind;

namespace {

// A database of this run with table t and three rows, made on first use.
Connection& baza()
{
    static Connection polaczenie;
    static const bool gotowa = [] {
        const QString sciezka = kavfuzz::workFile(QStringLiteral("schemat.mdb"));
        try {
            Connection::createDatabase(sciezka);
            polaczenie.open(QStringLiteral("Data Source=") + sciezka);
            polaczenie.execute(
                QStringLiteral("CREATE TABLE t (Id COUNTER, Nazwa CHAR(10), Liczba INTEGER, Kiedy DATE)"));
            for (const auto& [nazwa, liczba] : {std::pair{"Klucz 1", 7}, {"12", -3}, {"Żółw", 2147483}})
                polaczenie.execute(QStringLiteral("INSERT INTO t (Nazwa, Liczba, Kiedy) VALUES (?, ?, ?)"),
                                   {QString::fromUtf8(nazwa), liczba, QDateTime(QDate(2024, 5, 6), QTime(7, 30))});
        } catch (const DbError& blad) {
            kavfuzz::fail("the fuzzed database can be made", blad.description());
        }
        return true;
    }();
    (void)gotowa;
    return polaczenie;
}

// The first column of every row of a query, as SQLite returns it.
QStringList wiersze(const QString& sql)
{
    QStringList wynik;
    sqlite3_stmt* zapytanie = nullptr;
    if (sqlite3_prepare_v2(baza().handle(), sql.toUtf8().constData(), -1, &zapytanie, nullptr) != SQLITE_OK) {
        wynik.append(QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(baza().handle())));
        return wynik;
    }
    int rc;
    while ((rc = sqlite3_step(zapytanie)) == SQLITE_ROW)
        wynik.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zapytanie, 0))));
    if (rc != SQLITE_DONE)
        wynik.append(QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(baza().handle())));
    sqlite3_finalize(zapytanie);
    return wynik;
}

// Columns, rows and values of table t, with the row ids. A value is
// compared as it reads: a change of a column's type may store 7 as '7'
// (so that the column's storage matches its type), never change what it says.
QStringList stanTabeli()
{
    const auto wartosc = [](const char* kolumna) {
        return QStringLiteral("ifnull(CAST(%1 AS TEXT), 'NULL')").arg(QLatin1String(kolumna));
    };
    return baza().columnNames(QStringLiteral("t"))
           + wiersze(QStringLiteral("SELECT rowid || ' ' || %1 || ' ' || %2 || ' ' || %3 || ' ' || %4 FROM t ORDER BY rowid")
                         .arg(wartosc("Id"), wartosc("Nazwa"), wartosc("Liczba"), wartosc("Kiedy")));
}

QStringList schemat()
{
    return wiersze(QStringLiteral("SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master ORDER BY name"));
}

void wykonaj(const QString& sql)
{
    try {
        baza().execute(sql);
    } catch (const DbError&) {
    }
}

// A declared CHAR(n), whatever the letter case and blanks.
std::optional<int> dlugoscTekstu(const QString& typ)
{
    static const QRegularExpression wzor(QStringLiteral("^\\s*CHAR\\s*\\(\\s*(\\d{1,3})\\s*\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wzor.match(typ);
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

void sprawdzDlugosc(const QString& kolumna, int dlugosc)
{
    try {
        baza().execute(QStringLiteral("INSERT INTO t (%1) VALUES (?)").arg(kolumna),
                       {QString(dlugosc + 1, QLatin1Char('x'))});
    } catch (const DbError& blad) {
        if (blad.kind() == DbErrorKind::TooLong)
            return;
        kavfuzz::fail("a longer text fails as too long", blad.description());
    }
    kavfuzz::fail("a column that became CHAR(n) refuses a longer text", QString::number(dlugosc));
}

void sprawdzStan(const QStringList& przed, const QString& sql)
{
    kavfuzz::require(stanTabeli() == przed, "the table keeps its columns, rows and values",
                     sql + QStringLiteral("\n  ") + stanTabeli().join(QStringLiteral("\n  ")));
    const QStringList wynik = wiersze(QStringLiteral("PRAGMA integrity_check"));
    kavfuzz::require(wynik == QStringList{QStringLiteral("ok")}, "the database passes the integrity check",
                     sql + QStringLiteral("\n  ") + wynik.join(QStringLiteral("\n  ")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString typ = kavfuzz::textOf(data, size);
    const QStringList schematPrzed = schemat();
    const QStringList przed = stanTabeli();

    baza().beginTrans();
    for (const QString& kolumna : {QStringLiteral("Nazwa"), QStringLiteral("Liczba")}) {
        const QString sql = QStringLiteral("ALTER TABLE t ALTER COLUMN %1 %2").arg(kolumna, typ);
        try {
            baza().execute(sql);
            if (const std::optional<int> dlugosc = dlugoscTekstu(typ))
                sprawdzDlugosc(kolumna, *dlugosc);
        } catch (const DbError&) {
        }
        sprawdzStan(przed, sql);
    }
    const QString sql = QStringLiteral("CREATE TABLE f (x %1)").arg(typ);
    wykonaj(sql);
    sprawdzStan(przed, sql);
    baza().rollbackTrans();

    kavfuzz::require(schemat() == schematPrzed, "a rolled-back change leaves the schema as it was",
                     schemat().join(QStringLiteral("\n  ")));
    return 0;
}
