// The card search through the interface reader (a simulated reader on a
// socat pty pair): the owner selected, no owner, a card of another system,
// no reader, ten empty polls, the prefix mode, the port question, and the
// window kept disabled while it runs.
#include "persons/CzytnikKartFixture.h"

#include "core/ZnakiSterujace.h"
#include "state/OdczytKarty.h"
#include "ui/DataGrid.h"

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using namespace ZnakiSterujace;

// The prompt that both port tests pass to expectInput(). Its line breaks are bare carriage
// returns, so a changed break in the window's text has to be changed here too.
const QString PytanieOPort = QStringLiteral("Podaj numer portu COM ,\rdo którego jest dołączony\rinterfejs KWR-LINK.");

// The answers of the simulated reader and the dialogs are set before szukaj(), which runs a whole
// search and returns when it is over. What is true only during the search is therefore collected
// by a callback into the two fields, and the tests read them afterwards.
class SzukajKartyTest : public CzytnikKartFixture {
protected:
    // The search with person 1 current; what the label said last while the
    // pop-up was shown.
    FOsoby& szukaj()
    {
        FOsoby& f = otworz();
        // Registered before SzukajKarty(), because the pop-up is already hidden again when that
        // call returns.
        wTrakcie([this, &f] {
            if (okienko().isVisible()) {
                widziane << okienko().LKarta->text();
                // Latches: one sample with both the window and its list disabled sets it, and
                // later samples cannot clear it.
                zablokowane = zablokowane || (!f.isEnabled() && !f.DataGridOsob->isEnabled());
            }
        });
        f.SzukajKarty();
        return f;
    }
    // One entry for each sample taken with the pop-up visible, so a text can repeat; tests look
    // for a text with contains() and do not compare the whole list.
    QStringList widziane;
    bool zablokowane = false;
};

TEST_F(SzukajKartyTest, TheOwnerIsSelected)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    // The first four digits are the system's prefix and the other ten the card number: 1234 and
    // 0000111111, the card of person 2.
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::OdpowiedzKarty(QStringLiteral("12340000111111")));
    zegarCzytnikow();

    FOsoby& f = szukaj();

    EXPECT_EQ(biezacaOsoba(), 2);
    // Compared as a whole, so an extra, missing or reordered command fails. The four commands
    // between the first and Zamkniecie belong to a card that was read: with empty answers, in
    // TenEmptyPollsSayNoReader, they are not sent.
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, KomendaEsc99q, KomendaEscRowne99q,
                                              KomendaEscPytajnik1q, KomendaEsc1q, Zamkniecie}));
    EXPECT_TRUE(widziane.contains(QStringLiteral("Znajdź Kartę\r\nProszę zbliżyć kartę do czytnika. (COM7)")));
    EXPECT_TRUE(zablokowane);
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(dziennik().empty());
}

// The device of a COM number named by the computer's administrator in the
// environment (read at the program's start): the reader is reached through
// its number.
TEST_F(SzukajKartyTest, TheReaderIsReachedThroughTheDeviceTheEnvironmentNames)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::OdpowiedzKarty(QStringLiteral("12340000111111")));
    // Forgets the paths set so far, so the path checked below can come only from the environment
    // variable.
    platform::serial::clearPortPaths();
    qputenv("KAVKON_COM7", czytnik.urzadzenie().toLocal8Bit());
    const auto pominiete = platform::serial::readPortPathsFromEnvironment();
    // Removed before the first assertion, since a failed ASSERT leaves the test at once and the
    // variable would stay set for later tests in the same process.
    qunsetenv("KAVKON_COM7");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(pominiete.isEmpty()) << pominiete.front().describe().toStdString();
    ASSERT_EQ(platform::serial::portPath(ComInterfejsu), czytnik.urzadzenie());
    zegarCzytnikow();

    szukaj();

    EXPECT_EQ(biezacaOsoba(), 2);
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, KomendaEsc99q, KomendaEscRowne99q,
                                              KomendaEscPytajnik1q, KomendaEsc1q, Zamkniecie}));
}

TEST_F(SzukajKartyTest, NoOwnerIsSaidForTwoSeconds)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::OdpowiedzKarty(QStringLiteral("12340000999999")));
    zegarCzytnikow();

    szukaj();

    // The number is shown without its prefix: 12340000999999 gives 0000999999.
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak takiej Karty.\r\n0000999999"));
    EXPECT_EQ(biezacaOsoba(), 1);
}

TEST_F(SzukajKartyTest, ACardOfAnotherSystemIsNotLookedUp)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    // The same ten digits as the card of person 2, under prefix 9999 instead of 1234. If the
    // prefix were ignored, the search would find person 2 and the check of the current person
    // would fail.
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::OdpowiedzKarty(QStringLiteral("99990000111111")));
    zegarCzytnikow();

    szukaj();

    EXPECT_EQ(okienko().LKarta->text(),
              QStringLiteral("Karta została poprawnie odczytana.\rKarta jest nie z tego systemu."));
    EXPECT_EQ(biezacaOsoba(), 1);
}

