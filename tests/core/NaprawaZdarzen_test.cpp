// The repair of the event database from a damaged copy: the cleaning of the
// description and the firm (texts read whole, NUL characters included), the
// columns copied as they are, a copy in an older layout, an empty copy, a
// missing one, and a row that fails part-way.

#include "core/NaprawaZdarzen.h"

#include "db/Connection.h"
#include "state/StanInstalacji.h"
#include "support/NaInstalacji.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using platform::db::Connection;

namespace {

// A one-character constant, because a NUL typed into a C string literal would end the text at that
// place.
const QChar Nul(0);

// Joins the text before, `ile` NUL characters and the text after. The NULs have to be added as a
// QString: fromUtf8 on a plain pointer reads only up to the first NUL. ZNul("Wydano klucz;", 5)
// gives 13 + 5 = 18 characters.
QString ZNul(const char* przed, int ile, const char* po = "")
{
    return QString::fromUtf8(przed) + QString(ile, Nul) + QString::fromUtf8(po);
}

TEST(NaprawaZdarzenCzyszczenie, DescriptionAndFirmFollowTheirRules)
{
    const struct {
        QVariant opis;
        // A QVariant, not a text, so that the table can tell a null result from an empty one.
        QVariant opisPo;
        const char* dlaczego;
    } opisy[] = {
        {ZNul("Wydano klucz;", 5), QStringLiteral("Wydano klucz;"), "NUL after a ';': up to it"},
        {ZNul("  Wydano;klucz", 2, ";x"), QStringLiteral("Wydano;"), "the first ';' counts"},
        {ZNul("Wydano klucz", 3), QStringLiteral(""), "NUL and no ';': empty"},
        {ZNul("", 1), QStringLiteral(""), "a lone NUL"},
        {QStringLiteral("  a;b  "), QStringLiteral("a;b"), "no NUL: only the blanks go"},
        {QStringLiteral("\tTab\t"), QStringLiteral("\tTab\t"), "only blanks are trimmed"},
        {QVariant(), QVariant(), "null stays null"},
    };
    for (const auto& p : opisy) {
        const QVariant po = OpisNaprawiony(p.opis);
        // Null is compared apart from the text, since a null QVariant also reads as "" and the
        // text comparison alone would take it for an empty description.
        EXPECT_EQ(po.isNull(), p.opisPo.isNull()) << p.dlaczego;
        EXPECT_EQ(po.toString(), p.opisPo.toString()) << p.dlaczego;
    }

    // The firm has a harsher rule than the description: one NUL anywhere empties it, so "Firma",
    // NUL, " X" loses even its five good letters, and null becomes an empty text.
    const struct {
        QVariant firma;
        QString firmaPo;
    } firmy[] = {
        {QVariant(), QStringLiteral("")},
        {QStringLiteral("  Firma X  "), QStringLiteral("Firma X")},
        {ZNul("Firma", 1, " X"), QStringLiteral("")},
        {ZNul("", 4), QStringLiteral("")},
    };
    for (const auto& p : firmy)
        EXPECT_EQ(FirmaNaprawiona(p.firma), p.firmaPo) << p.firma.toString().toStdString();
    // A null QString compares equal to an empty one, so the loop above can't prove that a null
    // firm leaves as a real, empty text.
    EXPECT_FALSE(FirmaNaprawiona(QVariant()).isNull());
}

// Two databases take part: the event database of the installation, which the repair appends to,
// and the copy at kopia(), which it reads. Each test prepares the copy and makes its own
// NaprawaZdarzen.
class NaprawaZdarzenTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        // With the event table empty, wiersze() counts just what the repair appended, and row 0 of
        // wartosc() is its first row.
        installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
    }

    QString kopia() const { return installation->path("\\bazy\\oldzdarzenia.mdb"); }

    // The damaged copy as the operator saved it: the event database's own layout.
    std::unique_ptr<Connection> kopiaBazy() const
    {
        // SetUp has emptied the event table by now, so the copy starts with the current columns
        // and no rows.
        Connection::copyDatabase(stanInstalacji().SciezkaZdarzenia, kopia());
        return installation->open("\\bazy\\oldzdarzenia.mdb");
    }

    // Runs the repair to its end, one row a slice; the slices' messages.
    static QStringList napraw(NaprawaZdarzen& naprawa)
    {
        QStringList bledy;
        // The limit keeps a repair that never reports its end from hanging the test.
        for (int plastry = 0; plastry < 100; ++plastry) {
            // The callback is asked after an appended row whether the slice may go on; answering
            // false at once makes slices of one row.
            const NaprawaZdarzen::Plaster p = naprawa.dopiszPlaster([] { return false; });
            // At most one, not exactly one: a slice may also end the repair without appending.
            EXPECT_LE(p.dopisane, 1);
            if (p.blad)
                bledy << p.blad->tekst;
            if (p.koniec)
                break;
        }
        return bledy;
    }

    // Rows count from 0 in rowid order, which the tests take as the order of appending. A column
    // name can't be bound as a parameter, so it is put into the SQL text, while the row number is
    // bound.
    QVariant wartosc(int wiersz, const char* kolumna) const
    {
        return installation->zdarzenia()->scalar(
            QStringLiteral("SELECT %1 FROM Dane ORDER BY rowid LIMIT 1 OFFSET ?").arg(QLatin1String(kolumna)), {wiersz});
    }

    int wiersze() const { return installation->zdarzenia()->scalar(QStringLiteral("SELECT count(*) FROM Dane")).toInt(); }
};

