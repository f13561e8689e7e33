// The choice list over the persons grid: its entries per family and version
// of the row's own device in both views, "GSM" for external-key rows,
// preselection, Esc and the right button; what the access-mode choice makes
// of the active flag; the time windows with slot 001 and code 2; the header
// use on all shown rows with one journal row; saves made to fail.
#include "OsobyWUrzadzeniuFixture.h"

#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"

#include <QListWidget>

namespace {

using platform::ui::MsgResult;

// The two texts a ninth time window can carry. The table below expects Nadzór for 0012 in column 4
// and for 0013 in both columns, Bez aktyw. kart for 0012 in column 5, and no ninth entry for 0020.
const QString Nadzor = QStringLiteral("Nadzór");
const QString BezAktywacji = QStringLiteral("Bez aktyw. kart");

class ListaWyboruTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    // Reads the texts from top to bottom, so comparing the result with a list checks the order as
    // well as the content. The order matters because an entry's position is the number that gets
    // saved.
    static QStringList pozycje(FTerminale& f)
    {
        QStringList wynik;
        for (int i = 0; i < f.ListBox->count(); ++i)
            wynik << f.ListBox->item(i)->text();
        return wynik;
    }
    // The entry `indeks` double-clicked.
    static void wybierz(FTerminale& f, int indeks)
    {
        // The handler takes no index, so the entry has to be the current row before it is called.
        f.ListBox->setCurrentRow(indeks);
        f.ListBox_DblClick();
    }
    void zablokujZapisy()
    {
        // Blocks updates of the table while inserts and deletes still work, so test rows can be
        // added and the failure appears when the choice is saved. The text zablokowane is what the
        // message boxes are then expected to show.
        installation->terminale()->execute(QStringLiteral(
            "CREATE TRIGGER zablokuj BEFORE UPDATE ON OsobyWTerminalu BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    }
};

TEST_F(ListaWyboruTest, TheNinthTimeWindowFollowsTheRowsOwnDevice)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    // One person on three devices. The stored window numbers 3, 9 and 8 become the rows expected
    // to be preselected; the second window left out for 0020 leads to row 0.
    wiersz({.numer = "0012", .id = 7, .idBramki = 3, .idBramkiB = 9});
    wiersz({.numer = "0013", .id = 7, .idBramki = 9, .idBramkiB = 0});
    wiersz({.numer = "0020", .typ = 2, .id = 7, .idBramki = 8});
    const QStringList okna = {"Bez ograniczeń", "07:00 - 15:30", "08:00 - 16:30", "09:00 - 17:30", "10:00 - 18:30",
                              "11:00 - 19:30", "12:00 - 20:30", "13:00 - 21:30", "14:00 - 22:30"};
    struct {
        QString numer;
        int kolumna;
        QString dziewiata;  // empty: none
        int wybrana;
        // Not always the grid column: pressing column 4 gives 4, but column 5 gives 6.
        int kolumnaWyboru;
    } const przypadki[] = {
        {"0012", 4, Nadzor, 3, 4},       {"0012", 5, BezAktywacji, 9, 6},
        {"0013", 4, Nadzor, 9, 4},       {"0013", 5, Nadzor, 0, 6},
        {"0020", 4, {}, 8, 4},           {"0020", 5, {}, 0, 6},
    };
    // The device view of each device, then the person's view while the
    // device list has the panel selected.
    for (const bool widokOsoby : {false, true}) {
        for (const auto& p : przypadki) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(p.numer).arg(p.kolumna).arg(widokOsoby).toStdString());
            // In the person's view the device list stays on 0020, which has no ninth window. A
            // list built from the selected device and not from the row's would therefore come out
            // one entry short for 0012 and 0013.
            FTerminale& f = pokaz(widokOsoby ? QStringLiteral("0020") : p.numer);
            if (widokOsoby)
                f.PokazUrzadzeniaOsoby(7);
            // Column 23 holds the row's device number. The row is searched for because the
            // person's view shows several devices, and the assertion stops the test before -1 is
            // used as a row.
            int r = -1;
            for (int i = 0; i < f.DGO->model()->rowCount(); ++i)
                if (f.DGO->columns().value(i, 23).toString() == p.numer)
                    r = i;
            ASSERT_GE(r, 0);
            f.DGO->setCurrentCell(r, 1);
            nacisnijWiersz(f, r, p.kolumna);

            QStringList oczekiwane = okna;
            if (!p.dziewiata.isEmpty())
                oczekiwane << p.dziewiata;
            EXPECT_EQ(pozycje(f), oczekiwane);
            EXPECT_EQ(f.ListBox->currentRow(), p.wybrana);
            EXPECT_EQ(f.KolumnaWyboru, p.kolumnaWyboru);
            EXPECT_TRUE(f.ListBox->isVisible());
            // Ten grid rows high in each case, also for 0020, whose list has nine entries.
            EXPECT_EQ(f.ListBox->height(),
                      10 * platform::ui::twipsToPixelsY(f.DGO->rowHeightTwips()) + 2 * f.ListBox->frameWidth());
            // 27 is the Esc key; the list is closed here before the next case opens it.
            f.ListBox_KeyDown(27, {});
        }
    }
}

