// Zones in the device configuration window: a zone shown from its string and
// saved back, the selection popup, the saved state and the journal, zone 17,
// what leaving the window hands to the reader link, and a failing save.
#include "OknoKonfiguracjiFixture.h"
#include "core/PodajTekst.h"
#include "state/StanStref.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QFrame>

using namespace platform::ui;

namespace {

constexpr VbColor Zielony = vbcolor::Green;
// Colour of a device position that is not in the zone shown, and of the device's positions in the
// names view. Positions the device doesn't have use vbcolor::Grey instead.
constexpr VbColor JasnoszaryKolor = 0xE0E0E0;

class StrefyUrzadzenia : public kavtest::OknoKonfiguracjiFixture {
protected:
    // Zone numbers here start at 1, but the LStrefy labels and LStrefy_Click count from 0:
    // LStrefy_Click(1) shows zone 2, stored in Strefa2.
    QString strefa(const QString& numer, int z) { return kolumna(numer, QStringLiteral("Strefa%1").arg(z)).toString(); }
    QString strefaMonitora(const QString& numer, int z)
    {
        return installation->monitor()
            ->scalar(QStringLiteral("SELECT Strefa%1 FROM Terminale WHERE numer = ?").arg(z), {numer})
            .toString();
    }
    static VbColor kolorNumeru(FNazwyKluczy& k, int p)
    {
        // The grid holds 32 positions per pair of columns, below a header row. Position 33 is row
        // 1, column 2, and position 192 is row 32, column 10.
        return k.GridKl->cellBackColor((p - 1) % 32 + 1, 2 * ((p - 1) / 32));
    }
    // Positions marked in the window.
    static std::vector<int> zaznaczone(const FNazwyKluczy& k)
    {
        std::vector<int> wynik;
        for (int p = 1; p <= 192; ++p)
            if (k.ZnacznikiStanowisk[std::size_t(p - 1)])
                wynik.push_back(p);
        return wynik;
    }
    void dwuklik(FNazwyKluczy& k, int p)
    {
        // The cell has to be selected first, because the double click handler takes no position of
        // its own.
        pozycja(k, p);
        k.GridKl_DblClick();
    }
};

TEST_F(StrefyUrzadzenia, AZoneRoundTripsThroughBothDatabasesAndTheJournal)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 192, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(1);
    ASSERT_EQ(k.BiezacaStrefa, 2);
    EXPECT_EQ(k.Label2->text(), QStringLiteral("KAV  0012 ") + PodajTekst(25) + u'\n' + PodajTekst(347));
    EXPECT_EQ(k.LStrefy(1).backColor(), Zielony);
    for (const int p : {1, 6, 192})
        dwuklik(k, p);
    // A double click changes only the marks and the zone's state; the databases and the journal
    // are written by the save further down.
    EXPECT_TRUE(stanStref()[2].Zmieniona);
    EXPECT_FALSE(stanStref()[2].Zapisana);
    EXPECT_EQ(kolorNumeru(k, 6), Zielony);

    k.Command1_Click(0);
    // Each hexadecimal digit covers four positions, the lowest bit being the first. Position 1
    // gives digit 1 the value 1, position 6 is the second bit of digit 2 and gives 2, and position
    // 192 is the top bit of digit 48 and gives 8.
    const QString oczekiwany = QStringLiteral("12") + ciag(u'0', 45) + QStringLiteral("8");
    EXPECT_EQ(strefa(QStringLiteral("0012"), 2), oczekiwany);
    EXPECT_EQ(strefaMonitora(QStringLiteral("0012"), 2), oczekiwany);
    EXPECT_EQ(biezaceUrzadzenie().StrefaHex(2), oczekiwany);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
    // Three toggled positions make one journal entry, because the entry belongs to the save and
    // not to the double click.
    EXPECT_EQ(wpisyDziennika(514), 1);
    EXPECT_EQ(installation->zdarzenia()->scalar(QStringLiteral("SELECT Opis FROM Dane")).toString().trimmed(),
              (PodajTekst(514) + u' ' + PodajTekst(25)).trimmed());
    EXPECT_EQ(k.LKom->text(), PodajTekst(25) + u'\n' + PodajTekst(486));
    EXPECT_TRUE(stanStref()[2].Zapisana);
    EXPECT_TRUE(stanStref()[2].Zmieniona) << "still handed over when the window is left";
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    // Zero means that no zone is current. Accepting resets it, unlike a click on LKom, after which
    // the zone stays current.
    EXPECT_EQ(k.BiezacaStrefa, 0);
    EXPECT_EQ(kolorNumeru(k, 6), JasnoszaryKolor) << "the names view greys the members";
    EXPECT_TRUE(k.LStrefy(1).isOpaque()) << "a defined zone";

