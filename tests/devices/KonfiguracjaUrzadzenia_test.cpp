// The device configuration window's parameter panel: what an activation
// loads and lays out, the value editor and what each commit stores, the two
// toggles, and the send button's checks.
#include "OknoKonfiguracjiFixture.h"
#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/Colors.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

using namespace platform::ui;
using kavtest::UrzadzenieTestowe;

namespace {

class KonfiguracjaUrzadzenia : public kavtest::OknoKonfiguracjiFixture {
protected:
    // A key depository on LAN: 20 keys, 4 lockers.
    void magazyn(const QVariant& wersja = QStringLiteral("57"))
    {
        // The last argument is a piece of SQL with column assignments for values that the device
        // description has no member for here. Version 57 is the default because card activation is
        // available from it on.
        urzadzenie({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN", .ip = "10.1.2.3", .wersja = wersja,
                    .saBramki = true},
                   20, 4, QStringLiteral("RemotePort = '4001', AktywacjaKart = FALSE"));
    }
};

TEST_F(KonfiguracjaUrzadzenia, ActivationOfAKeyDepositoryAndOfAPanel)
{
    magazyn();
    urzadzenie({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "3", .ip = "10.0.0.9",
                .wersja = "52"},
               8, 0, QStringLiteral("CzasAZAS = 7"));

    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    const std::pair<int, QString> wartosci[] = {{0, "0012"}, {1, "Magazyn"}, {2, "20"}, {3, "4"}, {4, "5"},
                                                {5, "20"},   {6, "LAN"},     {7, "10"}, {8, "1"}, {9, "2"},
                                                {10, "3"},   {11, "4001"},   {12, "0"}, {14, "TAK"}, {15, "NIE"}};
    for (const auto& [pole, tekst] : wartosci)
        EXPECT_EQ(k.Label6(pole).text(), tekst) << pole;
    EXPECT_EQ(k.Label5(0).text(), QStringLiteral("Numer -"));
    EXPECT_EQ(k.Label5(11).text(), QStringLiteral("Czas AWZAS (min.)  -"));
    EXPECT_EQ(k.FrameKAV->title(), PodajTekst(329));
    EXPECT_EQ(k.Command1(0).text(), QStringLiteral("&Akceptacja"));
    EXPECT_EQ(k.LStrefy(16).toolTip(), PodajTekst(306));
    EXPECT_EQ(k.windowTitle(), QStringLiteral("0012 - ") + PodajTekst(816));
    for (int pole = 7; pole <= 11; ++pole) {
        EXPECT_TRUE(k.Label6(pole).isEnabled()) << pole;
        EXPECT_EQ(k.Label6(pole).foreColor(), vbcolor::ButtonText) << pole;
    }
    EXPECT_EQ(k.Label5(8).foreColor(), vbcolor::ButtonText);
    EXPECT_TRUE(k.Label6(15).isEnabled());
    EXPECT_FALSE(k.GridKl->isHidden());
    EXPECT_FALSE(k.Picture1->isHidden());
    EXPECT_EQ(k.GridKl->backColor(), vbcolor::Grey);
    // From left to right the buttons stand as 0, 2, 1, so their indexes do not follow their places
    // on the screen.
    EXPECT_EQ(k.Command1(1).y(), k.Command1(2).y());
    EXPECT_LT(k.Command1(0).x(), k.Command1(2).x());
    EXPECT_LT(k.Command1(2).x(), k.Command1(1).x());
    EXPECT_EQ(k.GridKl->x(), k.FrameKAV->x() + k.FrameKAV->width() + twipsToPixelsX(10));
    EXPECT_NEAR(widthTwips(k.GridKl), 15630, 15);
    // With the grid shown the width is 15630 + 5295 + 200 = 21125 twips. For the panel further
    // down 120 takes the place of the grid's 15630, which leaves 5615.
    EXPECT_NEAR(widthTwips(&k), 15630 + 5295 + 200, 15) << "whole pixels";
    EXPECT_EQ(k.BiezacaStrefa, 0);
    EXPECT_EQ(k.Label2->text(), PodajTekst(346));
    // LStrefy counts from 0, so index 8 is zone 9 and index 7 is zone 8, the last one open to
    // device 0012.
    EXPECT_FALSE(k.LStrefy(8).isEnabled()) << "zones 9..16 from device 300 on";
    EXPECT_TRUE(k.LStrefy(7).isEnabled());

    k.hide();
    // The same window object is used again, so anything the depository left behind would show up
    // in the checks below.
    FNazwyKluczy& p = otworz(QStringLiteral("0040"));
    EXPECT_EQ(p.Label6(6).text(), QStringLiteral("3"));
    EXPECT_EQ(p.Label6(12).text(), QStringLiteral("7"));
    // The panel has an address in its record, but its port is 3 and not LAN, so the address fields
    // are greyed, closed and hold a single blank.
    for (int pole = 7; pole <= 11; ++pole) {
        EXPECT_FALSE(p.Label6(pole).isEnabled()) << pole;
        EXPECT_EQ(p.Label6(pole).foreColor(), vbcolor::Grey) << pole;
        EXPECT_EQ(p.Label6(pole).text(), QStringLiteral(" ")) << pole;
    }
    EXPECT_EQ(p.Label5(9).foreColor(), vbcolor::Grey);
    EXPECT_FALSE(p.Label6(15).isEnabled()) << "version 52 has no card activation";
    EXPECT_TRUE(p.GridKl->isHidden());
    EXPECT_TRUE(p.Picture1->isHidden());
    EXPECT_EQ(p.windowTitle(), QString());
    // The button is placed by the top edge of Picture1, 400 twips above it, even though Picture1
    // is hidden for a panel.
    EXPECT_NEAR(topTwips(&p.Command1(1)), topTwips(p.Picture1) - 400, 15);
    EXPECT_NEAR(widthTwips(&p), 120 + 5295 + 200, 15);
}

TEST_F(KonfiguracjaUrzadzenia, InTheMainWindowAPanelsWindowTakesItsFramesSizeAndNoCaption)
{
    magazyn();
    urzadzenie({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "3"}, 8, 0);
    MdiMainWindow glowne;
    // Wide enough for the depository's window, whose 21125 twips are about 1408 pixels at 15 twips
    // each.
    glowne.resize(1600, 1000);
    glowne.show();

    // The depository's window first, then the panel's, then the depository's again.
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    QMdiSubWindow* podokno = glowne.subWindowOf(&k);
    // The pointer is used right below, so the test has to stop here if the window did not become a
    // subwindow.
    ASSERT_TRUE(podokno);
    // A copy of the size, kept to be compared after the window has shrunk for the panel and grown
    // again.
    const QSize magazynu = podokno->size();
    EXPECT_EQ(podokno->windowTitle(), QStringLiteral("0012 - ") + PodajTekst(816));

    otworz(QStringLiteral("0040"));
    EXPECT_EQ(podokno->windowTitle(), QString());
    EXPECT_NEAR(widthTwips(&k), 120 + 5295 + 200, 15);
    // The subwindow is the window and its frame: nothing is left of the depository's size.
    EXPECT_LT(podokno->width(), magazynu.width() / 2);
    EXPECT_LT(podokno->height(), magazynu.height());
    EXPECT_LE(podokno->width() - k.width(), twipsToPixelsX(300)) << "the frame only";
    EXPECT_LE(podokno->height() - k.height(), twipsToPixelsY(600)) << "the frame and the title bar only";
    // The frame ends above the zone panel, inside the window.
    EXPECT_LE(k.FrameKAV->geometry().bottom(), k.height());
    // The button's lower edge is converted to window coordinates before it is compared with the
    // frame's, because y() would be relative to the button's own parent.
    EXPECT_LE(k.Command1(1).mapTo(&k, k.Command1(1).rect().bottomLeft()).y(), k.FrameKAV->geometry().bottom());

    otworz(QStringLiteral("0012"));
    EXPECT_EQ(podokno->windowTitle(), QStringLiteral("0012 - ") + PodajTekst(816));
    // Exact equality: going to the panel and back must not leave the subwindow a pixel larger or
    // smaller.
    EXPECT_EQ(podokno->size(), magazynu);
}

TEST_F(KonfiguracjaUrzadzenia, TheZonesFromNinePastDevice300AndTheCardActivationFromVersion57)
{
    struct Przypadek {
        const char* numer;
        QVariant wersja;
        bool strefyDalsze;
        bool aktywacja;
    };
    // The rows stand on both sides of each limit. 0299 and 0300 show that the further zones open
    // with 300 itself, and 57 that activation starts with that version. A Null version counts as
    // having no activation. "A0" has to count as later than 57, so reading the version as a
    // decimal number, which fails on it, would not do.
    const Przypadek przypadki[] = {
        {"0299", "52", false, false}, {"0300", QVariant(), true, false}, {"0301", "57", true, true},
        {"0302", "60", true, true},   {"0303", "A0", true, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.numer);
        dodaj({.numer = p.numer, .nazwa = "D", .portCom = "LAN", .wersja = p.wersja});
        FNazwyKluczy& k = otworz(QString::fromLatin1(p.numer));
        for (int indeks = 8; indeks <= 15; ++indeks)
            EXPECT_EQ(k.LStrefy(indeks).isEnabled(), p.strefyDalsze) << indeks;
        EXPECT_EQ(k.Label6(15).isEnabled(), p.aktywacja);
    }
}

TEST_F(KonfiguracjaUrzadzenia, EachCommitStoresTheValueAfterItsRuleAndMovesTheEditorOn)
{
    // One commit: what is typed into which field, and what the label, the record and the editor
    // have to show afterwards. The two counts before the commit are written to the record, since
    // the limits for keys and lockers depend on each other.
    struct Przypadek {
        int pole;
        QString wpisane;
        QString pokazane;       // the label after the commit
        QString kolumna;        // the column written
        QVariant zapisane;      // its value
        // After the port the way depends on the value: LAN leads to the first address field, 7,
        // while a COM number skips the closed fields 7 to 11 and goes to 12. Field 12 is the last,
        // so the editor closes there.
        int dalej;              // the value label the editor moves to; -1 hidden
        int schowkiPrzed = 4;   // the lockers shown before
        int kluczyPrzed = 20;
        QString schowkiPo = {};  // the lockers shown after (when it matters)
    };
    // Keys and lockers share 192 positions, and keys take them in blocks of 16: 16 keys leave 176
    // lockers, 17 keys already take 32 and leave 160. In the same way 20 keys cut 180 lockers to
    // 160. Negative counts become 0 and fractions are cut, 12.7 to 12. The two times have 1 as
    // their least value, also for an empty text. A port that is no number above 0 becomes LAN, and
    // 999 becomes 255. An address part stays within 0 to 255, and a remote port of 0 or less
    // becomes 4001.
    const Przypadek przypadki[] = {
        {1, "Nowa nazwa", "Nowa nazwa", "Nazwa", "Nowa nazwa", 2},
        {2, "200", "192", "IloscKluczy", 192, 3, 5, 20, "0"},
        {2, "16", "16", "IloscKluczy", 16, 3, 180, 20, "176"},
        {2, "17", "17", "IloscKluczy", 17, 3, 180, 20, "160"},
        {2, "0", "0", "IloscKluczy", 0, 3, 192, 20, "192"},
        {2, "-5", "0", "IloscKluczy", 0, 3},
        {2, "12.7", "12", "IloscKluczy", 12, 3},
        {3, "180", "160", "IloscSchowkow", 160, 4, 4, 20},
        {3, "250", "192", "IloscSchowkow", 192, 4, 4, 0},
        {3, "-5", "0", "IloscSchowkow", 0, 4},
        {4, "0", "1", "CzasRygla", 1, 5},
        {4, "", "1", "CzasRygla", 1, 5},
        {4, "9", "9", "CzasRygla", 9, 5},
        {5, "0", "1", "CzasSchowka", 1, 6},
        {5, "99", "99", "CzasSchowka", 99, 6},
        {5, "7.9", "7", "CzasSchowka", 7, 6},
        {6, "0", "LAN", "PortCom", "LAN", 7},
        {6, "", "LAN", "PortCom", "LAN", 7},
        {6, "COM3", "LAN", "PortCom", "LAN", 7},
        {6, "-1", "LAN", "PortCom", "LAN", 7},
        {6, "3", "3", "PortCom", "3", 12},
        {6, "999", "255", "PortCom", "255", 12},
        {7, "300", "255", "IP", "255.1.2.3", 8},
        {10, "-3", "0", "IP", "10.1.2.0", 11},
        {11, "0", "4001", "RemotePort", "4001", 12},
        {11, "-2", "4001", "RemotePort", "4001", 12},
        {11, "9999", "9999", "RemotePort", "9999", 12},
        {12, "99", "99", "CzasAZAS", 99, -1},
        {12, "-1", "0", "CzasAZAS", 0, -1},
    };
    magazyn();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.pole);
        SCOPED_TRACE(p.wpisane.toStdString());
        // The record is put back before each case. Otherwise a case that stored a COM port would
        // leave the address fields closed for the cases that edit them, and an old T would hide a
        // commit that sets no mark.
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET DoAktualizacji = NULL, IloscKluczy = ?, IloscSchowkow = ?, "
                           "PortCom = 'LAN', IP = '10.1.2.3' WHERE Numer = '0012'"),
            {p.kluczyPrzed, p.schowkiPrzed});
        // Cleared for the same reason: the flags checked below must have been raised by this very
        // commit.
        zmianyDoWyslania() = ZmianyDoWyslania{};
        FNazwyKluczy& k = otworz(QStringLiteral("0012"));

        k.Label6_Click(p.pole);
        ASSERT_FALSE(k.TxtKav->isHidden());
        k.TxtKav->setText(p.wpisane);
        // Key code 13 is Enter; the commit happens on the key's release.
        k.TxtKav_KeyUp(13, 0);

        EXPECT_EQ(k.Label6(p.pole).text(), p.pokazane);
        // Both sides are compared as text, so it does not matter whether the column returns a
        // number or a string.
        EXPECT_EQ(kolumna(QStringLiteral("0012"), p.kolumna).toString(), p.zapisane.toString());
        if (!p.schowkiPo.isEmpty()) {
            EXPECT_EQ(k.Label6(3).text(), p.schowkiPo);
        }
        if (p.dalej < 0) {
            EXPECT_TRUE(k.TxtKav->isHidden());
        } else {
            EXPECT_EQ(k.EdytowanyParametr, p.dalej);
            EXPECT_FALSE(k.TxtKav->isHidden());
            // The editor takes over the text of the field it moves to, so pressing Enter again
            // without typing commits what that label shows.
            EXPECT_EQ(k.TxtKav->text(), k.Label6(p.dalej).text().trimmed());
        }
        EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
        EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
        EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
        k.hide();
    }
    EXPECT_EQ(wpisyDziennika(514), 0);
    EXPECT_EQ(installation->zdarzenia()->scalar(QStringLiteral("SELECT COUNT(*) FROM Dane")).toInt(), 0)
        << "nothing of the parameters is journaled";
}

