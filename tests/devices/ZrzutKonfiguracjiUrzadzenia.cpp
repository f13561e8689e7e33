// Pictures of the device configuration window for a person to look at: on a
// key depository with a zone on display (scripts/screenshot.sh
// device-configuration), the same inside the main window on the screen, as
// it opens and scrolled to its far corner (device-configuration-main,
// device-configuration-scrolled), and on an access-control panel inside the
// main window, its parameters alone under an empty caption
// (device-configuration-panel).
#include "OknoKonfiguracjiFixture.h"
#include "main/FStart.h"
#include "main/MDI.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace {

class ZrzutKonfiguracjiUrzadzenia : public kavtest::OknoKonfiguracjiFixture {
protected:
    // Depository 0312 with a few names and zone 2 on display.
    FNazwyKluczy& strefaDepozytora()
    {
        urzadzenie({.numer = "0312", .nazwa = "Magazyn główny", .portCom = "LAN", .ip = "192.168.1.40", .wersja = "57",
                    .saBramki = true},
                   40, 12, QStringLiteral("RemotePort = '4001', CzasAZAS = 15, Strefa2 = ?, Strefa9 = ?"),
                   {QStringLiteral("F0F") + ciag(u'0', 45), QStringLiteral("1") + ciag(u'0', 47)});
        const char* nazwy[] = {"Biuro 101", "Biuro 102", "Sala konferencyjna", "Serwerownia", "Archiwum",
                               "Portiernia", "Kuchnia",  "Magazyn A",          "Magazyn B",   "Garaż"};
        for (int p = 1; p <= 10; ++p)
            reader->writeRow(QStringLiteral("0312"), p, nazwaWiersza(QString::fromUtf8(nazwy[p - 1])));
        reader->writeRow(QStringLiteral("0312"), 49, nazwaWiersza(QStringLiteral("Schowek 1")));

        FNazwyKluczy& k = otworz(QStringLiteral("0312"));
        k.LStrefy_Click(1);
        k.TimerZmiany->stop();  // an unchanged zone: its label stays green
        return k;
    }

    // The window in the main window filling the screen; scrolled to its far
    // corner when `przewin`.
    void wGlownymOknie(bool przewin)
    {
        if (kavtest::PlikZrzutu().isEmpty())
            GTEST_SKIP() << kavtest::kBezZrzutu;
        MDI& glowne = platform::ui::form<MDI>();
        platform::ui::unloadForm<FStart>();
        // Asked again: the main window's load read the options, the language with them.
        const QString plik = kavtest::PlikZrzutu();
        glowne.OpisMenuGlownego();
        glowne.setGeometry(QGuiApplication::primaryScreen()->geometry());
        glowne.show();
        FNazwyKluczy& k = strefaDepozytora();
        if (przewin) {
            ASSERT_TRUE(kavtest::Aktywuj(glowne));
            QMdiSubWindow* podokno = glowne.subWindowOf(&k);
            const QRect naroznik(podokno->width() - 10, podokno->height() - 10, 10, 10);
            ASSERT_TRUE(kavtest::PrzewinDo(*glowne.mdiArea(), podokno, naroznik));
        }
        ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
    }
};

TEST_F(ZrzutKonfiguracjiUrzadzenia, AZoneOfAKeyDepository)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    ASSERT_TRUE(kavtest::ZapiszZrzut(strefaDepozytora(), plik)) << plik.toStdString();
}

TEST_F(ZrzutKonfiguracjiUrzadzenia, ADepositoryInTheMainWindow)
{
    wGlownymOknie(false);
}

TEST_F(ZrzutKonfiguracjiUrzadzenia, ADepositoryScrolledToItsFarCorner)
{
    wGlownymOknie(true);
}

TEST_F(ZrzutKonfiguracjiUrzadzenia, APanelInTheMainWindow)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    urzadzenie({.numer = "0312", .nazwa = "Magazyn główny", .portCom = "3"}, 40, 12);
    urzadzenie({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama wjazdowa", .portCom = "LAN",
                .ip = "192.168.1.40", .wersja = "57"},
               0, 0, QStringLiteral("RemotePort = '4001'"));
    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);
    // The depository first: the panel's window must not keep its size or caption.
    otworz(QStringLiteral("0312"));
    otworz(QStringLiteral("0040"));
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