TEST_F(NaprawaZdarzenTest, EveryRowIsAppendedCleanedAndTheRestAsItWas)
{
    {
        // The connection lives only in this block, so it is closed before the repair opens the
        // copy.
        const auto zrodlo = kopiaBazy();
        const QString wstaw = QStringLiteral(
            "INSERT INTO Dane (Data, KodZd, Nazwisko, Stanowisko, Typ, IdOsoby, IdTerm, NazwaUrzadzenia, Opis, Firma, "
            "Monitor, Alarm, IndexUwagi, Uwaga) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Row 0 has NULs in the description and the firm, blanks around the device name, and nulls
        // in Monitor, IndexUwagi and Uwaga.
        zrodlo->execute(wstaw, {QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5)), 101, QStringLiteral("Kowalski Jan"),
                                QStringLiteral("12"), QStringLiteral("KAV"), 70000, QStringLiteral("0012"),
                                QStringLiteral("  Magazyn  "), ZNul("Wydano klucz;", 20), ZNul("Firma", 3), QVariant(),
                                true, QVariant(), QVariant()});
        // Row 1 has NULs but no ';', so its description must come out empty although "otwarte"
        // follows them. Its firm, device name and Alarm are null.
        zrodlo->execute(wstaw, {QDateTime(QDate(2023, 1, 3), QTime(0, 0)), 300, QVariant(), QVariant(),
                                QStringLiteral("TROM"), QVariant(), QStringLiteral("0400"), QVariant(),
                                ZNul("Drzwi", 2, "otwarte"), QVariant(), false, QVariant(), 7, true});
        // Row 2 has no NUL, so its ';' must not cut anything: " Zwrot; klucza " loses just the
        // outer blanks.
        zrodlo->execute(wstaw, {QDateTime(QDate(2023, 1, 4), QTime(8, 0)), 102, QStringLiteral("Nowak"), QVariant(),
                                QStringLiteral("KAV"), 5, QStringLiteral("0012"), QStringLiteral("Magazyn"),
                                QStringLiteral(" Zwrot; klucza "), QStringLiteral(" Firma B "), true, false, 0, false});
    }

    NaprawaZdarzen naprawa;
    // otworz() returns a message when it fails and nothing when the copy is open, hence the false.
    ASSERT_FALSE(naprawa.otworz());
    EXPECT_EQ(naprawa.liczbaWierszy(), 3);
    EXPECT_TRUE(napraw(naprawa).isEmpty());
    // The total over all slices, where a Plaster counts its own slice alone.
    EXPECT_EQ(naprawa.dopisane(), 3);
    ASSERT_EQ(wiersze(), 3);

    EXPECT_EQ(wartosc(0, "Opis").toString(), "Wydano klucz;");
    EXPECT_EQ(wartosc(1, "Opis").toString(), "");
    EXPECT_EQ(wartosc(2, "Opis").toString(), "Zwrot; klucza");
    EXPECT_EQ(wartosc(0, "Firma").toString(), "");
    EXPECT_FALSE(wartosc(1, "Firma").isNull());
    EXPECT_EQ(wartosc(1, "Firma").toString(), "");
    EXPECT_EQ(wartosc(2, "Firma").toString(), "Firma B");
    EXPECT_EQ(wartosc(0, "NazwaUrzadzenia").toString(), "Magazyn");
    EXPECT_TRUE(wartosc(1, "NazwaUrzadzenia").isNull());
    EXPECT_EQ(wartosc(0, "IndexUwagi").toInt(), 0);
    // toInt() gives 0 for null as well, so this line is what proves that a null index was replaced
    // by a stored 0.
    EXPECT_FALSE(wartosc(0, "IndexUwagi").isNull());
    EXPECT_EQ(wartosc(1, "IndexUwagi").toInt(), 7);
    // Null in a yes/no column stays null and doesn't turn into false.
    EXPECT_TRUE(wartosc(0, "Monitor").isNull());
    EXPECT_TRUE(wartosc(1, "Alarm").isNull());
    EXPECT_EQ(wartosc(0, "Alarm").toInt(), 1);
    EXPECT_EQ(wartosc(0, "Data").toDateTime(), QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5)));
    // 70000 doesn't fit in 16 bits; cut to them it would come back as 4464.
    EXPECT_EQ(wartosc(0, "IdOsoby").toInt(), 70000);
    EXPECT_EQ(wartosc(0, "Stanowisko").toString(), "12");
    EXPECT_EQ(wartosc(1, "KodZd").toInt(), 300);
    EXPECT_EQ(wartosc(1, "Uwaga").toInt(), 1);
}

