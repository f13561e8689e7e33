// Pictures of the windows where their menus put them in the main window
// over the whole screen, in the language and on the screen a picture is
// asked for (KAV_ZRZUT_JEZYK, KAV_ZRZUT_EKRAN): the key view, the schedule,
// the notepad, the alert texts, the event review after the schedule was
// closed over it, and the device window's export menu.
#include "common/FKomunikaty.h"
#include "devices/FTerminale.h"
#include "devices/FWidokKluczy.h"
#include "events/FPrzeglad.h"
#include "main/MDI.h"
#include "rights/FHarmonogram.h"
#include "state/Opcje.h"
#include "support/CalyProgram.h"
#include "support/FakeDialogService.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using platform::ui::form;

namespace {

class ZrzutPolozeniaOkien : public ::testing::Test {
protected:
    void SetUp() override
    {
        zrzut = kavtest::PlikZrzutu();
        if (zrzut.isEmpty())
            GTEST_SKIP() << kavtest::kBezZrzutu;
        // The picture's language in the options file the start-up reads.
        kavtest::CalyProgram::zapiszJezyk(opcje().BazaJezyka >= 1000 ? opcje().BazaJezyka : 1000);
        program.uruchomIZaloguj(dialogs.fake());
        kavtest::PokazOknoGlowne(form<MDI>());
        QApplication::processEvents();
    }

    static MDI& glowne() { return form<MDI>(); }

    void zapisz() { ASSERT_TRUE(kavtest::ZapiszZrzut(glowne(), zrzut)) << zrzut.toStdString(); }

    QString zrzut;
    kavtest::ScopedFakeDialogs dialogs;
    kavtest::CalyProgram program;
};

TEST_F(ZrzutPolozeniaOkien, KeyView)
{
    kavtest::KliknijMenu(glowne().MenuRejestracja);
    ASSERT_TRUE(QTest::qWaitFor([] { return form<FWidokKluczy>().isVisible(); }, 60000));
    zapisz();
}

TEST_F(ZrzutPolozeniaOkien, Schedule)
{
    kavtest::KliknijMenu(glowne().MenuHarmonogram);
    ASSERT_TRUE(QTest::qWaitFor([] { return form<FHarmonogram>().isVisible(); }, 60000));
    zapisz();
}

TEST_F(ZrzutPolozeniaOkien, Notepad)
{
    kavtest::KliknijMenu(glowne().MenuNotatnik);
    zapisz();
}

TEST_F(ZrzutPolozeniaOkien, AlertTexts)
{
    kavtest::KliknijMenu(glowne().MenuKomunikat);
    ASSERT_TRUE(QTest::qWaitFor([] { return form<FKomunikaty>().isVisible(); }, 60000));
    ASSERT_TRUE(kavtest::ZapiszZrzutEkranu(QGuiApplication::primaryScreen()->geometry(), zrzut));
}

TEST_F(ZrzutPolozeniaOkien, ReviewAfterTheSchedule)
{
    kavtest::KliknijMenu(glowne().MenuPrzeglad);
    FPrzeglad& przeglad = form<FPrzeglad>();
    dialogs->expectMessage(platform::ui::MsgResult::Yes);
    kavtest::Kliknij(&przeglad.Command2(0));
    kavtest::KliknijMenu(glowne().MenuHarmonogram);
    FHarmonogram& harmonogram = form<FHarmonogram>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return harmonogram.isVisible(); }, 60000));
    kavtest::KliknijZamkniecie(harmonogram);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !harmonogram.isVisible(); }, 60000));
    zapisz();
}

TEST_F(ZrzutPolozeniaOkien, ExportMenu)
{
    kavtest::KliknijMenu(glowne().MenuKonfiguracja);
    FTerminale& urzadzenia = form<FTerminale>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return urzadzenia.isVisible(); }, 60000));
    kavtest::Kliknij(&urzadzenia.Przycisk(0));
    ASSERT_TRUE(urzadzenia.FrameWydruk->isVisible());
    zapisz();
}

}  // namespace
