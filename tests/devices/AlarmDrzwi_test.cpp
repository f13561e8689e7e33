// The command controls of an access-control panel's frame: the forced-open
// alarm label, whose click acknowledges the alarm for the reader program,
// and the always-open check box, kept in the first character of the panel's
// Monitor with the other door flags.
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/Colors.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>

using kavtest::SimulatedReader;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

const QString Panel = QStringLiteral("0040");
// Expected back as the text "7" in the command row's czas.
constexpr long Operator = 7;

// Tests store a panel with a chosen Monitor, make it the current device and work its label or
// check box. The outcome is then read in the places it can reach: the send file, the reader's
// rows, the database, the current device's copy and the change flags.
class AlarmDrzwiTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        // Logged in after the base set-up, since an acknowledgement carries the operator's number.
        sesja().zaloguj(Operator, 255, QStringLiteral("Operator"));
    }

    // Panel 0040 with `monitor` stored, selected, its frame shown.
    FTerminale& panel(const QVariant& monitor = QStringLiteral("00000000"))
    {
        // Removing the old row first lets a test call this repeatedly, with another Monitor each
        // time.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale WHERE Numer = ?"), {Panel});
        dodaj({.numer = Panel, .idTypu = 2, .typ = "TROM", .nazwa = "Wejście", .monitor = monitor});
        FTerminale& f = okno();
        // Must follow the insert: the current device is read from the database, so it starts with
        // the same Monitor as the stored row.
        biezaceUrzadzenie().wybierz(Panel, CzytajUrzadzenie(Panel));
        f.Frame1(1).show();
        return f;
    }

    std::vector<SimulatedReader::Row> wiersz209() const { return reader->rows(Panel, 209); }

    // The stored value; the current device holds a copy of its own, which the tests check
    // separately.
    QString monitor() const { return kolumna(Panel, QStringLiteral("Monitor")).toString(); }

    static void bezFlag()
    {
        zmianyDoWyslania() = ZmianyDoWyslania{};
    }
};

}  // namespace

TEST_F(AlarmDrzwiTest, AcknowledgingPostsOneRecordSazmianyWithTheOperatorAndRow209)
{
    // The label takes a click only while the alarm is on; the acknowledgement
    // itself is the same either way.
    for (const bool alarm : {true, false}) {
        SCOPED_TRACE(alarm ? "alarm shown" : "no alarm shown");
        FTerminale& f = panel();
        // Records are appended, so a line left by the first pass would make two in the second.
        QFile::remove(SciezkaPlikuDoWyslania());
        // Row 209 and the command slot start blank, so the values found later can only come from
        // this pass.
        SimulatedReader::RowValues pusty;
        pusty.txt = QStringLiteral(" ");
        reader->writeRow(Panel, 209, pusty);
        wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral(" "));
        f.SIL(0).setEnabled(alarm);

        if (alarm) {
            // Press and release are sent separately because the black background lasts only while
            // the button is down.
            QTest::mousePress(&f.SIL(0), Qt::LeftButton);
            EXPECT_EQ(f.SIL(0).backColor(), platform::ui::vbcolor::Black) << "while the button is held";
            QTest::mouseRelease(&f.SIL(0), Qt::LeftButton);
            EXPECT_EQ(f.SIL(0).backColor(), platform::ui::vbcolor::Red) << "once released";
        } else {
            // A disabled label gets no mouse click, so the handler is called directly.
            f.SIL_Click(0);
        }

        // The whole file is compared: one line, made of the panel's number and the letter n.
        EXPECT_EQ(plikDoWyslania(), QStringList{QStringLiteral("0040n")});
        EXPECT_EQ(skrytka(SkrytkaPolecen), QStringLiteral("SAZMIANY"));
        // The command slot is a row of device 9999; its text holds the command and its czas the
        // operator.
        EXPECT_EQ(reader->rows(QStringLiteral("9999"), SkrytkaPolecen).at(0).czas.toString().trimmed(),
                  QStringLiteral("7"));
        // Stops the test before the first element is read from an empty list.
        ASSERT_EQ(wiersz209().size(), 1u);
        EXPECT_EQ(wiersz209()[0].txt.toString().trimmed(), QStringLiteral("True"));
        EXPECT_FALSE(f.TimerWysylka->isActive()) << "nothing waits for the reply here";
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(AlarmDrzwiTest, AnotherElementDoesNothing)
{
    FTerminale& f = panel();
    const QString przed = skrytka(SkrytkaPolecen);

    // Only index 0 is the alarm label.
    f.SIL_Click(1);

    EXPECT_FALSE(QFile::exists(SciezkaPlikuDoWyslania()));
    EXPECT_EQ(skrytka(SkrytkaPolecen), przed);
    EXPECT_TRUE(wiersz209().empty());
}

TEST_F(AlarmDrzwiTest, ARecordThatCannotBeAppendedPostsNothing)
{
    FTerminale& f = panel();
    const QString przed = skrytka(SkrytkaPolecen);
    // A folder under the file's own name makes opening it for writing fail.
    ASSERT_TRUE(QDir().mkpath(SciezkaPlikuDoWyslania()));  // the send file can't take a line
    dialogs->expectMessage(MsgResult::OK, SciezkaPlikuDoWyslania());

    f.SIL_Click(0);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().value(0).icon, MsgIcon::Critical);
    // The record comes first and the command after it. Otherwise the reader program would be told
    // to fetch a change that was never written, and the program would wait for its answer.
    EXPECT_EQ(skrytka(SkrytkaPolecen), przed);
    EXPECT_FALSE(zmianyDoWyslania().CzekamNaZmiany);
    EXPECT_TRUE(wiersz209().empty());
}

