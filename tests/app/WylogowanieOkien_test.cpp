// The log-off reached by the main window's menu after the windows that share
// the main window's inside were switched by their menus and buttons, in
// German as the operator who met it worked: the import window, the event
// review, the persons window and the import again. Afterwards no frame of a
// child window is left in the main window but the login's, and after the
// next login none but what the login shows; no frame is ever shown empty.
#include "core/PlikKonfiguracji.h"
#include "events/FPrzeglad.h"
#include "files/AnsiText.h"
#include "import/FormImport.h"
#include "main/FWpiszKod.h"
#include "main/MDI.h"
#include "persons/FOsoby.h"
#include "state/Sesja.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "support/Wejscie.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using platform::ui::form;
using platform::ui::MsgResult;

namespace {

class WylogowanieOkien : public ::testing::Test {
protected:
    // The program started in German with the import offered, the first
    // operator logged in, the main window on a screen of its own size.
    MDI& uruchom()
    {
        EXPECT_TRUE(platform::files::writeAnsiLines(
            SciezkaPlikuKonfiguracji(), {QStringLiteral("3000,\" - język programu.\""),
                                         QStringLiteral("\"9600\",\" - prędkość portu COM do czytnika\""),
                                         QStringLiteral("\"IMPORT\",\" - IMPORT, do konwersji danych.\"")}));
        program.uruchomIZaloguj(dialogs.fake());
        MDI& glowne = form<MDI>();
        glowne.showNormal();
        glowne.setGeometry(QRect(0, 0, 1600, 1000));
        QApplication::processEvents();
        return glowne;
    }

    // The frames shown in the main window's inside, each by its caption and
    // with "(empty)" where its window is hidden.
    static QStringList PokazaneRamki()
    {
        QStringList ramki;
        for (const QMdiSubWindow* ramka : form<MDI>().mdiArea()->subWindowList()) {
            if (!ramka->isVisible())
                continue;
            const QWidget* okno = ramka->widget();
            ramki << ramka->windowTitle() + (okno && okno->isHidden() ? QStringLiteral(" (empty)") : QString());
        }
        return ramki;
    }

    static void OtworzImport(MDI& glowne)
    {
        kavtest::KliknijMenu(glowne.MenuOsoby);
        FOsoby& osoby = form<FOsoby>();
        ASSERT_TRUE(osoby.CommandImport->isVisible());
        kavtest::Kliknij(osoby.CommandImport);
        ASSERT_TRUE(QTest::qWaitFor([] { return form<FormImport>().isVisible(); }, 60000));
    }

    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_F(WylogowanieOkien, AfterImportReviewPersonsImportTheLogOffLeavesNoFrameBehind)
{
    MDI& glowne = uruchom();
    const QString logowanie = form<FWpiszKod>().windowTitle();

    OtworzImport(glowne);
    kavtest::KliknijMenu(glowne.MenuPrzeglad);
    FPrzeglad& przeglad = form<FPrzeglad>();
    ASSERT_TRUE(przeglad.isVisible());
    ASSERT_EQ(przeglad.windowTitle(), QStringLiteral("Ereignisübersicht"));
    OtworzImport(glowne);
    EXPECT_FALSE(PokazaneRamki().contains(QStringLiteral("Ereignisübersicht (empty)")))
        << PokazaneRamki().join(QStringLiteral(", ")).toStdString();

    kavtest::KliknijMenu(glowne.MenuWpiszKod);
    ASSERT_TRUE(form<FWpiszKod>().isVisible());
    EXPECT_EQ(PokazaneRamki().join(QStringLiteral(", ")).toStdString(), logowanie.toStdString());

    // The next login, typed where the login window keeps the focus.
    ASSERT_TRUE(kavtest::Aktywuj(form<FWpiszKod>()));
    ASSERT_EQ(kavtest::Fokus(), static_cast<QWidget*>(form<FWpiszKod>().TextPIN));
    dialogs->expectMessage(MsgResult::OK);
    dialogs->expectMessage(MsgResult::OK);
    kavtest::Pisz(kavtest::TestInstallation::firstOperatorEntry());
    kavtest::Nacisnij(Qt::Key_Return);
    ASSERT_EQ(sesja().IdOperatora(), kavtest::TestInstallation::kFirstOperatorId);
    const QStringList poLogowaniu = PokazaneRamki();
    EXPECT_FALSE(poLogowaniu.contains(QStringLiteral("Ereignisübersicht"))) << poLogowaniu.join(u',').toStdString();
    for (const QString& ramka : poLogowaniu)
        EXPECT_FALSE(ramka.endsWith(QStringLiteral("(empty)"))) << ramka.toStdString();
}

}  // namespace
