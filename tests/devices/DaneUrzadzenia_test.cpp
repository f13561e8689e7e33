// Selecting a device loads its row into the program-wide values of the
// current device and brings the device window's views to it.
#include "OknoUrzadzenFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QGroupBox>

using kavtest::UrzadzenieTestowe;

namespace {

// A zone code has 48 characters, and all zeros is how an empty zone reads.
const QString PustaStrefa(48, QLatin1Char('0'));

class DaneUrzadzeniaTest : public kavtest::OknoUrzadzenFixture {
protected:
    // The number goes to wybierz without a row, as std::nullopt, and WyswietlDaneUrzadzenia then
    // brings the window to the device. Tests that need an earlier device call this twice, since
    // some values outlive a selection.
    void wybierz(const QString& numer)
    {
        FTerminale& f = okno();
        biezaceUrzadzenie().wybierz(numer, std::nullopt);
        f.WyswietlDaneUrzadzenia();
    }

    // Writes straight to the table, past the window, so it has to run before the device is
    // selected for the person to be listed. The last argument sets FL2, the mark of a removed row,
    // which the window's list leaves out.
    void osoba(const QString& numer, long id, const QString& nazwisko, bool usunieta = false)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) VALUES (?, ?, ?, ?)"),
            {numer, qlonglong(id), nazwisko, usunieta});
    }
};

TEST_F(DaneUrzadzeniaTest, SelectingADeviceLoadsItsValuesForTheWholeProgram)
{
    dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "3  ", .wersja = "57"});
    // The code differs from the empty zone at both of its ends, so a value cut or shifted on the
    // way would not compare equal.
    const QString strefa3 = QStringLiteral("F00000000000000000000000000000000000000000000001");
    installation->terminale()->execute(
        QStringLiteral("UPDATE Terminale SET Strefa3 = ?, Strefa16 = ?, IloscSchowkow = 4 WHERE Numer = '0012'"),
        {strefa3, strefa3});

    wybierz(QStringLiteral("0012"));

    const BiezaceUrzadzenie& biezace = biezaceUrzadzenie();
    EXPECT_EQ(biezace.Numer(), QStringLiteral("0012"));
    EXPECT_EQ(biezace.Nazwa(), QStringLiteral("Magazyn"));
    EXPECT_EQ(biezace.Dane().IloscKluczy, 16);
    EXPECT_EQ(biezace.Dane().IloscSchowkow, 4);
    // The condition binds before the question mark: zones 3 and 16 expect the code written above,
    // the other fourteen the empty zone. Taking the last zone as well checks the upper end of the
    // table.
    for (int z = 1; z <= 16; ++z)
        EXPECT_EQ(biezace.Dane().Strefa[z], z == 3 || z == 16 ? strefa3 : PustaStrefa) << z;
    // The column holds the digit with two trailing blanks, and the port still reads as 3.
    EXPECT_EQ(biezace.NumerPortuCom(), 3);
    EXPECT_EQ(biezace.Typ(), 1);
    EXPECT_EQ(biezace.NazwaTypu(), QStringLiteral("KAV"));
    EXPECT_EQ(biezace.Wersja(), QStringLiteral("57"));
    // A key depository without monitored positions gets an empty zone 17,
    // in its row as well.
    EXPECT_EQ(biezace.Dane().Monitor, PustaStrefa);
    EXPECT_EQ(kolumna("0012", "Monitor").toString(), PustaStrefa);
    EXPECT_FALSE(okno().Frame1(1).isVisible());
    EXPECT_FALSE(okno().Frame1(2).isVisible());
}

TEST_F(DaneUrzadzeniaTest, EmptyColumnsReadAsTheProgramTreatsThem)
{
    // A device on a COM port first, then one on LAN with no counts, no
    // version and no Monitor.
    dodaj({.numer = "0001", .nazwa = "Pierwszy", .portCom = "7"});
    dodaj({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "LAN"});
    installation->terminale()->execute(
        QStringLiteral("UPDATE Terminale SET IloscKluczy = NULL, Nazwa = NULL WHERE Numer = '0040'"));

    // The order matters. The device on port 7 has to be current first, so that the second
    // selection shows which values it replaces (the key count, now 0) and which it leaves alone
    // (the port, still 7).
    wybierz(QStringLiteral("0001"));
    wybierz(QStringLiteral("0040"));

    const BiezaceUrzadzenie& biezace = biezaceUrzadzenie();
    EXPECT_EQ(biezace.Numer(), QStringLiteral("0040"));
    EXPECT_EQ(biezace.Nazwa(), QString());
    EXPECT_EQ(biezace.Dane().IloscKluczy, 0) << "no count reads 0, not the previous device's 16";
    EXPECT_EQ(biezace.NumerPortuCom(), 7) << "a LAN device leaves the port as it was";
    // A missing version reads as two blanks, not as an empty string.
    EXPECT_EQ(biezace.Wersja(), QStringLiteral("  "));
    // The value reads an empty zone for every type; only a key depository's
    // row is given one.
    EXPECT_EQ(biezace.Dane().Monitor, PustaStrefa);
    // Monitor alone no longer tells a missing column from a stored empty zone, since both read as
    // 48 zeros; this flag keeps the difference.
    EXPECT_TRUE(biezace.Dane().MonitorPusty);
    EXPECT_FALSE(kolumna("0040", "Monitor").isValid()) << "only a key depository's row gets an empty zone";
    EXPECT_TRUE(okno().Frame1(1).isVisible()) << "the panel's state is shown";
}