TEST_F(AlarmDrzwiTest, AlwaysOpenSwitchesItsFlagInTheFirstCharacterAndKeepsTheOthers)
{
    // 47 characters, so with the first one Monitor has 48. The differing digits would show a
    // shifted or overwritten position.
    const QString reszta = QStringLiteral("1234567") + QString(40, u'0');
    struct Przypadek {
        const char* opis;
        QVariant zapisany;  // Monitor as stored
        bool zaznaczone;
        QString oczekiwany;
    };
    // The first character is code 48 plus the sum of the flags, and always open counts 64. So "0"
    // (48) becomes "p" (112), and "7" (48+1+2+4 = 55) becomes "w" (119). "@" is 48+16 = 64 and
    // becomes 128, which the Windows code page shows as the euro sign. Ticking "w" again leaves it
    // as it is: the flag is set, not added a second time.
    const Przypadek przypadki[] = {
        {"no flags, ticked", "0" + reszta, true, "p" + reszta},
        {"always open, cleared", "p" + reszta, false, "0" + reszta},
        {"flag 1, ticked", "1" + reszta, true, "q" + reszta},
        {"flag 1 and always open, cleared", "q" + reszta, false, "1" + reszta},
        {"flags 1, 2 and 4, ticked", "7" + reszta, true, "w" + reszta},
        {"always open already, ticked", "w" + reszta, true, "w" + reszta},
        {"active (16), ticked: code 128", "@" + reszta, true, QStringLiteral("\u20AC") + reszta},
        {"active and always open, cleared", QStringLiteral("\u20AC") + reszta, false, "@" + reszta},
        {"no Monitor stored, ticked", QVariant(), true, "p" + QString(47, u'0')},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        FTerminale& f = panel(p.zapisany);
        bezFlag();
        // Cleared along with the change flags, so that finding them set proves this call did it.
        f.EdycjaParametrowUrzadzenia = false;
        // setChecked sends no mouse event. The box is set first because the handler stores the
        // state it finds there.
        f.ZawszeOtwarte->setChecked(p.zaznaczone);

        f.ZawszeOtwarte_MouseUp();

        EXPECT_EQ(monitor(), p.oczekiwany);
        EXPECT_EQ(kolumna(Panel, QStringLiteral("DoAktualizacji")).toString(), QStringLiteral("T"));
        // The copy in memory must follow the database, or later code would work with the old
        // flags.
        EXPECT_EQ(biezaceUrzadzenie().Dane().Monitor, p.oczekiwany);
        EXPECT_EQ(f.ZawszeOtwarte->isChecked(), p.zaznaczone);
        EXPECT_TRUE(f.EdycjaParametrowUrzadzenia);
        EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
        EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(AlarmDrzwiTest, TheFlagsTheBoxStoredReachThePanelsParameterRecord)
{
    FTerminale& f = panel(QStringLiteral("@0000000"));  // active
    // A real click this time: it ticks the box and then reaches the handler.
    QTest::mouseClick(f.ZawszeOtwarte, Qt::LeftButton);
    ASSERT_TRUE(f.ZawszeOtwarte->isChecked());

    // No value means no error to report.
    ASSERT_FALSE(WyslijParametryUrzadzenia(Panel).has_value());

    QFile plik(SciezkaPlikuDoWyslania());
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    // Read as raw bytes, because the flags must take exactly one byte even for code 128, where the
    // stored text holds a euro sign.
    const QByteArray linia = plik.readAll();
    ASSERT_GT(linia.size(), 6);
    EXPECT_EQ(linia.left(5), QByteArray("0040B"));
    // The byte after the number and the letter B: 48+16+64 = 128. The cast matters where char is
    // signed, since 128 would read as -128 there.
    EXPECT_EQ(quint8(linia.at(5)), 48 + 16 + 64) << "active and always open";
}

TEST_F(AlarmDrzwiTest, AFailedStoreLeavesTheBoxMonitorAndFlagsAsStored)
{
    FTerminale& f = panel(QStringLiteral("10000000"));
    // Refuses updates of the device table; panel() has already inserted its row, and reads still
    // work.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER odmowa BEFORE UPDATE ON Terminale BEGIN SELECT RAISE(ABORT, 'zapis odrzucony'); END"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zapis odrzucony"));

    QTest::mouseClick(f.ZawszeOtwarte, Qt::LeftButton);

    ASSERT_TRUE(dialogs->verify());
    // The click had already ticked the box, so the handler has to take the tick back after the
    // refused save.
    EXPECT_FALSE(f.ZawszeOtwarte->isChecked());
    EXPECT_EQ(monitor(), QStringLiteral("10000000"));
    EXPECT_EQ(biezaceUrzadzenie().Dane().Monitor, QStringLiteral("10000000"));
    // Nothing was stored, so nothing may be announced as edited or waiting to be sent.
    EXPECT_FALSE(f.EdycjaParametrowUrzadzenia);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_FALSE(zmianyDoWyslania().ParametryDoWyslania);
}
