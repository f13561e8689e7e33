// The person-in-device row on a test installation: its column positions,
// a new row's values per origin, when a row is pending, the membership test,
// the rows moved to a renumbered device, and the person card's values.
#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "reguly/StanWiersza.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "tables/Osoby.h"
#include "tables/OsobyWTerminalu.h"
#include "time/Clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Rows go in through wiersz() and come back through pole() with plain SQL on one connection, so
// the expectations look at the table itself and not at what the tested functions say about it.
// czeka() alone goes through a tested rule, WierszDoWyslania.
class WierszOsobyTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        db = installation->terminale();
    }
    void TearDown() override
    {
        // The connection goes before the base class takes down the installation it came from; left
        // to the member's destructor, it would outlive that step.
        db.reset();
        NaInstalacji::TearDown();
    }

    // The 'odczyt' in DataUtworzenia marks a row as written here. The renumbering test tells a
    // moved row from an untouched one by it, since moving puts a single space in its place.
    void wiersz(const QString& numer, long id, bool fl1, bool fl2, bool wyslany)
    {
        db->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL1, FL2, Wyslany, "
                                   "DataUtworzenia) VALUES (?, ?, 'Osoba', ?, ?, ?, 'odczyt')"),
                    {numer, qlonglong(id), fl1, fl2, wyslany});
    }
    QVariant pole(const QString& numer, long id, const QString& nazwa) const
    {
        // A column name can't be a bound parameter, so it is put into the text, while the number
        // and the person are bound. When no row matches, the tests count on an invalid QVariant.
        return db->scalar(QStringLiteral("SELECT %1 FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?").arg(nazwa),
                          {numer, qlonglong(id)});
    }
    bool czeka(const QString& numer, long id) const
    {
        // For a row that doesn't exist all three reads are false, the same flags as those of a row
        // never sent, so a true result alone doesn't show that the row is there.
        return WierszDoWyslania(pole(numer, id, "FL1").toBool(), pole(numer, id, "FL2").toBool(),
                                pole(numer, id, "Wyslany").toBool());
    }

    std::unique_ptr<platform::db::Connection> db;
};

TEST_F(WierszOsobyTest, WeekdaysAndSlotsStandAtTheirPositionsInANewInstallation)
{
    // Positions count from 0: the weekdays take 9 to 15 and the slots 16 to 23. A column added
    // before them fails here even though every name is still present.
    const QStringList kolumny = db->columnNames(QStringLiteral("OsobyWTerminalu"));
    EXPECT_EQ(kolumny.mid(9, 7), (QStringList{"Pn", "Wt", "Sr", "Cz", "Pt", "So", "Nd"}));
    EXPECT_EQ(kolumny.mid(16, 8), (QStringList{"ST1", "ST2", "ST3", "ST4", "ST5", "ST6", "ST7", "ST8"}));
}