    // Reads the saved string back, so the marks now come from the stored digits and not from the
    // clicks above.
    k.LStrefy_Click(1);
    EXPECT_EQ(zaznaczone(k), (std::vector<int>{1, 6, 192}));
    EXPECT_EQ(kolorNumeru(k, 192), Zielony);
    EXPECT_EQ(kolorNumeru(k, 2), JasnoszaryKolor);
}

TEST_F(StrefyUrzadzenia, StoredValuesAreReadLenientlyAndEveryMarkComesFromTheValueShown)
{
    struct Przypadek {
        const char* opis;
        QVariant wartosc;
        std::vector<int> zaznaczone;
        bool zdefiniowana;
    };
    // Lower case "a" is 10, so 2 + 8 marks positions 2 and 4, and the closing "f" marks 189 to
    // 192. A character that is no digit counts as 0 and the rest is still read. A string of 30
    // characters marks nothing, yet its zone still counts as defined.
    const Przypadek przypadki[] = {
        {"null", QVariant(), {}, false},
        {"empty", QString(), {}, false},
        {"24 zeros", ciag(u'0', 24), {}, false},
        {"lower case", QStringLiteral("a") + ciag(u'0', 46) + QStringLiteral("f"), {2, 4, 189, 190, 191, 192}, true},
        {"not hexadecimal", QStringLiteral("Z") + ciag(u'0', 46) + QStringLiteral("1"), {189}, true},
        {"30 characters can't be read", ciag(u'F', 30), {}, true},
    };
    // Zone 4 is filled with F so that showing it sets every mark. Any mark that zone 3 failed to
    // clear would then be seen in the comparison.
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 192, 0, QStringLiteral("Strefa4 = ?"), {ciag(u'F')});
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET Strefa3 = ?"), {p.wartosc});
        FNazwyKluczy& k = otworz(QStringLiteral("0012"));
        k.LStrefy_Click(3);  // every mark set first
        k.LStrefy_Click(2);
        EXPECT_EQ(zaznaczone(k), p.zaznaczone);
        EXPECT_EQ(kolorNumeru(k, 1), JasnoszaryKolor);
        k.LKom_Click();
        EXPECT_EQ(k.LStrefy(2).isOpaque(), p.zdefiniowana);
    }
    // A change of such a zone saves 48 digits.
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(2);
    // Zone 3 still holds the 30 characters of the last row. They count as no marks, so position 5
    // alone is saved, as the first bit of digit 2.
    dwuklik(k, 5);
    k.Command1_Click(0);
    EXPECT_EQ(strefa(QStringLiteral("0012"), 3), QStringLiteral("01") + ciag(u'0', 46));
}

