// The start screen on its own: its load, the animation with the language
// flags, the flags themselves, and whether the start-up will upgrade the
// databases (the start-up's notice of it: StartProgramu_test).
#include "core/AktualizujStrukturyBaz.h"
#include "core/PlikKonfiguracji.h"
#include "EkranStartuFixture.h"
#include "files/AnsiText.h"
#include "main/FStart.h"
#include "state/Opcje.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

using platform::ui::form;

namespace {

class FStartTest : public kavtest::EkranStartuFixture {};

}  // namespace

TEST_F(FStartTest, LoadMarksTheLanguageOfTheOptionsFileAndShowsTheVersion)
{
    opcje().BazaJezyka = 3000;
    // False is the expected result of a write that worked; the 3000 read back below confirms that
    // the file was written.
    EXPECT_FALSE(ZapiszPlikKonfiguracji());
    opcje() = Opcje{};  // the start screen reads them from the file

    FStart& start = form<FStart>();

    EXPECT_EQ(opcje().BazaJezyka, 3000);
    // The frame number is the language base divided by 1000, so 3000 marks frame 3 and leaves the
    // others without a border.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(start.Shape1(i).BorderStyle(), i == 3 ? 1 : 0) << i;
    EXPECT_EQ(start.WersjaProgramu->text(), QStringLiteral("KAV-KONFIG 1.0.0"));
    EXPECT_FALSE(start.ComJezyk(4).isEnabled());
    // From left to right the flags stand in the order 1, 3, 2, 4, not in that of their indexes.
    EXPECT_LT(start.ComJezyk(1).x(), start.ComJezyk(3).x());
    EXPECT_LT(start.ComJezyk(3).x(), start.ComJezyk(2).x());
    EXPECT_LT(start.ComJezyk(2).x(), start.ComJezyk(4).x());
}

TEST_F(FStartTest, AnimationEndsWithTheFlagsOnlyWhenNoLanguageIsSet)
{
    for (const int jezyk : {0, 1000}) {
        SCOPED_TRACE(jezyk);
        FStart& start = form<FStart>();
        // Set only after the form exists, because its load reads the options from the file and
        // could replace the value.
        opcje().BazaJezyka = jezyk;
        // Qt reports a child as visible only while its window is shown, so the checks below need
        // this.
        start.show();

        start.StartEkran();

        // 640, 740, ... up to 6400: the last step is 6340 twips wide.
        EXPECT_NEAR(platform::ui::widthTwips(start.Image1), 6340, 30);
        EXPECT_TRUE(start.WersjaProgramu->isVisible());
        EXPECT_EQ(start.FrameFlagi->isVisible(), jezyk == 0);
        const int dolObrazu = platform::ui::topTwips(start.Image1) + platform::ui::heightTwips(start.Image1);
        // The 30 twips of tolerance are two pixels at 96 dpi, room for rounding between twips and
        // pixels.
        EXPECT_NEAR(platform::ui::topTwips(start.WersjaProgramu), dolObrazu + 200, 30);
        EXPECT_NEAR(platform::ui::topTwips(start.FrameFlagi), dolObrazu + 400, 30);
        // Makes the next round start from a newly loaded form, not from one whose animation has
        // already run.
        platform::ui::unloadForm<FStart>();
    }
}

TEST_F(FStartTest, FlagSetsTheLanguageAndDateFormatsAndWritesTheOptionsFile)
{
    const struct {
        int indeks;
        int baza;
        const char* krotka;
        const char* dluga;
    } przypadki[] = {
        {1, 1000, "yy-MM-dd", "yyyy-MM-dd"},
        {2, 2000, "dd-MM-yy", "dd-MM-yyyy"},
        {3, 3000, "dd-MM-yy", "dd-MM-yyyy"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.indeks);
        FStart& start = form<FStart>();
        opcje().BazaJezyka = 0;
        start.FrameFlagi->show();
        // Marks a flag that no case clicks, so the click must also clear the old mark.
        start.Shape1(4).setBorderStyle(1);

        start.ComJezyk(p.indeks).click();

        EXPECT_EQ(opcje().BazaJezyka, p.baza);
        EXPECT_EQ(opcje().FormatDatyKrotkiej, QString::fromLatin1(p.krotka));
        EXPECT_EQ(opcje().FormatDatyDlugiej, QString::fromLatin1(p.dluga));
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(start.Shape1(i).BorderStyle(), i == p.indeks ? 1 : 0) << i;
        EXPECT_FALSE(start.FrameFlagi->isVisible());
        EXPECT_FALSE(start.FrameFlagi->isEnabled());
        // A file that can't be read becomes an empty list, which fails the size check before
        // linie[0] is touched.
        const QStringList linie =
            platform::files::readAnsiLines(instalacja->path(QStringLiteral("\\KavKon.cfg"))).value_or(QStringList());
        ASSERT_EQ(linie.size(), 17);
        EXPECT_TRUE(linie[0].startsWith(QString::number(p.baza) + QLatin1Char(',')));
        platform::ui::unloadForm<FStart>();
    }
}

// "In use" is a held lock: the lock file of a program that was killed holds
// none, is removed and doesn't stop the upgrade.
TEST_F(FStartTest, TheDatabasesAreUpgradedUnlessTheEventDatabaseIsInUse)
{
    const QString plikBlokady = instalacja->path(QStringLiteral("\\bazy\\zdarzenia.ldb"));
    enum class Baza { Zamknieta, Otwarta, PozostalyPlikBlokady };
    for (const Baza baza : {Baza::Zamknieta, Baza::Otwarta, Baza::PozostalyPlikBlokady}) {
        SCOPED_TRACE(int(baza));
        // Keeps the event database open until the end of the round; the pointer then goes out of
        // scope and the last case starts with it released.
        auto innyProgram = baza == Baza::Otwarta ? instalacja->zdarzenia() : nullptr;
        if (baza == Baza::PozostalyPlikBlokady) {
            // The file is closed at the end of this block, so it stays on disk with nobody holding
            // a lock on it.
            QFile plik(plikBlokady);
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(BazyDoAktualizacji(), baza != Baza::Otwarta);
        // Has to follow the call above, which is what removes the leftover file; a lock file in
        // use must survive it.
        EXPECT_EQ(QFile::exists(plikBlokady), baza == Baza::Otwarta);
    }
}
