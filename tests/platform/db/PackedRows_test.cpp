// The packed rows with shared texts: every value reads back as it was
// stored, in any order, across many blocks and after rows are replaced and
// removed; a column that repeats a few texts takes a few bytes a row.
#include "db/PackedRows.h"
#include "db/Statement.h"
#include "DbFixture.h"

#include <sqlite3.h>

using platform::db::PackedRows;
using platform::db::Statement;
using platform::db::sqlvalue::StoredCell;
using namespace dbtest;

namespace {

// A value as the test compares it: its storage class and its text.
QString shown(const StoredCell& cell)
{
    switch (cell.storageClass) {
    case StoredCell::Null:
        return QStringLiteral("<null>");
    case StoredCell::Integer:
        return QStringLiteral("i%1").arg(cell.integer);
    case StoredCell::Real:
        return QStringLiteral("r%1").arg(cell.real);
    case StoredCell::Text:
        return QStringLiteral("t") + QString::fromUtf8(cell.bytes.toByteArray());
    case StoredCell::Blob:
        return QStringLiteral("b") + QString::fromLatin1(cell.bytes.toByteArray().toHex());
    }
    return {};
}

class PackedRowsTest : public DbTest {
protected:
    // Rows of a few repeated texts (a day, a device, a description), one
    // text that is new in every row, a number and now and then a long text,
    // a blob or a NULL.
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute("CREATE TABLE Wiersze (Nr LONG, Dzien, Urzadzenie, Osoba, Opis, Inne)");
        db.beginTrans();
        for (int i = 0; i < kWierszy; ++i) {
            const QVariant inne = i % 97 == 0   ? QVariant(QString(300 + i % 7, QChar(0x0142)))
                                  : i % 89 == 0 ? QVariant(QByteArray("\0\1\2", 3))
                                  : i % 13 == 0 ? QVariant()
                                                : QVariant(qlonglong(i) * 1000003);
            db.execute("INSERT INTO Wiersze VALUES (?, ?, ?, ?, ?, ?)",
                       {i, QStringLiteral("2024-05-%1").arg(1 + i / 1000, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Śluza %1").arg(i % 37), QStringLiteral("Osoba nr %1").arg(i),
                        QStringLiteral("Pobranie klucza (%1)").arg(i % 5), inne});
        }
        db.commitTrans();
    }

    void read(PackedRows& rows)
    {
        Statement statement(db.handle(), QStringLiteral("SELECT * FROM Wiersze ORDER BY Nr"));
        while (statement.step())
            rows.append(sqlite3_column_int64(statement.get(), 0), statement.get(), 0, kKolumn);
        rows.squeeze();
    }

    static constexpr int kWierszy = 20000;
    static constexpr int kKolumn = 6;
};

TEST_F(PackedRowsTest, SharedTextsReadBackAsStoredAndTakeLittleRoom)
{
    PackedRows plain;
    PackedRows shared;
    shared.setSharedTexts(true);
    read(plain);
    read(shared);
    ASSERT_EQ(shared.size(), kWierszy);
    ASSERT_EQ(plain.size(), kWierszy);

    // In row order, in reverse and by column first: every value alike.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < kWierszy; ++i) {
            const int row = pass == 1 ? kWierszy - 1 - i : i;
            for (int c = 0; c < kKolumn; ++c) {
                const int column = pass == 2 ? kKolumn - 1 - c : c;
                ASSERT_EQ(shown(shared.cell(row, column)), shown(plain.cell(row, column))) << row << "/" << column;
            }
            ASSERT_EQ(shared.rowid(row), row);
        }
    }
    EXPECT_EQ(shown(shared.cell(1234, 2)), QStringLiteral("tŚluza %1").arg(1234 % 37));

    // The day, the device and the description take a pointer each instead
    // of their text; the blocks are held about as filled.
    EXPECT_LT(shared.bytesUsed(), plain.bytesUsed() * 3 / 4);
    EXPECT_LT(shared.bytesReserved(), shared.bytesUsed() + shared.bytesUsed() / 50);
}

TEST_F(PackedRowsTest, ReplacedAndRemovedRowsKeepTheOthersWhole)
{
    PackedRows plain;
    PackedRows shared;
    shared.setSharedTexts(true);
    read(plain);
    read(shared);
    const QVariantList nowy = {qlonglong(-1), QStringLiteral("2024-05-01"), QStringLiteral("Śluza 3"),
                               QVariant(), QStringLiteral("Zwrot klucza"), 0.5};
    for (PackedRows* rows : {&plain, &shared}) {
        rows->replace(5, nowy);
        rows->remove(0);
        rows->appendNulls(99999, kKolumn);
        rows->replace(rows->size() - 1, nowy);
    }
    ASSERT_EQ(shared.size(), kWierszy);
    for (int row = 0; row < shared.size(); ++row) {
        for (int column = 0; column < kKolumn; ++column)
            ASSERT_EQ(shown(shared.cell(row, column)), shown(plain.cell(row, column))) << row << "/" << column;
    }
    EXPECT_EQ(shown(shared.cell(4, 2)), QStringLiteral("tŚluza 3"));
    EXPECT_EQ(shown(shared.cell(4, 5)), QStringLiteral("r0.5"));
    EXPECT_EQ(shared.rowid(kWierszy - 1), 99999);
}

}  // namespace
