#include "support/UszkodzonaBaza.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>

namespace kavtest {

namespace {

// One value of a query on the file, read without writing it.
qint64 wartosc(const QString& plik, const QString& sql)
{
    sqlite3* baza = nullptr;
    sqlite3_open_v2(QFile::encodeName(plik).constData(), &baza, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* zapytanie = nullptr;
    qint64 wynik = 0;
    if (sqlite3_prepare_v2(baza, sql.toUtf8().constData(), -1, &zapytanie, nullptr) == SQLITE_OK
        && sqlite3_step(zapytanie) == SQLITE_ROW)
        wynik = sqlite3_column_int64(zapytanie, 0);
    sqlite3_finalize(zapytanie);
    sqlite3_close(baza);
    return wynik;
}

}  // namespace

int stronaKorzeniaTabeli(const QString& plik, const QString& tabela)
{
    const QString sql = QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'");
    return int(wartosc(plik, sql.arg(tabela)));
}

void uszkodzStrone(const QString& plik, int strona)
{
    const qint64 rozmiarStrony = wartosc(plik, QStringLiteral("PRAGMA page_size"));
    ASSERT_GT(rozmiarStrony, 0) << plik.toStdString();
    ASSERT_GE(strona, 2) << "page 1 holds the file's header";
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GE(f.size(), strona * rozmiarStrony) << "no such page";
    ASSERT_TRUE(f.seek((strona - 1) * rozmiarStrony));
    ASSERT_EQ(f.write(QByteArray(int(rozmiarStrony), char(0x5A))), rozmiarStrony);
}

void uszkodzTabele(const QString& plik, const QString& tabela)
{
    const int strona = stronaKorzeniaTabeli(plik, tabela);
    ASSERT_GT(strona, 0) << "no table " << tabela.toStdString() << " in " << plik.toStdString();
    uszkodzStrone(plik, strona);
}

}  // namespace kavtest
