// A picture of the key view in the main window, for a person to look at
// (scripts/screenshot.sh key-view; key-view-bar scrolled down to the bar under
// the positions where the screen is too small for all of them): a depository of version "A0" with 112
// keys and 80 lockers showing every kind of position: keys in, taken,
// overdue, taken without the right, faulty, marked by the operator, hidden,
// lockers open, closed, confirmed, faulty and overdue, a locker among the
// keys and a key among the lockers; all read from the device's rows as the
// main window's menu opens the view, with a case-tamper alarm and the
// connection state in the bar.
#include "devices/FWidokKluczy.h"
#include "link/StanKlucza.h"
#include "OknoUrzadzenFixture.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QMdiArea>
#include <QToolButton>
#include <QTimer>

#include <map>

namespace {

class ZrzutWidokuKluczy : public kavtest::OknoUrzadzenFixture {
protected:
    // The picture; scrolled down to the bar under the positions when `doPaska`.
    void zrzut(bool doPaska);
};

struct Stan {
    int kod, typZD;
};

void ZrzutWidokuKluczy::zrzut(bool doPaska)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    constexpr int Klucze = 112;
    // Positions that differ from a key in (keys) or a closed locker (lockers).
    const std::map<int, Stan> inne{
        // keys
        {3, {0, 2}},     // taken
        {4, {0, 2}},
        {5, {0, 7}},     // overdue
        {6, {0, 12}},
        {8, {0, 8}},     // taken without the right
        {11, {2, 9}},    // fault
        {13, {4, 1}},
        {14, {5, 1}},
        {20, {1, 101}},  // marked by the operator
        {21, {0, 102}},
        {26, {46, 1}},   // hidden ("A0")
        {27, {46, 1}},
        {111, {84, 1}},  // "A0": a locker among the keys (the boundary moves back)...
        {112, {76, 1}},  // ...and a key after it (the boundary moves on)
        {50, {0, 2}},
        {51, {0, 2}},
        {67, {0, 7}},
        {90, {2, 9}},
        {100, {0, 2}},
        {107, {0, 2}},
        // lockers
        {114, {0, 1}},   // open
        {116, {4, 1}},
        {117, {5, 1}},   // confirmed
        {119, {2, 9}},   // fault
        {121, {1, 12}},  // overdue, closed
        {122, {0, 7}},   // overdue, open
        {126, {1, 101}}, // marked by the operator
        {140, {76, 1}},  // "A0": a key among the lockers...
        {141, {88, 1}},  // ...and lockers from there on (this one confirmed)
        {150, {0, 1}},
        {151, {0, 1}},
        {177, {5, 1}},
    };

    // The depository's rows as the reader program keeps them: every position,
    // a case-tamper alarm and the connection state.
    dodaj({.numer = "0012", .nazwa = "Magazyn główny", .wersja = QStringLiteral("A0")});
    installation->terminale()->execute(
        QStringLiteral("UPDATE Terminale SET IloscKluczy = ?, IloscSchowkow = ? WHERE Numer = '0012'"),
        {Klucze, LiczbaPozycjiKluczy - Klucze});
    for (int n = 1; n <= LiczbaPozycjiKluczy; ++n) {
        const auto inny = inne.find(n);
        const Stan stan = inny != inne.end() ? inny->second : Stan{1, 1};
        kavtest::SimulatedReader::RowValues wiersz;
        wiersz.txt = QStringLiteral("Zdarzenie");
        wiersz.typZD = stan.typZD;
        wiersz.nrKlucza = QString::number(stan.kod);
        wiersz.nazwa = QStringLiteral("Pozycja %1").arg(n);
        reader->writeRow(QStringLiteral("0012"), n, wiersz);
    }
    kavtest::SimulatedReader::RowValues alarmy;
    alarmy.txt = QStringLiteral("1");
    reader->writeRow(QStringLiteral("0012"), 202, alarmy);
    kavtest::SimulatedReader::RowValues polaczenie;
    polaczenie.txt = QStringLiteral("Połączony");
    reader->writeRow(QStringLiteral("0012"), 208, polaczenie);

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);

    // As the main window's menu opens it for the current device.
    FWidokKluczy& widok = platform::ui::form<FWidokKluczy>();
    widok.TimerPobieranie->stop();
    widok.PokazUrzadzenie(QStringLiteral("0012"), QStringLiteral("Magazyn główny"));
    if (doPaska) {
        ASSERT_TRUE(kavtest::Aktywuj(glowne));
        ASSERT_TRUE(kavtest::PrzewinDo(*glowne.mdiArea(), &widok.Command(0)));
    }
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

TEST_F(ZrzutWidokuKluczy, KeyViewWithEveryKindOfPosition)
{
    zrzut(false);
}

TEST_F(ZrzutWidokuKluczy, KeyViewScrolledToItsBar)
{
    zrzut(true);
}

}  // namespace