TEST_F(DaneUrzadzeniaTest, ExternalKeyDepositoryShowsItsFrame)
{
    dodaj({.numer = "0050", .idTypu = 3, .typ = "BEL", .nazwa = "Zewnętrzny"});
    wybierz(QStringLiteral("0050"));
    // The frames follow the type: type 3 shows Frame1(2), type 2 shows Frame1(1), and the type 1
    // device above shows neither.
    EXPECT_TRUE(okno().Frame1(2).isVisible());
    EXPECT_FALSE(okno().Frame1(1).isVisible());
}

TEST_F(DaneUrzadzeniaTest, ReReadingEventsFollowsTheVersion)
{
    // Each pair is a version and whether command 9 is enabled for it. This is no plain "54 or
    // later" comparison: 55 lies between two versions that enable the command and does not, and
    // neither does a missing version.
    const std::pair<QVariant, bool> wersje[] = {
        {"54", true}, {"56", true}, {"6", true}, {"A0", true},
        {"53", false}, {"55", false}, {"35", false}, {QVariant(), false}};
    for (const auto& [wersja, wlaczone] : wersje) {
        SCOPED_TRACE(wersja.toString().toStdString());
        // Every round uses the number 0001 again, so the row of the round before has to go first.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        dodaj({.numer = "0001", .nazwa = "Magazyn", .wersja = wersja});
        wybierz(QStringLiteral("0001"));
        EXPECT_EQ(okno().PolecenieUrzadzen(9).isEnabled(), wlaczone);
    }
}

TEST_F(DaneUrzadzeniaTest, ShowsTheDevicesPersonsAndDescription)
{
    dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN"});
    dodaj({.numer = "0013", .nazwa = "Inny", .portCom = "LAN"});
    // Four rows go in, but one is marked as removed and one belongs to device 0013, so two are
    // left. Adamska Ewa comes first although she was inserted second.
    osoba("0012", 7, "Zieliński Adam");
    osoba("0012", 3, "Adamska Ewa");
    osoba("0012", 9, "Usunięta Osoba", true);
    osoba("0013", 4, "Nowak Jan");

    wybierz(QStringLiteral("0012"));

    FTerminale& f = okno();
    platform::db::Recordset& osoby = f.Baza->recordset();
    ASSERT_EQ(osoby.recordCount(), 2);
    osoby.moveFirst();
    EXPECT_EQ(osoby.value(QStringLiteral("Nazwisko")).toString(), QStringLiteral("Adamska Ewa"));
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("2"));
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Osoby korzystające z urządzenia 0012-Magazyn"));
    EXPECT_EQ(f.Wizytowka(1).text(), QStringLiteral("Magazyn"));
    // The window also remembers what its list shows: the persons of this device, by its number.
    // The chooser's show mode puts a person's ID there instead.
    EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(QStringLiteral("0012")));
}

TEST_F(DaneUrzadzeniaTest, RemovingTheDevicesPersonsEmptiesThePersonsGrid)
{
    dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN"});
    osoba("0012", 7, "Zieliński Adam");
    osoba("0012", 9, "Usunięta Osoba", true);
    wybierz(QStringLiteral("0012"));
    // The removed person is not in the list even now, so the count starts from 1 and not from 2.
    ASSERT_EQ(okno().Baza->recordset().recordCount(), 1);

    // The window is told through zmianyOsobWTerminalu() (OsobyUrzadzenia_test).
    EXPECT_TRUE(UsunOsobyUrzadzenia(QStringLiteral("0012")));

    EXPECT_EQ(okno().Baza->recordset().recordCount(), 0);
}

TEST_F(DaneUrzadzeniaTest, MissingDeviceKeepsThePreviousValues)
{
    dodaj({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama"});
    wybierz(QStringLiteral("0040"));
    ASSERT_TRUE(okno().Frame1(1).isVisible());

    // No row has this number. The number changes all the same, while the name and type stay those
    // of 0040, so a new Numer() is no sign that the other values belong to it. Frame1(1) is hidden
    // although Typ() still reads 2.
    wybierz(QStringLiteral("0099"));

    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0099"));
    EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Brama"));
    EXPECT_EQ(biezaceUrzadzenie().Typ(), 2);
    EXPECT_FALSE(okno().Frame1(1).isVisible());
}

}  // namespace
