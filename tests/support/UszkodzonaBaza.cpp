/*
 * Finds pages and index definitions in SQLite files and damages them on purpose. Lookups use short
 * connections that are closed again before a page is overwritten. The overwrite bypasses SQLite
 * and writes to the file directly, while the index change goes through SQL and ends with an edit
 * of the schema table.
 */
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
    // The result stays 0 when the file can't be opened, the query fails or there is no row;
    // callers take 0 as not found.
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

QList<int> stronyLisciTabeli(const QString& plik, const QString& tabela)
{
    QList<int> strony;
    sqlite3* baza = nullptr;
    sqlite3_open_v2(QFile::encodeName(plik).constData(), &baza, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* zapytanie = nullptr;
    // The pagetype condition leaves out interior and overflow pages. A table that fits in one page
    // has its root as its only leaf. If the SQLite library lacks dbstat, the prepare fails and the
    // list is empty.
    if (sqlite3_prepare_v2(baza, "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", -1,
                           &zapytanie, nullptr)
        == SQLITE_OK) {
        const QByteArray nazwa = tabela.toUtf8();
        sqlite3_bind_text(zapytanie, 1, nazwa.constData(), int(nazwa.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(zapytanie) == SQLITE_ROW)
            strony.append(sqlite3_column_int(zapytanie, 0));
    }
    sqlite3_finalize(zapytanie);
    sqlite3_close(baza);
    return strony;
}

void uszkodzStrone(const QString& plik, int strona)
{
    const qint64 rozmiarStrony = wartosc(plik, QStringLiteral("PRAGMA page_size"));
    ASSERT_GT(rozmiarStrony, 0) << plik.toStdString();
    ASSERT_GE(strona, 2) << "page 1 holds the file's header";
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Keeps the write inside the file, so its size can't grow. With 4096-byte pages, page 3 starts
    // at (3 - 1) * 4096 = 8192 and needs a file of at least 12288 bytes.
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

void usunZIndeksu(const QString& plik, const QString& indeks, const QString& warunek)
{
    sqlite3* baza = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(plik).constData(), &baza, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto wykonaj = [baza](const QString& sql) {
        char* blad = nullptr;
        const int rc = sqlite3_exec(baza, sql.toUtf8().constData(), nullptr, nullptr, &blad);
        EXPECT_EQ(rc, SQLITE_OK) << sql.toStdString() << ": " << (blad ? blad : "");
        sqlite3_free(blad);
    };
    sqlite3_stmt* zapytanie = nullptr;
    QString definicja;
    if (sqlite3_prepare_v2(baza, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &zapytanie,
                           nullptr) == SQLITE_OK) {
        const QByteArray nazwa = indeks.toUtf8();
        sqlite3_bind_text(zapytanie, 1, nazwa.constData(), int(nazwa.size()), SQLITE_TRANSIENT);
        // An index SQLite makes itself for a UNIQUE or PRIMARY KEY constraint has NULL here, so it
        // is reported as missing, like an unknown name.
        if (sqlite3_step(zapytanie) == SQLITE_ROW)
            definicja = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zapytanie, 0)));
    }
    // Finalized before the changes, because DROP INDEX fails while a statement is still reading on
    // the connection.
    sqlite3_finalize(zapytanie);
    // Not an ASSERT, which would return before the connection is closed.
    EXPECT_FALSE(definicja.isEmpty()) << "no index " << indeks.toStdString() << " in " << plik.toStdString();
    if (!definicja.isEmpty()) {
        wykonaj(QStringLiteral("DROP INDEX \"%1\"").arg(indeks));
        // For CREATE INDEX i ON t (a) and the condition a = 5 this adds WHERE NOT (a = 5), so the
        // definition must have no WHERE of its own. Rows for which the condition is NULL are left
        // out too, as NOT NULL is NULL.
        wykonaj(definicja + QStringLiteral(" WHERE NOT (%1)").arg(warunek));
        wykonaj(QStringLiteral("PRAGMA writable_schema = ON"));
        // Changes the stored text alone; the index tree keeps the rows it was built with.
        // Apostrophes are doubled because the definition goes inside an SQL string literal.
        wykonaj(QStringLiteral("UPDATE sqlite_master SET sql = '%1' WHERE type = 'index' AND name = '%2'")
                    .arg(QString(definicja).replace(u'\'', QStringLiteral("''")), indeks));
        wykonaj(QStringLiteral("PRAGMA writable_schema = OFF"));
    }
    sqlite3_close(baza);
}

}  // namespace kavtest