TEST_F(KonfiguracjaUrzadzenia, TheKeyCountShrinksTheLockersShownWhichTheNextEnterStores)
{
    magazyn();
    // Five lockers are written before the window opens, because the activation reads the counts
    // from the record.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET IloscSchowkow = 5 WHERE Numer = '0012'"));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.Label6_Click(2);
    k.TxtKav->setText(QStringLiteral("200"));
    // 200 is cut to 192 keys, which leaves no position for lockers. The label and the editor show
    // 0 at once while the record still holds 5.
    k.TxtKav_KeyUp(13, 0);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("IloscSchowkow")).toInt(), 5) << "only shown";
    EXPECT_EQ(k.TxtKav->text(), QStringLiteral("0"));
    // Nothing is typed here: the editor already stands on the lockers with 0 in it, and this Enter
    // stores it.
    k.TxtKav_KeyUp(13, 0);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("IloscSchowkow")).toInt(), 0);
    // The grid follows the counts shown: 192 keys, every position named white.
    EXPECT_EQ(k.GridKl->textMatrix(32, 10), QStringLiteral("192"));
}

TEST_F(KonfiguracjaUrzadzenia, LanAndComSwitchTheAddressRows)
{
    magazyn();
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    // The depository starts on LAN, so typing 3 is a real change to COM.
    k.Label6_Click(6);
    k.TxtKav->setText(QStringLiteral("3"));
    k.TxtKav_KeyUp(13, 0);
    for (int pole = 7; pole <= 11; ++pole) {
        EXPECT_FALSE(k.Label6(pole).isEnabled()) << pole;
        EXPECT_EQ(k.Label6(pole).foreColor(), vbcolor::Grey);
    }
    EXPECT_EQ(k.Label6(7).text(), QStringLiteral("10")) << "a commit keeps the texts";
    EXPECT_EQ(k.Label5(8).foreColor(), vbcolor::Grey);

    // The editor moved on to field 12 after the previous commit, so the port has to be opened
    // again before it can be changed.
    k.Label6_Click(6);
    k.TxtKav->setText(QStringLiteral("0"));
    k.TxtKav_KeyUp(13, 0);
    for (int pole = 7; pole <= 11; ++pole)
        EXPECT_TRUE(k.Label6(pole).isEnabled()) << pole;
    EXPECT_EQ(k.Label5(9).foreColor(), vbcolor::ButtonText);
    // Back on LAN the editor goes to the first address field, which is open again.
    EXPECT_EQ(k.EdytowanyParametr, 7);
}