TEST_F(StrefyUrzadzenia, PositionsBetweenKeysAndLockersAreNeitherPaintedNorChanged)
{
    // With 10 keys and 4 lockers the device has positions 1 to 10 and 17 to 20. Zone 5 is stored
    // with every bit set, including those of positions the device doesn't have.
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 10, 4, QStringLiteral("Strefa5 = ?"), {ciag(u'F')});
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(4);
    for (int p = 1; p <= 192; ++p) {
        const bool urzadzenia = p <= 10 || (p >= 17 && p <= 20);
        EXPECT_EQ(kolorNumeru(k, p), urzadzenia ? Zielony : vbcolor::Grey) << p;
    }
    dwuklik(k, 12);  // no position of the device
    EXPECT_FALSE(stanStref()[5].Zmieniona);

    // Deselect the whole grid: only the device's positions change.
    komorka(k, 1, 0);
    k.GridKl->setRowSel(32);
    k.GridKl->setColSel(11);
    k.WyborAkcji_Click(2);
    // Digits 1 and 2 lose positions 1 to 8. Digit 3 loses 9 and 10 but keeps 11 and 12, so 4 + 8
    // gives C. Digit 4, positions 13 to 16, stays F, and digit 5, positions 17 to 20, becomes 0.
    EXPECT_EQ(strefa(QStringLiteral("0012"), 5), QStringLiteral("00CF0") + ciag(u'F', 43));
}

TEST_F(StrefyUrzadzenia, ThePopupActsOnOrdinarySelectionsOnly)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 64, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    // No zone shown: no popup.
    komorka(k, 1, 0);
    k.GridKl->setRowSel(3);
    k.GridKl_MouseDown(Qt::RightButton, {}, 100, 100);
    EXPECT_TRUE(k.FrameDodajUsun->isHidden());

    k.LStrefy_Click(3);
    struct Przypadek {
        const char* opis;
        int wiersz, kolumna, wierszKonca, kolumnaKonca, pozycja;
        std::vector<int> zaznaczone;
        int wpisy;
    };
    // The rows build on each other. Item 0 selects, 1 cancels and 2 deselects. Rows 1 to 3 over
    // columns 0 to 2 are positions 1 to 3 and 33 to 35; the third row then removes 34 and 35. A
    // selection drawn backwards still opens the popup but changes and saves nothing.
    const Przypadek przypadki[] = {
        {"select top left to bottom right", 1, 0, 3, 2, 0, {1, 2, 3, 33, 34, 35}, 1},
        {"cancel", 1, 0, 3, 2, 1, {1, 2, 3, 33, 34, 35}, 1},
        {"deselect a part", 2, 2, 3, 2, 2, {1, 2, 3, 33}, 2},
        {"select bottom right to top left", 5, 2, 4, 0, 0, {1, 2, 3, 33}, 2},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        komorka(k, p.wiersz, p.kolumna);
        k.GridKl->setRowSel(p.wierszKonca);
        k.GridKl->setColSel(p.kolumnaKonca);
        k.GridKl_MouseDown(Qt::RightButton, {}, 300, 450);
        ASSERT_FALSE(k.FrameDodajUsun->isHidden());
        // The mouse position arrives in twips relative to the grid, so it is converted to pixels
        // and added to the grid's own position.
        EXPECT_EQ(k.FrameDodajUsun->pos(), k.GridKl->pos() + QPoint(twipsToPixelsX(300), twipsToPixelsY(450)));
        k.WyborAkcji_Click(p.pozycja);
        EXPECT_TRUE(k.FrameDodajUsun->isHidden());
        EXPECT_EQ(zaznaczone(k), p.zaznaczone);
        // Every choice, cancel included, puts the current cell back to the corner, so each row has
        // to set its selection anew.
        EXPECT_EQ(std::make_pair(k.GridKl->row(), k.GridKl->col()), std::make_pair(0, 0));
        EXPECT_EQ(wpisyDziennika(514), p.wpisy) << "saved at once";
    }
    // Positions 1 to 3 give 1 + 2 + 4 = 7 in digit 1, and position 33 is the first bit of digit 9.
    // With the zeros this makes 1 + 7 + 1 + 39 = 48 digits.
    EXPECT_EQ(strefa(QStringLiteral("0012"), 4), QStringLiteral("7") + ciag(u'0', 7) + QStringLiteral("1") +
                                                     ciag(u'0', 39));

    // The accept button returns to zone 0 with the popup left open: its items
    // change and save nothing.
    komorka(k, 1, 4);
    k.GridKl->setRowSel(2);
    k.GridKl_MouseDown(Qt::RightButton, {}, 100, 100);
    k.Command1_Click(0);
    k.WyborAkcji_Click(0);
    EXPECT_EQ(wpisyDziennika(514), 2);
    EXPECT_EQ(zaznaczone(k), (std::vector<int>{1, 2, 3, 33}));
    // Even a direct call of the save adds no entry when no zone is current.
    k.ZapiszStrefyKluczy();
    EXPECT_EQ(wpisyDziennika(514), 2);
}