TEST_F(WierszOsobyTest, ANewRowsValuesByOrigin)
{
    kavtest::ScopedFakeDialogs dialogs;
    // The clock stands still so that the ID column can be compared exactly. The one-digit month,
    // day, minute and second show that each is padded with a zero.
    platform::time::setFixedTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const struct {
        const char* nazwa;
        PochodzenieWiersza skad;
        QString numer;
        long id;
        int tryb;
        bool aktywny;
    } przypadki[] = {
        {"device window", PochodzenieWiersza::OknoUrzadzen, "0012", 5, 0, false},
        {"persons window", PochodzenieWiersza::OknoOsob, "0013", 6, 2, true},
        {"import", PochodzenieWiersza::Import, "0014", 7, 2, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // An active person: only the persons window and the import take it over.
        ASSERT_TRUE(WstawNowyWiersz(NowyWiersz(p.skad, p.numer, 1, QStringLiteral("Magazyn"), p.id,
                                               QStringLiteral("Nowak Jan"), true)));
        EXPECT_EQ(pole(p.numer, p.id, "IdTrybu").toInt(), p.tryb);
        // The text's number is one above the mode: mode 0 is stored with text 1, mode 2 with text
        // 3.
        EXPECT_EQ(pole(p.numer, p.id, "TrybDostepu").toString(), PodajTekst(p.tryb + 1));
        EXPECT_EQ(pole(p.numer, p.id, "Aktywny").toBool(), p.aktywny);
        EXPECT_EQ(pole(p.numer, p.id, "Typ").toInt(), 1);
        EXPECT_EQ(pole(p.numer, p.id, "Nazwisko").toString(), QStringLiteral("Nowak Jan"));
        // The device name is padded to 20 characters: the 7 of "Magazyn" are followed by 13
        // spaces.
        EXPECT_EQ(pole(p.numer, p.id, "Nazwa").toString(), QStringLiteral("Magazyn").leftJustified(20));
        EXPECT_EQ(pole(p.numer, p.id, "ID").toString(),
                  QStringLiteral("24-03-05 14:07:09"));
        for (const char* dzien : {"Pn", "Wt", "Sr", "Cz", "Pt", "So", "Nd"})
            EXPECT_TRUE(pole(p.numer, p.id, dzien).toBool()) << dzien;
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(pole(p.numer, p.id, QStringLiteral("ST%1").arg(i)).toString(), QStringLiteral(" "));
        EXPECT_EQ(pole(p.numer, p.id, "IdBramki").toInt(), 0);
        EXPECT_EQ(pole(p.numer, p.id, "IdBramkiB").toInt(), 0);
        // With FL1 set, FL2 clear and Wyslany clear the new row is pending from the start, which
        // czeka() confirms below.
        EXPECT_TRUE(pole(p.numer, p.id, "FL1").toBool());
        EXPECT_FALSE(pole(p.numer, p.id, "FL2").toBool());
        EXPECT_FALSE(pole(p.numer, p.id, "Wyslany").toBool());
        EXPECT_EQ(pole(p.numer, p.id, "DataUtworzenia").toString(), QStringLiteral(" "));
        // These two must come back as no value at all, unlike the slots and DataUtworzenia, which
        // hold a single space.
        EXPECT_FALSE(pole(p.numer, p.id, "DoKiedy").isValid());
        EXPECT_FALSE(pole(p.numer, p.id, "OdDoGodziny").isValid());
        EXPECT_TRUE(czeka(p.numer, p.id));
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WierszOsobyTest, ANameLongerThanTheColumnIsCut)
{
    const NowyWierszOsoby w = NowyWiersz(PochodzenieWiersza::OknoUrzadzen, QStringLiteral("0012"), 2,
                                         QStringLiteral("Bardzo długa nazwa urządzenia"), 5, QStringLiteral("X"));
    // The cut keeps 20 characters, not bytes: "Bardzo długa nazwa " is 19, with "ł" counted once,
    // and the "u" is the twentieth.
    EXPECT_EQ(w.Nazwa, QStringLiteral("Bardzo długa nazwa u"));
    EXPECT_FALSE(w.Aktywny);
}

TEST_F(WierszOsobyTest, MembershipCountsLiveRowsOfThatDeviceOnly)
{
    wiersz("0012", 5, false, false, true);
    wiersz("0012", 6, false, true, true);   // removed
    wiersz("0013", 7, false, false, true);  // another device
    EXPECT_TRUE(CzyOsobaWUrzadzeniu(5, QStringLiteral("0012")));
    EXPECT_FALSE(CzyOsobaWUrzadzeniu(6, QStringLiteral("0012")));
    EXPECT_FALSE(CzyOsobaWUrzadzeniu(7, QStringLiteral("0012")));
    EXPECT_FALSE(CzyOsobaWUrzadzeniu(8, QStringLiteral("0012")));

    // A table that can't be read: present, so that nobody is added twice.
    db->execute(QStringLiteral("DROP TABLE OsobyWTerminalu"));
    EXPECT_TRUE(CzyOsobaWUrzadzeniu(8, QStringLiteral("0012")));
}

TEST_F(WierszOsobyTest, RenumberingMovesTheOldNumbersLiveRowsOnly)
{
    kavtest::ScopedFakeDialogs dialogs;
    wiersz("0012", 5, false, false, true);
    wiersz("0012", 6, false, true, true);    // removed: stays
    wiersz("0013", 7, false, false, true);   // another device: stays
    // The row must not be pending beforehand, or the check after the move would prove nothing
    // about the move.
    ASSERT_FALSE(czeka("0012", 5));

    ASSERT_TRUE(PrzeniesOsobyNaNowyNumer(QStringLiteral("0012"), QStringLiteral("0015")));

    EXPECT_TRUE(pole("0015", 5, "FL1").toBool());
    EXPECT_FALSE(pole("0015", 5, "Wyslany").toBool());
    EXPECT_EQ(pole("0015", 5, "DataUtworzenia").toString(), QStringLiteral(" "));
    EXPECT_TRUE(czeka("0015", 5));
    EXPECT_EQ(pole("0012", 6, "DataUtworzenia").toString(), QStringLiteral("odczyt"));
    EXPECT_EQ(pole("0013", 7, "DataUtworzenia").toString(), QStringLiteral("odczyt"));
    // IdOsoby is also in the query's condition, so a matching row would surely give a value; an
    // invalid one means that the removed row has no copy under the new number.
    EXPECT_FALSE(pole("0015", 6, "IdOsoby").isValid());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WierszOsobyTest, ThePendingConditionOfTheRowsFollowsTheFlags)
{
    wiersz("0012", 1, false, false, true);   // sent, unchanged
    wiersz("0012", 2, true, false, true);    // changed
    wiersz("0012", 3, false, false, false);  // never sent
    wiersz("0012", 4, true, true, true);     // changed but removed
    EXPECT_FALSE(czeka("0012", 1));
    EXPECT_TRUE(czeka("0012", 2));
    EXPECT_TRUE(czeka("0012", 3));
    // FL2 outweighs the other flags: the row has FL1 set just as row 2 has, yet it doesn't wait.
    EXPECT_FALSE(czeka("0012", 4));
    // The pending list shows exactly these rows.
    const ZapytanieSQL zrodlo = ZrodloWidoku(WidokOsob::Oczekujace());
    platform::db::Recordset rs;
    rs.open(*db, zrodlo.sql, zrodlo.wartosci);
    QList<long> id;
    for (; !rs.eof(); rs.moveNext())
        id << long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
    // The view's own order is not under test, so the IDs are sorted before the comparison.
    std::sort(id.begin(), id.end());
    EXPECT_EQ(id, (QList<long>{2, 3}));
    // Comparing with a filled optional demands both an answer and that it is true; an empty result
    // would fail.
    EXPECT_EQ(SaOsobyDoWyslania(), std::optional<bool>(true));
}

TEST_F(WierszOsobyTest, TheCardsValuesOfAPerson)
{
    db->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Aktywny, Nowy) "
                               "VALUES (57, 'Kowalski Jan', NULL, 'Kierowca', FALSE, FALSE)"));
    const std::optional<DaneWizytowki> dane = ZaladujDaneOsoby(57);
    ASSERT_TRUE(dane);
    EXPECT_EQ(dane->NazwiskoImie, QStringLiteral("Kowalski Jan"));
    // The NULL department is read as an empty string and doesn't make the whole person unreadable.
    EXPECT_EQ(dane->Nazwadzialu, QString());
    EXPECT_EQ(dane->Funkcja, QStringLiteral("Kierowca"));
    EXPECT_FALSE(dane->Aktywny);
    // An unknown ID gives an empty optional, and so do zero and a negative number.
    EXPECT_FALSE(ZaladujDaneOsoby(58));
    EXPECT_FALSE(ZaladujDaneOsoby(0));
    EXPECT_FALSE(ZaladujDaneOsoby(-3));
}

}  // namespace