TEST_F(KonfiguracjaUrzadzenia, EscLeavesLabelAndRecordAndOtherKeysDoNothing)
{
    magazyn();
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.Label6_Click(4);
    QTest::keyClick(k.TxtKav, Qt::Key_A);  // typed, released: nothing happens
    EXPECT_FALSE(k.TxtKav->isHidden());
    // A changed value is left in the editor, so that Esc has something to discard; the label and
    // the record must both keep 5.
    k.TxtKav->setText(QStringLiteral("7"));
    QTest::keyClick(k.TxtKav, Qt::Key_Escape);
    EXPECT_TRUE(k.TxtKav->isHidden());
    EXPECT_EQ(k.Label6(4).text(), QStringLiteral("5"));
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("CzasRygla")).toInt(), 5);
    // The mark is still Null: giving up an edit must not announce the device for sending.
    EXPECT_FALSE(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).isValid());
    EXPECT_FALSE(zmianyDoWyslania().ParametryDoWyslania);

    // The number opens nothing; a TROM panel's counts and alarm time neither.
    k.Label6_Click(0);
    EXPECT_TRUE(k.TxtKav->isHidden());
}

TEST_F(KonfiguracjaUrzadzenia, OnAPanelTheCountsAndAlarmTimeStayClosed)
{
    urzadzenie({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "3"}, 8, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0040"));
    for (const int pole : {2, 3, 12}) {
        // The name is opened first, so a click on a closed field also has to put away an editor
        // that was already open. Without this step the check would pass on an editor never shown.
        k.Label6_Click(1);
        k.Label6_Click(pole);
        EXPECT_TRUE(k.TxtKav->isHidden()) << pole;
    }
    // The bolt time moves on to the opening time; the port on COM to the
    // alarm time, which stays closed.
    k.Label6_Click(6);
    k.TxtKav->setText(QStringLiteral("4"));
    k.TxtKav_KeyUp(13, 0);
    EXPECT_TRUE(k.TxtKav->isHidden());
    // The value is stored even though the editor finds no open field to move to.
    EXPECT_EQ(kolumna(QStringLiteral("0040"), QStringLiteral("PortCom")).toString(), QStringLiteral("4"));
}

TEST_F(KonfiguracjaUrzadzenia, ARenameReachesThePersonRowsNotRemoved)
{
    magazyn();
    // Two persons in the same device, the second with FL2 TRUE, which marks the row as removed.
    // The rename has to pass that row by, so it keeps the old name.
    for (const auto& [id, fl2] : {std::pair{1, false}, std::pair{2, true}})
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, FL2) VALUES ('0012', ?, 'Magazyn', ?)"),
            {id, fl2});
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.Label6_Click(1);
    k.TxtKav->setText(QStringLiteral("Archiwum"));
    k.TxtKav_KeyUp(13, 0);
    // Finds the row by the person alone, which is enough while each person here has a single row.
    // The trimming allows for a padded name.
    auto nazwa = [&](int id) {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT Nazwa FROM OsobyWTerminalu WHERE IdOsoby = ?"), {id})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(nazwa(1), QStringLiteral("Archiwum"));
    EXPECT_EQ(nazwa(2), QStringLiteral("Magazyn"));
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("Nazwa")).toString().trimmed(), QStringLiteral("Archiwum"));
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
}

