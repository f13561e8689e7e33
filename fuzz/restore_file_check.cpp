// A file chosen to be restored as the configuration database: the input is
// the file, looked at by the restore's check (JestKopiaKonfiguracji).
//
// Properties:
// - the check only reads the file: its bytes stay as they were, and no
//   journal or lock file is left beside it;
// - a file the check takes holds the configuration's tables, passes the
//   engine's integrity check (every index agrees with its table), and every
//   row of every table in it reads.

#include "core/KopiaKonfiguracji.h"
#include "db/SqlFunctions.h"
#include "support/FuzzSupport.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

QByteArray zawartosc(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The engine's integrity check of the file: "ok", or its first finding.
QString sprawdzIntegralnosc(sqlite3* baza)
{
    sqlite3_stmt* zapytanie = nullptr;
    QString wynik = QStringLiteral("no answer");
    if (sqlite3_prepare_v2(baza, "PRAGMA integrity_check(1)", -1, &zapytanie, nullptr) == SQLITE_OK
        && sqlite3_step(zapytanie) == SQLITE_ROW)
        wynik = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zapytanie, 0)));
    else
        wynik = QString::fromUtf8(sqlite3_errmsg(baza));
    sqlite3_finalize(zapytanie);
    return wynik;
}

// Whether the file passes the integrity check and every value of every row
// of every table reads; the first failure otherwise.
QString czytajWszystko(const QString& plik)
{
    sqlite3* baza = nullptr;
    QString blad;
    // As it lies: nothing made beside it for the next input to find.
    const QByteArray uri = "file:" + QFile::encodeName(plik).toPercentEncoding("/") + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &baza, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        blad = QString::fromUtf8(sqlite3_errmsg(baza));
    if (blad.isEmpty()) {
        platform::db::registerSqlFunctions(baza);  // the collations an index may use
        const QString integralnosc = sprawdzIntegralnosc(baza);
        if (integralnosc != u"ok")
            blad = QStringLiteral("integrity_check: ") + integralnosc;
    }
    QStringList tabele;
    sqlite3_stmt* zapytanie = nullptr;
    if (blad.isEmpty()
        && sqlite3_prepare_v2(baza, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &zapytanie, nullptr)
               == SQLITE_OK) {
        while (sqlite3_step(zapytanie) == SQLITE_ROW)
            tabele << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zapytanie, 0)));
    }
    sqlite3_finalize(zapytanie);
    for (const QString& tabela : tabele) {
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(QString(tabela).replace(u'"', QStringLiteral("\"\""))).toUtf8();
        if (sqlite3_prepare_v2(baza, sql.constData(), -1, &zapytanie, nullptr) != SQLITE_OK) {
            blad = tabela + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(baza));
            break;
        }
        int rc;
        while ((rc = sqlite3_step(zapytanie)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(zapytanie); ++i)
                sqlite3_column_blob(zapytanie, i);
        }
        if (rc != SQLITE_DONE)
            blad = tabela + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(baza));
        sqlite3_finalize(zapytanie);
        if (!blad.isEmpty())
            break;
    }
    sqlite3_close(baza);
    return blad;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString plik = kavfuzz::writeInput(QStringLiteral("Konfig2401010800.mdb"), data, size);
    const bool przyjety = JestKopiaKonfiguracji(plik);

    kavfuzz::require(zawartosc(plik) == QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                     "the check leaves the file as it was");
    for (const char* obok : {"-journal", "-wal"})
        kavfuzz::require(!QFileInfo::exists(plik + QLatin1String(obok)), "the check leaves no journal", plik + QLatin1String(obok));
    kavfuzz::require(!QFileInfo::exists(kavfuzz::workFile(QStringLiteral("Konfig2401010800.ldb"))),
                     "the check leaves no lock file");
    if (przyjety) {
        const QString blad = czytajWszystko(plik);
        kavfuzz::require(blad.isEmpty(), "a file the check takes passes the integrity check and every row reads",
                         blad);
    }
    return 0;
}