TEST_F(NaprawaZdarzenTest, ACopyInAnOlderLayoutGivesItsMissingColumnsTheirDefaults)
{
    Connection::createDatabase(kopia());
    const auto zrodlo = installation->open("\\bazy\\oldzdarzenia.mdb");
    // Five columns only: Firma, IndexUwagi and Uwaga are among those the repair has to supply
    // itself.
    zrodlo->execute(QStringLiteral("CREATE TABLE dane (Data DATE, KodZd INTEGER, Nazwisko CHAR(50), Typ CHAR(4), Opis CHAR(50))"));
    zrodlo->execute(QStringLiteral("INSERT INTO dane VALUES ('2020-05-06 07:08:09', 101, 'Stary', 'KAV', 'Opis')"));

    NaprawaZdarzen naprawa;
    ASSERT_FALSE(naprawa.otworz());
    EXPECT_TRUE(napraw(naprawa).isEmpty());
    ASSERT_EQ(wiersze(), 1);
    EXPECT_EQ(wartosc(0, "Nazwisko").toString(), "Stary");
    // A missing column ends up like a null one in the current layout: the firm empty, the index 0,
    // the remark flag null.
    EXPECT_EQ(wartosc(0, "Firma").toString(), "");
    EXPECT_EQ(wartosc(0, "IndexUwagi").toInt(), 0);
    EXPECT_TRUE(wartosc(0, "Uwaga").isNull());
}

TEST_F(NaprawaZdarzenTest, AnEmptyCopyAppendsNothing)
{
    // The returned connection is dropped at once; only the file is wanted.
    kopiaBazy();
    NaprawaZdarzen naprawa;
    ASSERT_FALSE(naprawa.otworz());
    EXPECT_EQ(naprawa.liczbaWierszy(), 0);
    // The callback would let the slice run on for good, so the end has to come from the lack of
    // rows.
    const NaprawaZdarzen::Plaster p = naprawa.dopiszPlaster([] { return true; });
    EXPECT_TRUE(p.koniec);
    EXPECT_EQ(p.dopisane, 0);
    EXPECT_FALSE(p.blad);
    EXPECT_EQ(wiersze(), 0);
}

