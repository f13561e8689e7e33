// The device window's send of changed rights: what it shows of the copy into
// the monitor database, and that only a committed copy starts the send timer.

#include "OknoWymianyFixture.h"
#include "persons/FOsoby.h"
#include "ui/Label.h"

#include <QTimer>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class PrzepiszUprawnieniaOknoTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "56"});
    }
};

TEST_F(PrzepiszUprawnieniaOknoTest, NothingToCopyIsShownInBothStatusLinesAndStartsNothing)
{
    FTerminale& f = okno();
    // The text must be set even while the window is hidden, and also in the persons window, where
    // the operator is looking.
    f.hide();  // asked from the persons window, the device window is out of sight

    f.PrzepiszUprawnieniaDoMonitora();

    const QString nicDoPrzeslania = QStringLiteral("Nie ma nic do przesłania.");
    EXPECT_EQ(f.Komunikat->text(), nicDoPrzeslania);
    EXPECT_EQ(platform::ui::form<FOsoby>().KomunikatOsob->text(), nicDoPrzeslania);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

TEST_F(PrzepiszUprawnieniaOknoTest, CommittedCopyStartsTheSend)
{
    FTerminale& f = okno();
    // FL1 set and Wyslany clear make this a changed right that has not been sent yet, so the copy
    // has something to do.
    dodajUprawnienie({.idOsoby = 5, .nazwisko = "Nowak Jan", .fl1 = true, .wyslany = false});
    installation->terminale()->execute(QStringLiteral("UPDATE OsobyWTerminalu SET IdTrybu = 1"));

    f.PrzepiszUprawnieniaDoMonitora();

    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_TRUE(f.TimerWysylka->isActive());
    // The action code and the pending flag are set along with the timer, once the copy has gone
    // through.
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 2);
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

TEST_F(PrzepiszUprawnieniaOknoTest, FailedCopyIsShownCriticalAndStartsNothing)
{
    FTerminale& f = okno();
    dodajUprawnienie({.idOsoby = 5, .fl1 = true});
    installation->terminale()->execute(QStringLiteral("UPDATE OsobyWTerminalu SET IdTrybu = 1"));
    // Without its target table the copy cannot succeed. The database error names the table, which
    // is why the box is expected to contain "Uprawnienia".
    installation->monitor()->execute(QStringLiteral("DROP TABLE Uprawnienia"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Uprawnienia"));

    f.PrzepiszUprawnieniaDoMonitora();

    // An assertion and not an expectation, because the next line reads the first recorded call and
    // needs one to exist.
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().at(0).icon, MsgIcon::Critical);
    // After a failed copy neither the timer nor the flag may be set, or a send would start for
    // rights that never reached the monitor database.
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

}  // namespace