TEST_F(SzukajKartyTest, InPrefixModeNoOwnerIsSoughtAndNoPrefixIsClaimed)
{
    KAV_WYMAGA_SOCAT();
    odczytKarty().PobierzPrefiksZKarty = true;
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    // The card that selects person 2 in the first test; here person 1 has to stay current.
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::OdpowiedzKarty(QStringLiteral("12340000111111")));
    zegarCzytnikow();

    szukaj();

    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Karta została poprawnie odczytana."));
    EXPECT_EQ(biezacaOsoba(), 1);
    EXPECT_EQ(stanInstalacji().PrefiksKarty, QStringLiteral("1234"));
    // The checks above are EXPECTs, which do not leave the test, so the mode is switched off even
    // when one of them fails.
    odczytKarty().PobierzPrefiksZKarty = false;
}

TEST_F(SzukajKartyTest, NoReaderAsksForThePortNextTime)
{
    KAV_WYMAGA_SOCAT();
    czytnikInterfejsu().ustawMilczenie(true);
    zegarCzytnikow();

    szukaj();

    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika. (COM7)"));
    // Port 0 is the state in which the search asks for a number, as
    // ThePortIsAskedUntilAUsableOneOrNone sets up.
    EXPECT_EQ(opcje().PortCzytnika, 0);
}

TEST_F(SzukajKartyTest, TenEmptyPollsSayNoReader)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    // The reader answers here, but with no data. That ends in a text without the port number,
    // unlike the silent reader, whose text names COM7.
    czytnik.ustawStalaOdpowiedz(QByteArray());
    zegarCzytnikow();

    szukaj();

    EXPECT_EQ(czytnik.odpytania(), 10);
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika."));
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, Zamkniecie}));
}

TEST_F(SzukajKartyTest, ThePortIsAskedUntilAUsableOneOrNone)
{
    struct Przypadek {
        const char* nazwa;
        QStringList odpowiedzi;
        int zlych;       // text 450 shown
        int port;        // the port tried (0: none)
    };
    // In OutOfRange 0, -3 and 256 are each refused, then the empty answer ends the questions with
    // no port tried. In Rounded 3.4 is accepted as port 3 without a message.
    const Przypadek przypadki[] = {
        {"Empty", {QString()}, 0, 0},
        {"OutOfRange", {"0", "-3", "256", QString()}, 3, 0},
        {"Rounded", {"3.4"}, 0, 3},
        {"AfterAWrongOne", {"abc", "12"}, 1, 12},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        opcje().PortCzytnika = 0;
        // The ports tried by the table, 3 and 12, must lie in this range, so that opening them
        // fails with the expected message.
        for (int port = 1; port < 20; ++port)
            platform::serial::setPortPath(port, QStringLiteral("/nonexistent/ttyKAV"));
        for (const QString& odpowiedz : p.odpowiedzi) {
            dialogs->expectInput(odpowiedz, PytanieOPort);
            // Each answer but the last is expected to be refused. They are told apart by value, so
            // a new case must not repeat its last answer earlier in the list.
            if (odpowiedz != p.odpowiedzi.constLast())
                dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nieprawidłowy numer portu."));
        }
        if (p.port != 0)
            dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak portu. COM %1").arg(p.port));
        zegarKrokowy(200);
        const qsizetype przed = dialogs->calls(DialogKind::Message).size();

        FOsoby& f = szukaj();

        ASSERT_TRUE(dialogs->verify());
        // The recorded calls pile up over the cases, hence the difference. AfterAWrongOne gives
        // two messages: one for abc and one for the missing COM 12.
        EXPECT_EQ(dialogs->calls(DialogKind::Message).size() - przed, p.zlych + (p.port ? 1 : 0));
        EXPECT_EQ(opcje().PortCzytnika, 0);
        EXPECT_TRUE(f.isEnabled());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
    }
}

TEST_F(SzukajKartyTest, PortTwoFiftyFiveIsTheUsbReaderAndIsKept)
{
    // The highest number accepted, as 256 is refused above. It leads to a second question, for the
    // COM port of the reader itself.
    dialogs->expectInput(QStringLiteral("255"), PytanieOPort);
    dialogs->expectInput(QStringLiteral("9"), QStringLiteral("czytnik LYR-TOK"));
    platform::serial::setPortPath(9, QStringLiteral("/nonexistent/ttyKAV"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("COM9"));
    zegarKrokowy(200);

    szukaj();

    ASSERT_TRUE(dialogs->verify());
    // Stays 255 although COM9 could not be opened, whereas an ordinary port that fails leaves 0.
    EXPECT_EQ(opcje().PortCzytnika, 255);
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika."));
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::None);
}

}  // namespace
}  // namespace kavtest
