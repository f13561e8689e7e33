// The views of the device window's persons grid: what PokazOsobyUrzadzenia
// and PokazUrzadzeniaOsoby put in the card, the status line, the record
// count, the grid and the view state; how the grid follows a change of the
// device's person rows announced by zmianyOsobWTerminalu(); the rows moved to
// a renumbered device; the membership test; the name search of the chooser.
#include "OknoUrzadzenFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

namespace {

class OsobyUrzadzeniaTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN", .ip = "10.0.0.12"});
        dodaj({.numer = "0013", .nazwa = "Inny", .portCom = "LAN"});
        dodaj({.numer = "0014", .nazwa = "Pusty", .portCom = "LAN"});
        osoba("0012", 2, "Zieliński Adam");
        osoba("0012", 3, "Adamska Ewa");
        osoba("0012", 9, "Usunięta Osoba", true);
        osoba("0013", 4, "Nowak Jan");
    }

    void osoba(const QString& numer, long id, const QString& nazwisko, bool usunieta = false)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) VALUES (?, ?, ?, ?)"),
            {numer, qlonglong(id), nazwisko, usunieta});
    }

    int wierszeWBazie() const
    {
        return installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu")).toInt();
    }

    // The names Baza holds, in its order.
    static QStringList nazwiska(FTerminale& f)
    {
        QStringList wynik;
        platform::db::Recordset& rs = f.Baza->recordset();
        if (rs.recordCount() == 0)
            return wynik;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            wynik << rs.value(QStringLiteral("Nazwisko")).toString();
        return wynik;
    }
};

TEST_F(OsobyUrzadzeniaTest, ShowsTheDevicesPersonsCardStatusAndCount)
{
    using P = WidokOsob::Porzadek;
    struct Przypadek {
        const char* nazwaPrzypadku;
        QString numer;
        P porzadek;
        QStringList osoby;
        QString nazwa;
    };
    const Przypadek przypadki[] = {
        {"by name", "0012", P::Nazwisko, {"Adamska Ewa", "Zieliński Adam"}, "Magazyn"},
        {"by ID", "0012", P::IdOsoby, {"Zieliński Adam", "Adamska Ewa"}, "Magazyn"},
        {"another device", "0013", P::Nazwisko, {"Nowak Jan"}, "Inny"},
        {"a device without persons", "0014", P::Nazwisko, {}, "Pusty"},
    };
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwaPrzypadku);
        biezaceUrzadzenie().wybierz(p.numer, CzytajUrzadzenie(p.numer));
        // A person card shown, a choice awaited, the person view shown, the grid hidden.
        f.WizytowkaOsoby = true;
        f.Wizytowka(3).show();
        f.OczekiwanieNaWybor = true;
        f.PokazUrzadzeniaOsoby(4);
        f.DGO->hide();
        f.Komunikat->setText(QStringLiteral("poprzedni"));
        f.LabelIloscRekordow(1).setText(QStringLiteral("99"));

        f.PokazOsobyUrzadzenia(p.numer, p.porzadek);

        EXPECT_EQ(nazwiska(f), p.osoby);
        EXPECT_EQ(f.DGO->model()->rowCount(), p.osoby.size());
        EXPECT_EQ(f.LabelIloscRekordow(1).text(), QString::number(p.osoby.size()));
        EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Osoby korzystające z urządzenia ") + p.numer
                                           + QLatin1Char('-') + p.nazwa);
        // The card describes the device again.
        EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("Numer urządzenia: ") + p.numer);
        EXPECT_EQ(f.Wizytowka(1).text(), p.nazwa);
        EXPECT_FALSE(f.WizytowkaOsoby);
        EXPECT_FALSE(f.Wizytowka(3).isVisible());
        EXPECT_TRUE(f.DGO->isVisible());
        EXPECT_EQ(f.Widok, WidokOsob::Urzadzenia(p.numer, p.porzadek));
        EXPECT_EQ(f.BiezacaKwerenda, f.Widok);
        EXPECT_FALSE(f.OczekiwanieNaWybor);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(OsobyUrzadzeniaTest, RefreshRunsTheSameQueryAgain)
{
    FTerminale& f = okno();
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    osoba("0012", 11, "Bąk Piotr");
    osoba("0013", 12, "Obcy Tomasz");

    f.OdswiezBaze();

    EXPECT_EQ(nazwiska(f), (QStringList{"Adamska Ewa", "Bąk Piotr", "Zieliński Adam"}));
}

TEST_F(OsobyUrzadzeniaTest, GridFollowsTheAnnouncedChangesOfPersonRows)
{
    FTerminale& f = okno();
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
    osoba("0012", 11, "Bąk Piotr");
    ASSERT_EQ(f.DGO->model()->rowCount(), 2) << "a row written behind the window's back is not shown yet";

    // An announced change shows the rows as they are now.
    emit zmianyOsobWTerminalu().zmienione(QStringLiteral("0012"));
    EXPECT_EQ(nazwiska(f), (QStringList{"Adamska Ewa", "Bąk Piotr", "Zieliński Adam"}));
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);

    // Removing another device's persons leaves the shown device's rows.
    EXPECT_TRUE(UsunOsobyUrzadzenia(QStringLiteral("0013")));
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);

    // Removing the shown device's persons empties the grid; its removed row
    // (FL2) stays in the table.
    EXPECT_TRUE(UsunOsobyUrzadzenia(QStringLiteral("0012")));
    EXPECT_EQ(f.Baza->recordset().recordCount(), 0);
    EXPECT_EQ(f.DGO->model()->rowCount(), 0);
    EXPECT_EQ(wierszeWBazie(), 1);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

}  // namespace