TEST_F(ListaWyboruTest, TheModeListHasGsmForExternalKeyRowsOnly)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    // Mode numbers are also positions in the list: mode 3 preselects KARTA + PIN, and mode 4 the
    // fifth entry, GSM, which exists for the typ 3 row.
    wiersz({.numer = "0012", .id = 7, .idTrybu = 3, .tryb = "KARTA + PIN"});
    wiersz({.numer = "0030", .typ = 3, .id = 7, .idTrybu = 4, .tryb = "GSM"});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.PokazUrzadzeniaOsoby(7);
    const QStringList tryby = {"-------------", "PIN", "KARTA", "KARTA + PIN"};

    nacisnij(f, 7, 3);  // the first row, 0012's
    EXPECT_EQ(pozycje(f), tryby);
    EXPECT_EQ(f.ListBox->currentRow(), 3);
    EXPECT_EQ(f.KolumnaWyboru, 3);
    f.ListBox_MouseDown(Qt::RightButton, {});
    EXPECT_FALSE(f.ListBox->isVisible());

    nacisnijWiersz(f, 1, 3);
    EXPECT_EQ(pozycje(f), tryby + QStringList{"GSM"});
    EXPECT_EQ(f.ListBox->currentRow(), 4);
    // Here the height is that of the five entries, where the list of time windows is expected to
    // be ten rows high.
    EXPECT_EQ(f.ListBox->height(),
              5 * platform::ui::twipsToPixelsY(f.DGO->rowHeightTwips()) + 2 * f.ListBox->frameWidth());
}

TEST_F(ListaWyboruTest, EscAndTheRightButtonWriteNothing)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    for (const bool esc : {true, false}) {
        nacisnij(f, 7, 4);
        // An entry other than the stored 0, so that an unwanted write would show as IdBramki 5.
        f.ListBox->setCurrentRow(5);
        // Disabled by hand, so the check below passes only if closing the list enables the grid.
        f.DGO->setEnabled(false);
        if (esc)
            QTest::keyClick(f.ListBox, Qt::Key_Escape);
        else
            QTest::mouseClick(f.ListBox->viewport(), Qt::RightButton);
        EXPECT_FALSE(f.ListBox->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
    }
    EXPECT_EQ(pole(QStringLiteral("0012"), 7, "IdBramki").toInt(), 0);
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "FL1").toBool());
    EXPECT_TRUE(dziennik().isEmpty());
}

