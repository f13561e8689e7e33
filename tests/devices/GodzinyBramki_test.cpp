// New hours of a time window reaching the persons' rows that show it and
// every device, with the journal row; and one zone of the current device
// shown in the configuration window.
#include "db/Recordset.h"
#include "devices/FNazwyKluczy.h"
#include "devices/PokazStrefeUrzadzenia.h"
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/RecordsetModel.h"

using platform::ui::MsgResult;

namespace {

constexpr long Operator = 1;

class GodzinyBramkiTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the login and the device added below build on what
        // it prepares.
        OknoWymianyFixture::SetUp();
        sesja().zaloguj(Operator, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn"});
    }

    // A person's row in device 0012 with its two time windows and their texts.
    void dodajOsobe(long id, int bramka, int bramkaB)
    {
        // The old texts differ between the two columns, so a test can tell which of them was
        // overwritten. FL1 starts FALSE and Wyslany TRUE, which lets a test notice a row marked
        // for sending again. The bound values follow the question marks: person, name, first
        // window, second window.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, IdBramki, OdDoGodziny, IdBramkiB, "
                           "OdDoGodzinyB, FL1, FL2, Wyslany) VALUES ('0012', ?, ?, ?, 'stary I', ?, 'stary II', "
                           "FALSE, FALSE, TRUE)"),
            {qlonglong(id), QStringLiteral("Osoba %1").arg(id), bramka, bramkaB});
    }

    // Joins both texts so that one comparison also proves the other column untouched; the trimming
    // drops any blanks that pad the stored values.
    QString okna(long id) const
    {
        return uprawnienie(id, QStringLiteral("OdDoGodziny")).toString().trimmed() + QStringLiteral(" | ") +
               uprawnienie(id, QStringLiteral("OdDoGodzinyB")).toString().trimmed();
    }

    struct Wpis {
        int kod = 0;
        QString opis, idTerm, nazwaUrzadzenia;
        long idOsoby = 0;
    };
    std::vector<Wpis> dziennik() const
    {
        auto db = installation->zdarzenia();
        platform::db::Recordset rs;
        // The columns stand in the order of Wpis's members, since the rows are built by position
        // below; changing one order means changing the other. Sorting by rowid gives the entries
        // in the order they were written.
        rs.open(*db, QStringLiteral("SELECT KodZd, Opis, IdTerm, NazwaUrzadzenia, IdOsoby FROM Dane ORDER BY rowid"));
        std::vector<Wpis> wpisy;
        for (; !rs.eof(); rs.moveNext())
            wpisy.push_back({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toString(),
                             rs.value(3).toString(), long(rs.value(4).toLongLong())});
        return wpisy;
    }
};

}  // namespace

TEST_F(GodzinyBramkiTest, TheWindowsTextGoesIntoTheColumnOfEachRowThatUsesIt)
{
    dodajOsobe(1, 3, 0);  // first window
    dodajOsobe(2, 1, 3);  // second window, another first one
    dodajOsobe(3, 3, 3);  // both
    dodajOsobe(4, 2, 5);  // neither
    FTerminale& f = okno();
    // The grid is filled before the change, so the check at the end shows that it was refreshed
    // and does not still hold "stary I".
    f.PokazOsobyUrzadzenia(QStringLiteral("0012"));

    f.ZmienGodzinyBramki(3, QStringLiteral("07:00 - 15:30"));

    EXPECT_EQ(okna(1), QStringLiteral("07:00 - 15:30 | stary II"));
    EXPECT_EQ(okna(2), QStringLiteral("stary I | 07:00 - 15:30"));
    EXPECT_EQ(okna(3), QStringLiteral("07:00 - 15:30 | 07:00 - 15:30"));
    EXPECT_EQ(okna(4), QStringLiteral("stary I | stary II"));
    for (long id = 1; id <= 4; ++id)
        EXPECT_FALSE(uprawnienie(id, QStringLiteral("FL1")).toBool()) << "the rows are not sent again: " << id;
    EXPECT_EQ(f.Komunikat->text(),
              QStringLiteral("Osoby, do których jest przypisane okno czasowe 3 ( 07:00 - 15:30 )."));

    // The persons grid shows the rows as they are now.
    const platform::ui::RecordsetModel& kolumny = f.DGO->columns();
    // The column is found by its field name, so moving columns in the grid does not break the
    // test.
    const int kolumna = kolumny.columnOf(QStringLiteral("OdDoGodziny"));
    EXPECT_EQ(kolumny.index(0, kolumna).data().toString().trimmed(), QStringLiteral("07:00 - 15:30"));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(GodzinyBramkiTest, EveryDeviceIsMarkedForSendingAndTheChangeJournaled)
{
    dodaj({.numer = "0013", .nazwa = "Brama"});
    dodaj({.numer = "0014", .nazwa = "Archiwum"});
    // The three devices start with different marks, A, Null and T, and all have to end as T. With
    // no person rows present, the marking cannot depend on persons using the window.
    oznacz(QStringLiteral("0012"), QStringLiteral("A"));
    oznacz(QStringLiteral("0014"), QStringLiteral("T"));  // 0013 Null; no person row refers to any of them
    // A current device is chosen on purpose: the journal row must still carry four blanks for the
    // device and not 0012.
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    FTerminale& f = okno();

    // The journal puts the text between "( " and " )", so a single blank comes out as three blanks
    // between the brackets.
    f.ZmienGodzinyBramki(5, QStringLiteral(" "));  // a cleared window

    for (const char* numer : {"0012", "0013", "0014"})
        EXPECT_EQ(oznaczenie(QString::fromLatin1(numer)), QStringLiteral("T")) << numer;
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    const std::vector<Wpis> wpisy = dziennik();
    ASSERT_EQ(wpisy.size(), 1u);
    EXPECT_EQ(wpisy[0].kod, 522);
    EXPECT_EQ(wpisy[0].opis, QStringLiteral("Zmiana zakresu czasowego 5 (   )"));
    EXPECT_EQ(wpisy[0].idTerm, QStringLiteral("    "));
    EXPECT_EQ(wpisy[0].nazwaUrzadzenia.trimmed(), QString()) << "no device";
    EXPECT_EQ(wpisy[0].idOsoby, Operator);
}

TEST_F(GodzinyBramkiTest, DevicesAreMarkedAndTheChangeJournaledEvenWhenThePersonsRowsCannotBeWritten)
{
    // Person 1 uses window 3 in both columns, and two refusals are expected below.
    dodajOsobe(1, 3, 3);
    // The trigger refuses updates alone; reading still works, so okna() can show that the old
    // texts stayed.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER odmowa BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zapis odrzucony'); END"));
    FTerminale& f = okno();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zapis odrzucony"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zapis odrzucony"));

    f.ZmienGodzinyBramki(3, QStringLiteral("07:00 - 15:30"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(okna(1), QStringLiteral("stary I | stary II"));
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("T"));
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_EQ(dziennik().size(), 1u);
}

