// Pictures of message boxes with standard buttons as the program shows them,
// the program's title on them, for a person to look at (scripts/screenshot.sh
// message-box, pin-message, group-notice, database-in-use, database-problems,
// database-made-anew, in the language KAV_ZRZUT_JEZYK names): the event
// review's question about the number of events (texts 354 and 355, Yes and
// No), the PIN window's two entries that differ (texts 43 and 42, OK), the
// message to an operator outside the installation's group, the start-up's
// configuration database that another program keeps locked (texts 964 and
// 965, OK), the start-up's check naming a damaged database and two that the
// operator's account may not use (texts 956 and 957, 538 and 539), and the
// monitor database found empty and made anew (text 540).
#include "core/GrupaInstalacji.h"
#include "core/PodajTekst.h"
#include "core/SprawdzenieBaz.h"
#include "core/TytulProgramu.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/Zrzut.h"
#include "ui/QtDialogService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

// Shows the box the real dialog service makes, saves its picture and closes
// it with its last button; false when no picture was saved.
bool PokazIZapisz(const QString& plik, const QString& tekst, MsgButtons przyciski, MsgIcon ikona)
{
    QCoreApplication::setApplicationName(TytulProgramu());
    bool zapisany = false;
    QTimer zrzut;
    zrzut.setInterval(50);
    QObject::connect(&zrzut, &QTimer::timeout, [&] {
        auto* okno = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!okno)
            return;
        zrzut.stop();
        zapisany = kavtest::ZapiszZrzut(*okno, plik);
        okno->buttons().constLast()->click();
    });
    zrzut.start();
    platform::ui::QtDialogService dialogi;
    dialogi.messageBox(tekst, przyciski, ikona, QString());
    return zapisany;
}

class ZrzutKomunikatu : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

TEST_F(ZrzutKomunikatu, AQuestionWithYesAndNo)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    ASSERT_TRUE(PokazIZapisz(plik, PodajTekst(354) + u'\n' + PodajTekst(355), MsgButtons::YesNo, MsgIcon::None))
        << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, ThePinEntriesDiffer)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    ASSERT_TRUE(PokazIZapisz(plik, PodajTekst(43) + u'\r' + PodajTekst(42), MsgButtons::OK, MsgIcon::Exclamation))
        << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, TheInstallationGroupNotice)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const Wiadomosc wiadomosc =
        WiadomoscOGrupieInstalacji(QStringLiteral("/srv/kavkon/notatki/PlikDoWyslania.txt"), QStringLiteral("kavkon"));
    ASSERT_TRUE(PokazIZapisz(plik, wiadomosc.tekst, MsgButtons::OK, wiadomosc.ikona)) << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, TheConfigurationDatabaseInUseAtStart)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const Wiadomosc komunikat = KomunikatBazaZajeta(QStringLiteral("/srv/kavkon/instalacja/bazy/terminale.mdb"));
    ASSERT_TRUE(PokazIZapisz(plik, komunikat.tekst, MsgButtons::OK, komunikat.ikona)) << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, TheDatabasesNamedAtStart)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    opcje().SciezkaBazowa = QDir::tempPath();  // the installation's group: the folder's
    const std::optional<Wiadomosc> komunikat = KomunikatOProblemachBaz(
        {{QStringLiteral("/srv/kavkon/instalacja/bazy/zdarzenia.mdb"), ProblemBazy::Rodzaj::Uszkodzona},
         {QStringLiteral("/srv/kavkon/instalacja/Monitor/klucze.mdb"), ProblemBazy::Rodzaj::BezUprawnien},
         {QStringLiteral("/srv/kavkon/instalacja/Monitor/BazaMonitora.mdb"), ProblemBazy::Rodzaj::BezUprawnien}});
    ASSERT_TRUE(komunikat);
    ASSERT_TRUE(PokazIZapisz(plik, komunikat->tekst, MsgButtons::OK, komunikat->ikona)) << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, TheMonitorDatabaseMadeAnew)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const Wiadomosc komunikat =
        KomunikatBazaUtworzonaNaNowo(QStringLiteral("/srv/kavkon/instalacja/Monitor/BazaMonitora.mdb"));
    ASSERT_TRUE(PokazIZapisz(plik, komunikat.tekst, MsgButtons::OK, komunikat.ikona)) << plik.toStdString();
}

}  // namespace