// The active flag a mode gives: none for mode 0; the person's own flag, as
// stored when the choice is made, while the row's right holds.
TEST_F(ListaWyboruTest, AModeChoiceGivesThePersonsCurrentFlagWhileTheRightHolds)
{
    // The cases take 15 July 2024 as today. A right still holds on its last day: an end of 15 July
    // gives an active row, one of 14 July an inactive row.
    struct {
        const char* opis;
        int tryb;
        QVariant doKiedy;
        bool osobaAktywna;
        bool aktywny;
    } const przypadki[] = {
        {"KARTA, no end", 2, QVariant(), true, true},
        {"KARTA, ends today", 2, QDate(2024, 7, 15), true, true},
        {"KARTA, ended yesterday", 2, QDate(2024, 7, 14), true, false},
        {"mode 0", 0, QVariant(), true, false},
        {"person made inactive since the card was filled", 1, QVariant(), false, false},
    };
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        auto db = installation->terminale();
        // The cases share one installation, so each begins by removing the previous row and making
        // the person active.
        db->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        db->execute(QStringLiteral("UPDATE Osoby SET Aktywny = TRUE WHERE IdOsoby = 7"));
        // The row starts with the opposite of the expected flag, so the test can't pass on a value
        // left as it was: the case ending today starts inactive and has to become active.
        wiersz({.numer = "0012", .id = 7, .idTrybu = 3, .aktywny = !p.aktywny, .doKiedy = p.doKiedy});
        FTerminale& f = pokaz(QStringLiteral("0012"));
        // The card is filled while the person is active.
        f.WizytowkaOsoby = true;
        f.DGO->setCurrentCell(0, 1);
        // The timer's handler is called directly, so the card is filled at a known point, before
        // the person's flag changes in the next statement.
        f.TimerTerm_Timer();
        db->execute(QStringLiteral("UPDATE Osoby SET Aktywny = ? WHERE IdOsoby = 7"), {p.osobaAktywna});
        // Shared state that outlives a case; cleared so that the checks below see the effect of
        // this choice alone.
        zmianyDoWyslania() = {};
        // The journal isn't emptied between cases, so the later check compares just the entries
        // after this position.
        const int dziennikPrzed = int(dziennik().size());

        nacisnij(f, 7, 3);
        wybierz(f, p.tryb);

        const QString n = QStringLiteral("0012");
        EXPECT_EQ(pole(n, 7, "IdTrybu").toInt(), p.tryb);
        // The number of the mode's text is the mode plus one: mode 2 is saved with text 3.
        EXPECT_EQ(pole(n, 7, "TrybDostepu").toString(), PodajTekst(p.tryb + 1));
        EXPECT_EQ(pole(n, 7, "Aktywny").toBool(), p.aktywny);
        EXPECT_TRUE(pole(n, 7, "FL1").toBool());
        EXPECT_EQ(pole(n, 7, "DataUtworzenia").toString(), QStringLiteral(" "));
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 0) << "a mode leaves the code";
        EXPECT_EQ(skrytka(), QStringLiteral("OK")) << "and the slot";
        EXPECT_EQ(dziennik().mid(dziennikPrzed),
                  QStringList{QStringLiteral("508|Zmiana trybu dostępu %1|7|0012").arg(PodajTekst(p.tryb + 1))});
        EXPECT_FALSE(f.ListBox->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
        EXPECT_TRUE(f.DGU->isEnabled());
    }
}

TEST_F(ListaWyboruTest, ATimeWindowEmptiesTheSlotSetsCode2AndJournalsBothWindows)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7, .idBramki = 2});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    const QString n = QStringLiteral("0012");

    nacisnij(f, 7, 4);
    wybierz(f, 3);
    EXPECT_EQ(pole(n, 7, "IdBramki").toInt(), 3);
    EXPECT_EQ(pole(n, 7, "OdDoGodziny").toString(), QStringLiteral("09:00 - 17:30"));
    EXPECT_TRUE(pole(n, 7, "FL1").toBool());
    EXPECT_TRUE(SkrytkaPusta(skrytka()));
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::PrawaLubWaznosc);
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);

    // The first choice emptied the slot. It is filled again so that the second choice has to empty
    // it itself.
    ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
    // Column 5 writes the second pair of fields, IdBramkiB and OdDoGodzinyB, and leaves the first
    // window as it was; the second journal entry shows both.
    nacisnij(f, 7, 5);
    wybierz(f, 9);
    EXPECT_EQ(pole(n, 7, "IdBramkiB").toInt(), 9);
    EXPECT_EQ(pole(n, 7, "OdDoGodzinyB").toString(), BezAktywacji);
    EXPECT_TRUE(SkrytkaPusta(skrytka()));

    // Entry 0 reads Bez ograniczeń in the list but is saved as two blanks. That is how the last
    // journal entry gets four blanks before its comma: one after the text, one leading, two for
    // the window.
    nacisnij(f, 7, 4);
    wybierz(f, 0);
    EXPECT_EQ(pole(n, 7, "IdBramki").toInt(), 0);
    EXPECT_EQ(pole(n, 7, "OdDoGodziny").toString(), QStringLiteral("  "));

    // " " + both windows as saved ("  " for none), after the code's text.
    EXPECT_EQ(dziennik(), (QStringList{QStringLiteral("510|Zmiana czasu dostepu  09:00 - 17:30,|7|0012"),
                                       QStringLiteral("510|Zmiana czasu dostepu  09:00 - 17:30, Bez aktyw. kart|7|0012"),
                                       QStringLiteral("510|Zmiana czasu dostepu    , Bez aktyw. kart|7|0012")}));
}