TEST_F(GodzinyBramkiTest, ZonesOneToSixteenAndMonitorWithTheDevicesTypeAndNumber)
{
    // Zone z holds 48 times the hexadecimal digit of z (16 as "G" would be no
    // digit: zone 16 holds "F0" repeated), Monitor "A5" repeated.
    QStringList przypisania;
    QVariantList wartosci;
    // Indexed by zone number, with 17 for Monitor; element 0 is unused.
    QString oczekiwane[18];
    for (int z = 1; z <= 16; ++z) {
        // Each zone gets its own content, so reading a neighbouring column is noticed: zone 10
        // holds 48 times "A". In hexadecimal 16 is "10", whose first character would repeat zone
        // 1, hence the separate pattern of 24 pairs, again 48 characters.
        oczekiwane[z] =
            z < 16 ? QString(48, QString::number(z, 16).toUpper().at(0)) : QStringLiteral("F0").repeated(24);
        // Column names cannot be bound as parameters, so they go into the text while the values
        // are bound. The values are collected in the same order, with Monitor and the device
        // number last.
        przypisania << QStringLiteral("Strefa%1 = ?").arg(z);
        wartosci << oczekiwane[z];
    }
    oczekiwane[17] = QStringLiteral("A5").repeated(24);
    wartosci << oczekiwane[17] << QStringLiteral("0012");
    installation->terminale()->execute(
        QStringLiteral("UPDATE Terminale SET %1, Monitor = ? WHERE Numer = ?").arg(przypisania.join(u',')), wartosci);

    for (int z = 1; z <= 17; ++z) {
        SCOPED_TRACE(z);
        const StrefaUrzadzenia strefa = CzytajStrefeUrzadzenia(QStringLiteral("0012"), z);
        EXPECT_EQ(strefa.Opis, QStringLiteral("KAV  0012"));
        EXPECT_EQ(strefa.Strefa, oczekiwane[z]);
    }
    // The numbers just outside 1 to 17 give an empty string and not a row of zeros.
    for (const int z : {0, 18})
        EXPECT_EQ(CzytajStrefeUrzadzenia(QStringLiteral("0012"), z).Strefa, QString()) << z;
}

TEST_F(GodzinyBramkiTest, AnEmptyZoneAndAMissingDeviceShowNoPositions)
{
    dodaj({.numer = "0020", .idTypu = 2, .typ = "TROM", .nazwa = "Wejście"});  // zones never written
    const StrefaUrzadzenia pusta = CzytajStrefeUrzadzenia(QStringLiteral("0020"), 4);
    EXPECT_EQ(pusta.Opis, QStringLiteral("TROM  0020"));
    // A device that exists but has no zone stored gives 48 zeros, that is no position set, under
    // its type and number. A number with no device gives empty texts for both, so the two cases
    // can be told apart.
    EXPECT_EQ(pusta.Strefa, QString(48, u'0'));

    const StrefaUrzadzenia brak = CzytajStrefeUrzadzenia(QStringLiteral("0099"), 4);
    EXPECT_EQ(brak.Opis, QString());
    EXPECT_EQ(brak.Strefa, QString());
}

TEST_F(GodzinyBramkiTest, TheZoneGoesToTheConfigurationWindowForTheCurrentDevice)
{
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    // One ordinary zone and 17, the number that stands for Monitor.
    for (const int z : {5, 17}) {
        PokazStrefeUrzadzenia(z);
        EXPECT_EQ(platform::ui::form<FNazwyKluczy>().BiezacaStrefa, z);
    }
}