TEST_F(KonfiguracjaUrzadzenia, TheTogglesSwitchAndStoreAtOnce)
{
    magazyn();
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    struct Krok {
        int pole;
        const char* kolumna;
        QString pokazane;
        bool zapisane;
    };
    // Each toggle is clicked twice and ends where magazyn() set it, TAK for SaBramki and NIE for
    // AktywacjaKart, so both directions are checked.
    const Krok kroki[] = {{14, "SaBramki", "NIE", false}, {14, "SaBramki", "TAK", true},
                          {15, "AktywacjaKart", "TAK", true}, {15, "AktywacjaKart", "NIE", false}};
    for (const Krok& krok : kroki) {
        SCOPED_TRACE(krok.kolumna);
        // The mark starts as A, so the toggle has to replace a mark already present and not just
        // fill a Null. The flags are cleared so that each click must raise them itself.
        installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'A'"));
        zmianyDoWyslania() = ZmianyDoWyslania{};
        k.Label6_Click(krok.pole);
        EXPECT_TRUE(k.TxtKav->isHidden());
        EXPECT_EQ(k.Label6(krok.pole).text(), krok.pokazane);
        EXPECT_EQ(kolumna(QStringLiteral("0012"), QString::fromLatin1(krok.kolumna)).toBool(), krok.zapisane);
        EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
        EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
        EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    }
}