TEST_F(NaprawaZdarzenTest, AMissingOrForeignCopyGivesTheOperatorsProcedureAndLeavesNothingBehind)
{
    {
        NaprawaZdarzen naprawa;
        const std::optional<Wiadomosc> brak = naprawa.otworz();
        ASSERT_TRUE(brak);
        EXPECT_EQ(brak->tekst, KomunikatBrakuKopiiDoNaprawy());
        EXPECT_TRUE(brak->tekst.startsWith("Brak lub uszkodzenie \\Bazy\\oldzdarzenia.mdb.\r\n1. Wyłączyć"));
    }
    // Looking for a missing copy must not create one, or the next attempt would find an empty
    // database in its place.
    EXPECT_FALSE(QFileInfo::exists(kopia()));
    EXPECT_FALSE(QFileInfo::exists(installation->path("\\bazy\\oldzdarzenia.ldb")));

    // A database without the events is no copy to repair from.
    Connection::createDatabase(kopia());
    installation->open("\\bazy\\oldzdarzenia.mdb")->execute(QStringLiteral("CREATE TABLE Inne (Pole CHAR(1))"));
    NaprawaZdarzen naprawa;
    ASSERT_TRUE(naprawa.otworz());
    EXPECT_EQ(wiersze(), 0);
}

TEST_F(NaprawaZdarzenTest, ARowThatFailsStopsTheRepairAndKeepsEveryRowBeforeIt)
{
    // An older copy whose device names were wider than the event database's.
    Connection::createDatabase(kopia());
    {
        const auto zrodlo = installation->open("\\bazy\\oldzdarzenia.mdb");
        zrodlo->execute(QStringLiteral("CREATE TABLE dane (Data DATE, KodZd INTEGER, NazwaUrzadzenia CHAR(60))"));
        // Rows 1 to 4 and 6 have short names of 12 characters; row 5 has 30, too wide for the
        // event database.
        for (int i = 1; i <= 6; ++i) {
            zrodlo->execute(QStringLiteral("INSERT INTO dane VALUES (?, 101, ?)"),
                            {QDateTime(QDate(2022, 1, i), QTime(1, 0)),
                             i == 5 ? QString(30, u'N') : QStringLiteral("Urządzenie %1").arg(i)});
        }
    }

    // Slices of three rows: the failure comes inside the second one.
    NaprawaZdarzen naprawa;
    ASSERT_FALSE(naprawa.otworz());
    // The count runs on across slices. It answers false after row 3, which ends the first slice;
    // in the second, row 4 makes it 4 and the slice goes on to row 5, which fails.
    int wRzedzie = 0;
    const auto trzy = [&] { return ++wRzedzie % 3 != 0; };
    NaprawaZdarzen::Plaster p = naprawa.dopiszPlaster(trzy);
    EXPECT_EQ(p.dopisane, 3);
    EXPECT_FALSE(p.blad);
    p = naprawa.dopiszPlaster(trzy);
    EXPECT_EQ(p.dopisane, 1);
    ASSERT_TRUE(p.blad);
    EXPECT_FALSE(p.blad->tekst.isEmpty());
    EXPECT_TRUE(p.koniec);
    EXPECT_EQ(naprawa.dopisane(), 4);
    // Row 4 shares its slice with the failing row and still stays, so a failure doesn't undo its
    // slice.
    EXPECT_EQ(wiersze(), 4);
    EXPECT_EQ(wartosc(3, "NazwaUrzadzenia").toString(), "Urządzenie 4");

    // Nothing further is appended, and the copy is let go of.
    p = naprawa.dopiszPlaster(trzy);
    EXPECT_TRUE(p.koniec);
    EXPECT_EQ(p.dopisane, 0);
    EXPECT_EQ(wiersze(), 4);
    // `naprawa` still exists here, so the copy was released by the end of the repair and not by
    // the destructor.
    EXPECT_FALSE(QFileInfo::exists(installation->path("\\bazy\\oldzdarzenia.ldb")));
}

}  // namespace