TEST_F(StrefyUrzadzenia, ChoosingAnotherZoneSavesTheChangedOneFirst)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 16, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(0);
    dwuklik(k, 3);
    k.LStrefy_Click(0);  // the same zone again: saved, then read back
    // Position 3 is the third bit of digit 1, so it gives 4. Had the zone been read back before it
    // was saved, the mark would be lost.
    EXPECT_EQ(strefa(QStringLiteral("0012"), 1), QStringLiteral("4") + ciag(u'0', 47));
    EXPECT_EQ(zaznaczone(k), (std::vector<int>{3}));
    // Back in the names view the zone shown stays current: a double click
    // still toggles it.
    k.LKom_Click();
    dwuklik(k, 4);
    k.LStrefy_Click(5);
    // Position 4 adds 8 to the stored 4, which makes 12, or C. This comes from the save made on
    // the way to zone 6.
    EXPECT_EQ(strefa(QStringLiteral("0012"), 1), QStringLiteral("C") + ciag(u'0', 47));
    EXPECT_EQ(wpisyDziennika(514), 2);
}

TEST_F(StrefyUrzadzenia, LeavingHandsTheChangedZonesOverAtEveryLeaveButNeverZone17)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn", .wersja = "52", .monitor = ciag(u'0')}, 16, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    // Index 16 is zone 17, which is kept in the column Monitor and not in a Strefa column.
    k.LStrefy_Click(16);
    ASSERT_EQ(k.BiezacaStrefa, 17);
    EXPECT_EQ(k.Label2->text(), QStringLiteral("KAV  0012\n") + PodajTekst(306));
    dwuklik(k, 1);
    k.LStrefy_Click(2);  // zone 17 saved on the way
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("Monitor")).toString(), QStringLiteral("1") + ciag(u'0', 47));
    EXPECT_FALSE(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).isValid()) << "zone 17 marks nothing";
    dwuklik(k, 2);

    k.Form_Deactivate();  // zone 3 saved, then queued
    EXPECT_TRUE(k.isHidden());
    // A queued line is the device number, "m", the zone number and the 48 digits. Position 2 alone
    // makes the first digit 2. Zone 17 was changed and saved too, but has no line.
    const QString linia = QStringLiteral("0012m3") + QStringLiteral("2") + ciag(u'0', 47);
    EXPECT_EQ(liniePlikuDoWyslania(), QStringList{linia});
    EXPECT_TRUE(zmianyDoWyslania().StrefyDoWyslania);

    k.show();
    // Nothing was edited since the last leave, but the zone is still marked as changed, so the
    // same line is appended a second time.
    k.Form_Deactivate();
    EXPECT_EQ(liniePlikuDoWyslania(), (QStringList{linia, linia})) << "until the next activation";

    otworz(QStringLiteral("0012")).Form_Deactivate();
    EXPECT_EQ(liniePlikuDoWyslania().size(), 2) << "the activation cleared the changes";
}

