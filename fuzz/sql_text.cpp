// The SQL text helpers of the database layer (SqlText.h), which read
// statements to decide how a statement is run, and quote names and texts
// into SQL.
//
// Properties:
// - the top-level words lie in the text in order, and the first keyword is
//   the first of them;
// - removing comments changes no top-level word, and a second removal
//   changes nothing;
// - a name and a text quoted by quoteName / quoteText are, to SQLite, that
//   name and that text (an empty one and one with a NUL character are left
//   out: SQLite knows no empty name, and its statement text ends at a NUL).

#include "db/SqlText.h"
#include "support/FuzzSupport.h"

#include <sqlite3.h>

using namespace platform::db::sqltext;

namespace {

sqlite3* pamiec()
{
    static sqlite3* baza = [] {
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            kavfuzz::fail("an in-memory database can be opened");
        return db;
    }();
    return baza;
}

QStringList teksty(const QList<Word>& slowa)
{
    QStringList wynik;
    for (const Word& slowo : slowa)
        wynik.append(slowo.text);
    return wynik;
}

void sprawdzSlowa(const QString& sql)
{
    const QList<Word> slowa = topLevelWords(sql);
    qsizetype poprzedni = 0;
    for (const Word& slowo : slowa) {
        kavfuzz::require(!slowo.text.isEmpty() && slowo.end > poprzedni && slowo.end <= sql.size(),
                         "a top-level word lies in the text, after the one before", slowo.text);
        poprzedni = slowo.end;
    }
    kavfuzz::require(firstKeyword(sql) == (slowa.isEmpty() ? QString() : slowa.first().text),
                     "the first keyword is the first top-level word");

    const QString bezKomentarzy = withoutComments(sql);
    kavfuzz::require(withoutComments(bezKomentarzy) == bezKomentarzy, "comments are removed at once", bezKomentarzy);
    kavfuzz::require(teksty(topLevelWords(bezKomentarzy)) == teksty(slowa),
                     "removing comments changes no top-level word", bezKomentarzy);
    alteredTable(sql);
}

void sprawdzCytowanie(const QString& tekst)
{
    if (tekst.isEmpty() || tekst.contains(QChar(u'\0')))
        return;
    const QByteArray sql =
        (QStringLiteral("SELECT ") + quoteText(tekst) + QStringLiteral(" AS ") + quoteName(tekst)).toUtf8();
    sqlite3_stmt* zapytanie = nullptr;
    const char* reszta = nullptr;
    const int rc = sqlite3_prepare_v2(pamiec(), sql.constData(), int(sql.size()), &zapytanie, &reszta);
    kavfuzz::require(rc == SQLITE_OK && zapytanie && reszta == sql.constData() + sql.size(),
                     "a quoted text and name make one statement", QString::fromUtf8(sql));
    kavfuzz::require(sqlite3_step(zapytanie) == SQLITE_ROW, "the statement gives its row");
    const QString wartosc = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(zapytanie, 0)),
                                              sqlite3_column_bytes(zapytanie, 0));
    const QString nazwa = QString::fromUtf8(sqlite3_column_name(zapytanie, 0));
    sqlite3_finalize(zapytanie);
    kavfuzz::require(wartosc == tekst, "a quoted text is that text", wartosc);
    kavfuzz::require(nazwa == tekst, "a quoted name is that name", nazwa);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tekst = kavfuzz::textOf(data, size);
    sprawdzSlowa(tekst);
    sprawdzCytowanie(tekst);
    return 0;
}
