// The main window's menu opens the event review on its options frame, on the
// main event database; the device window's menu hides it and the
// deactivation lets go of the database.

#include "core/OknoGlowneFixture.h"
#include "devices/FTerminale.h"
#include "events/FPrzeglad.h"
#include "state/Sesja.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QTableView>

using kavtest::TestInstallation;
using platform::ui::form;
using platform::ui::MsgResult;

namespace {

class MenuPrzegladuTest : public kavtest::OknoGlowneTest {};

TEST_F(MenuPrzegladuTest, TheMenuOpensTheReviewOnItsOptionsAndAnotherMenuClosesItsDatabase)
{
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KAV-READ"));
    wpisz(TestInstallation::firstOperatorEntry());
    ASSERT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);

    MDI& glowne = form<MDI>();
    glowne.MenuPrzeglad->trigger();
    QCoreApplication::processEvents();
    FPrzeglad& f = form<FPrzeglad>();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(f.FrameOpcjeSzukania->isVisible());
    EXPECT_FALSE(f.DataZdarzen->isVisible());
    EXPECT_TRUE(f.BazaPrzegladu.isOpen());
    EXPECT_TRUE(f.BazaPrzegladu.path().endsWith(QStringLiteral("zdarzenia.mdb")));

    glowne.MenuKonfiguracja->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.BazaPrzegladu.isOpen());
}

}  // namespace