TEST_F(StrefyUrzadzenia, ZonesNineToSixteenAreEditedFrom300AndSentFrom400)
{
    struct Przypadek {
        const char* numer;
        bool wyslana;
    };
    for (const Przypadek& p : {Przypadek{"0350", false}, Przypadek{"0400", true}}) {
        SCOPED_TRACE(p.numer);
        const QString numer = QString::fromLatin1(p.numer);
        urzadzenie({.numer = numer, .nazwa = "D", .wersja = "57"}, 16, 0);
        // Lines are appended to this file, so it is removed to let each device be checked against
        // its own lines only.
        QFile::remove(SciezkaPlikuDoWyslania());
        FNazwyKluczy& k = otworz(numer);
        k.LStrefy_Click(8);
        ASSERT_EQ(k.BiezacaStrefa, 9);
        dwuklik(k, 16);
        k.Form_Deactivate();
        // Position 16 is the top bit of digit 4, hence three zeros and an 8. Both devices store
        // this value; 0350 queues no line for it and 0400 queues one.
        const QString zapisana = ciag(u'0', 3) + QStringLiteral("8") + ciag(u'0', 44);
        EXPECT_EQ(strefa(numer, 9), zapisana);
        EXPECT_EQ(strefaMonitora(numer, 9), zapisana) << "the reader program reads it from the monitor copy";
        EXPECT_EQ(liniePlikuDoWyslania(), p.wyslana ? QStringList{numer + QStringLiteral("m9") + zapisana}
                                                    : QStringList{});
    }
}

TEST_F(StrefyUrzadzenia, ChangedZonesBlinkAndZone17DoesNot)
{
    urzadzenie({.numer = "0012", .nazwa = "Magazyn"}, 16, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(16);
    dwuklik(k, 1);
    k.LStrefy_Click(2);
    dwuklik(k, 1);
    std::vector<bool> trzecia, monitor;
    // The timer handler is called by hand, so the phases are exact: zone 3 alternates starting
    // with opaque, while zone 17 stays opaque although it was changed as well.
    for (int takt = 0; takt < 4; ++takt) {
        k.TimerZmiany_Timer();
        trzecia.push_back(k.LStrefy(2).isOpaque());
        monitor.push_back(k.LStrefy(16).isOpaque());
    }
    EXPECT_EQ(trzecia, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(monitor, (std::vector<bool>{true, true, true, true}));
}

TEST_F(StrefyUrzadzenia, AFailingSaveIsShownAndNothingElse)
{
    // Zone 5 starts with position 1 set, so the value kept after the refused save can be told from
    // an empty zone.
    urzadzenie({.numer = "0012", .nazwa = "Magazyn", .wersja = "57"}, 16, 0, QStringLiteral("Strefa5 = ?"),
               {QStringLiteral("1") + ciag(u'0', 47)});
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    // The trigger refuses any update that names Strefa5, while reading still works, so the zone
    // can be shown and edited and only its save fails. The text given to RAISE is what the message
    // must show.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER odmowa BEFORE UPDATE OF Strefa5 ON Terminale BEGIN SELECT RAISE(ABORT, 'strefa odrzucona'); END"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.LStrefy_Click(4);
    dwuklik(k, 2);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("strefa odrzucona"));
    k.Command1_Click(0);
    dialogs->verify();
    EXPECT_EQ(wpisyDziennika(514), 0);
    EXPECT_FALSE(k.LKom->text().contains(PodajTekst(486)));
    EXPECT_FALSE(stanStref()[5].Zapisana);
    // The current device keeps the old digits: it takes over a new zone value only when the save
    // succeeds.
    EXPECT_EQ(biezaceUrzadzenie().StrefaHex(5), QStringLiteral("1") + ciag(u'0', 47));
    EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);

    // Leaving tries the save again (shown again) and queues nothing.
    k.LStrefy_Click(4);
    dwuklik(k, 3);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("strefa odrzucona"));
    k.Form_Deactivate();
    dialogs->verify();
    // The zone was changed, but its save failed, so the reader link gets no line for a value that
    // the database doesn't hold.
    EXPECT_EQ(liniePlikuDoWyslania(), QStringList{});
}

}  // namespace