TEST_F(ListaWyboruTest, TheHeaderChangesTheRowsWithAnotherModeAndJournalsOnceForTheOperator)
{
    // Rows 1 to 5 already have mode 1 and rows 6 to 20 have mode 2, so choosing PIN must touch
    // fifteen rows. The even rows, ten in number, are active.
    for (int i = 1; i <= 20; ++i)
        wiersz({.numer = "0012", .id = 100 + i, .nazwisko = QStringLiteral("Osoba %1").arg(i, 2, 10, QLatin1Char('0')),
                .idTrybu = i <= 5 ? 1 : 2, .tryb = i <= 5 ? "PIN" : "KARTA", .aktywny = i % 2 == 0});
    wiersz({.numer = "0013", .id = 101, .nazwisko = "Osoba 01"});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Zmiany trybu logowania"));
    f.DGO_HeadClick(3);
    // 100 plus the column tells a header choice from a row choice, which has plain 3. An
    // assertion, because the double-click below would otherwise test something else.
    ASSERT_EQ(f.KolumnaWyboru, 103);

    wybierz(f, 1);

    auto db = installation->terminale();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = '0012' AND IdTrybu = 1 "
                                        "AND TrybDostepu = 'PIN'"))
                  .toInt(),
              20);
    // 15 is the twenty rows less the five that had PIN before. The query isn't limited to 0012, so
    // a mark on 0013's row would make it 16.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE FL1 = TRUE AND "
                                        "DataUtworzenia = ' '"))
                  .toInt(),
              15);
    // As many as before the choice: here the change of mode doesn't disturb the active flags.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = '0012' AND Aktywny = TRUE"))
                  .toInt(),
              10);
    EXPECT_EQ(pole(QStringLiteral("0013"), 101, "IdTrybu").toInt(), 2) << "another device's row";
    // The third field is the operator's 1 where a single row's entry has the person's number, and
    // two blanks stand before the mode instead of one.
    EXPECT_EQ(dziennik(), QStringList{QStringLiteral("508|Zmiana trybu dostępu  PIN|1|0012")});
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_EQ(skrytka(), QStringLiteral("OK"));
    EXPECT_EQ(f.DGO->columns().value(0, 3).toString(), QStringLiteral("PIN")) << "the grid shows the new modes";
}

TEST_F(ListaWyboruTest, ASaveThatFailsIsReportedAndNothingFollows)
{
    osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
    wiersz({.numer = "0012", .id = 7});
    FTerminale& f = pokaz(QStringLiteral("0012"));
    zablokujZapisy();
    for (const int kolumna : {3, 4, 5}) {
        SCOPED_TRACE(kolumna);
        nacisnij(f, 7, kolumna);
        // Queued before the double-click, since the message box opens inside that call.
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));
        wybierz(f, 1);
        EXPECT_TRUE(dialogs->verify());
        EXPECT_FALSE(f.ListBox->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
        EXPECT_EQ(f.DGO->model()->rowCount(), 1) << "the rows read again";
    }
    dialogs->expectMessage(MsgResult::Yes);
    f.DGO_HeadClick(3);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));
    // Mode 3, not 2: the row already has mode 2, and a header choice changes rows with another
    // mode, so choosing 2 would give no update to fail.
    wybierz(f, 3);
    EXPECT_TRUE(dialogs->verify());

    // The mode the row was created with. The mark, the journal, the pending changes and the slot
    // are checked too, because they must not announce a change that wasn't saved.
    EXPECT_EQ(pole(QStringLiteral("0012"), 7, "IdTrybu").toInt(), 2);
    EXPECT_FALSE(pole(QStringLiteral("0012"), 7, "FL1").toBool());
    EXPECT_TRUE(dziennik().isEmpty());
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 0);
    EXPECT_EQ(skrytka(), QStringLiteral("OK"));
}

}  // namespace