TEST_F(KonfiguracjaUrzadzenia, TheSendIsRefusedUntilReaderDeviceAndVersionAllowIt)
{
    struct Przypadek {
        const char* opis;
        bool czytnik;
        QString polaczenie;  // TXT of row 208
        QString wersja;
        QString okno;        // the message box's text; empty for none
        QString komunikat;   // the message line; empty: the send's own text
        bool czerwony;
    };
    const QString brak = PodajTekst(280) + QStringLiteral("0012.");
    // The first two rows are refused with a red message line, and the first also with a message
    // box. Version 35 gives the box alone and the line stays black. In the last row "brak" in
    // small letters is not taken for a lost connection, so the send goes through.
    const Przypadek przypadki[] = {
        {"reader not alive", false, "OK", "57", PodajTekst(981), PodajTekst(981), true},
        {"no connection", true, "Brak połączenia", "57", {}, brak, true},
        {"version 35", true, "OK", "35", "W tej wersji depozytora", {}, false},
        {"the match keeps letter case", true, "brak", "57", {}, {}, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The device is made anew with the case's version, so the old row with the same number has
        // to go first.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        magazyn(p.wersja);
        // Lines left by an earlier case would look like a send of this one.
        QFile::remove(SciezkaPlikuDoWyslania());
        stanCzytnika().ProgramOdczytuAktywny = p.czytnik;
        // The connection text has to be in row 208 before the button is pressed, since the send
        // decides by it.
        reader->writeRow(QStringLiteral("0012"), 208, tekstWiersza(p.polaczenie));
        FNazwyKluczy& k = otworz(QStringLiteral("0012"));
        if (!p.okno.isEmpty())
            dialogs->expectMessage(MsgResult::OK, p.okno);
        k.Command1_Click(2);
        dialogs->verify();
        if (!p.komunikat.isEmpty()) {
            EXPECT_EQ(k.LKom->text(), p.komunikat);
        }
        EXPECT_EQ(k.LKom->foreColor(), p.czerwony ? vbcolor::Red : vbcolor::Black);
        // A send is expected exactly when the case names neither a message box nor a message line.
        // A new row with either of them therefore counts as refused.
        const bool wyslano = p.okno.isEmpty() && p.komunikat.isEmpty();
        EXPECT_EQ(!liniePlikuDoWyslania().isEmpty(), wyslano);
        platform::ui::resetAllForms();
    }
}

TEST_F(KonfiguracjaUrzadzenia, TheSendQueuesTheDeviceAndPostsTheCommand)
{
    magazyn(QStringLiteral("52"));
    stanCzytnika().ProgramOdczytuAktywny = true;
    reader->writeRow(QStringLiteral("0012"), 208, tekstWiersza(QStringLiteral("Połączony")));
    FNazwyKluczy& k = otworz(QStringLiteral("0012"));
    k.Command1_Click(2);

    const QStringList linie = liniePlikuDoWyslania();
    // One B line, eight k lines and eight m lines, 17 in all. The test stops here on another
    // count, because the lines are then read by index.
    ASSERT_EQ(linie.size(), 1 + 8 + 8) << linie.join(u'|').toStdString();
    EXPECT_TRUE(linie[0].startsWith(QStringLiteral("0012B")));
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(linie[i].startsWith(QStringLiteral("0012k0%1").arg(i))) << i;
    // The zones follow the B line at 0 and the k lines at 1 to 8, so zone 1 is at index 9 and zone
    // 8 at index 16. No zone was ever stored for this device, so zeros are sent.
    for (int z = 1; z <= 8; ++z)
        EXPECT_EQ(linie[8 + z], QStringLiteral("0012m%1").arg(z) + ciag(u'0')) << z;
    EXPECT_EQ(reader->slotText(3).trimmed(), QStringLiteral("SAZMIANY"));
    EXPECT_TRUE(platform::ui::form<FTerminale>().TimerWysylka->isActive());
    EXPECT_EQ(k.LKom->text(), QStringLiteral("0012 ") + PodajTekst(326));
}

TEST_F(KonfiguracjaUrzadzenia, FromTheDeviceCommandToTheSendFile)
{
    magazyn();
    FTerminale& f = okno();
    // The command works on the current device, so it has to be chosen before the click.
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    f.PolecenieUrzadzen_Click(8);  // "Edycja"
    FNazwyKluczy& k = platform::ui::form<FNazwyKluczy>();
    ASSERT_TRUE(k.isVisible());
    // The activation is called by hand so that the panel is loaded for the chosen device whether
    // or not the window system delivers the event.
    k.Form_Activate();

    // Rename, then the counts as the editor moves on.
    k.Label6_Click(1);
    // One click is enough for three commits: after each Enter the editor moves on by itself, from
    // the name to the keys and then to the lockers.
    for (const char* wpisane : {"Archiwum", "32", "8"}) {
        k.TxtKav->setText(QString::fromLatin1(wpisane));
        k.TxtKav_KeyUp(13, 0);
    }
    // Position 17 is a key now: named, then put into zone 2.
    komorka(k, 17, 1);
    k.GridKl_Click();
    k.TXT->setText(QStringLiteral("Biuro"));
    k.TXT_KeyDown(13, 0);
    // The index counts from 0, so 1 selects zone 2. It has to be selected before the double click,
    // which changes the position in the zone then shown.
    k.LStrefy_Click(1);
    pozycja(k, 20);
    k.GridKl_DblClick();

    // Button 1 closes the window by hiding it; the object stays, so k can still be used below.
    k.Command1_Click(1);
    EXPECT_TRUE(k.isHidden());
    EXPECT_TRUE(f.isVisible());
    k.Form_Deactivate();  // the device window took the activation

    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("Nazwa")).toString().trimmed(), QStringLiteral("Archiwum"));
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("IloscKluczy")).toInt(), 32);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("IloscSchowkow")).toInt(), 8);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
    // Key names are stored padded with blanks to 20 characters, under a key number of three
    // digits.
    EXPECT_EQ(nazwaWKluczach(QStringLiteral("0012"), QStringLiteral("017")), QStringLiteral("Biuro").leftJustified(20));
    // A zone keeps 192 positions as 48 hexadecimal digits, four positions to a digit. The fifth
    // digit covers positions 17 to 20, and its 8 is one of the four set: 4 zeros, the 8 and 43
    // zeros make 48.
    const QString strefa = ciag(u'0', 4) + QStringLiteral("8") + ciag(u'0', 43);
    EXPECT_EQ(kolumna(QStringLiteral("0012"), QStringLiteral("Strefa2")).toString(), strefa);
    // The file holds the zone's line alone. The new name and counts are announced by the device's
    // T mark and the two flags below, not by lines of their own.
    EXPECT_EQ(liniePlikuDoWyslania(), QStringList{QStringLiteral("0012m2") + strefa});
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
}

}  // namespace
