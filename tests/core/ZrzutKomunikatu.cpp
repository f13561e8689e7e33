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
// monitor database found empty and made anew (text 540); the options file
// that could not be saved on a full disk (options-not-saved), a note that
// could not be saved on a full disk (note-disk-full), and the import's
// question about its report held by another computer (import-report-busy).
#include "core/GrupaInstalacji.h"
#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "core/RaportyOdczytu.h"
#include "core/SprawdzenieBaz.h"
#include "core/TytulProgramu.h"
#include "core/UwagiZdarzen.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "support/BlokadaPliku.h"
#include "support/PelnyDysk.h"
#include "support/Zrzut.h"
#include "ui/QtDialogService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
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
    void TearDown() override
    {
        resetProgramState();
        UstawFolderProgramu({});
    }

    // The program folder and the base folder in a folder of the case's own.
    void wFolderze()
    {
        ASSERT_TRUE(folder.isValid());
        const int jezyk = opcje().BazaJezyka;
        UstawFolderProgramu(folder.path());
        opcje().SciezkaBazowa = folder.path();
        opcje().BazaJezyka = jezyk;
    }

    QTemporaryDir folder;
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

TEST_F(ZrzutKomunikatu, TheOptionsFileNotSaved)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    wFolderze();
    std::optional<Wiadomosc> wiadomosc;
    {
        kavtest::PelnyDysk dysk(100);
        wiadomosc = ZapiszPlikKonfiguracji();
    }
    ASSERT_TRUE(wiadomosc);
    ASSERT_TRUE(PokazIZapisz(plik, wiadomosc->tekst, MsgButtons::OK, wiadomosc->ikona)) << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, ANoteOnAFullDisk)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    wFolderze();
    ZapisUwagi zapis;
    {
        kavtest::PelnyDysk dysk(0);
        zapis = ZapiszRekordUwagi(QStringLiteral("Klucz oddany po czasie."), 1);
    }
    ASSERT_TRUE(zapis.blad);
    ASSERT_TRUE(PokazIZapisz(plik, zapis.blad->tekst, MsgButtons::OK, zapis.blad->ikona)) << plik.toStdString();
}

TEST_F(ZrzutKomunikatu, TheImportReportHeldByAnotherComputer)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    wFolderze();
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("notatki"))));
    kavtest::BlokadaPliku inny(RaportyOdczytu::sciezkaRaportu());
    ASSERT_TRUE(inny.wzieta());
    RaportyOdczytu raporty;
    ASSERT_FALSE(raporty.otworz());
    for (int i = 1; i <= 3; ++i)
        raporty.raport(QStringLiteral("linia %1").arg(i));
    ASSERT_EQ(raporty.oczekujace(), 3);
    ASSERT_TRUE(PokazIZapisz(plik, raporty.pytanieOZajetyRaport(), MsgButtons::YesNo, MsgIcon::Exclamation))
        << plik.toStdString();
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
