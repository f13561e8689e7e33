// The USB card reader LYR-TOK (a simulated reader on a socat pty pair): its
// window (the port file, the port question, the selector, the codes read),
// a person's card read with it, the card search through it, numbers read
// before a reading, and the reader held by another copy of the program.
#include "persons/CzytnikKartFixture.h"

#include "files/AnsiText.h"
#include "state/OdczytKarty.h"
#include "state/StanCzytnika.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

#include <ostream>

namespace kavtest {
namespace {

using platform::ui::MsgResult;

// Raw codes and the numbers they read as ("0000" and ten characters).
const QByteArray KodA = QByteArray::fromHex("F7FBFDFEEF");  // 00001020408008
// The ten characters need not be digits. This code serves as the second card where two reads must
// differ.
const QByteArray KodB = QByteArray::fromHex("123456789A");  // 0000;7=395>1:6

// Adds to the card reader fixture the reader's own window and a way to wait for bytes. The tests
// can then call the timer handler by hand, at a moment when they know what the buffer holds.
class CzytnikUSBTest : public CzytnikKartFixture {
protected:
    // Loads the window if it isn't loaded, and with no port file the loading asks for the port.
    // The first call in a test therefore matters.
    KartaUnique& oknoUSB() { return platform::ui::form<KartaUnique>(); }

    // Waits until the window's port holds `bajtow` (the limit only keeps a
    // broken test from hanging).
    bool czekajNaBajty(int bajtow)
    {
        // Real time, unlike the clock the program is given in these tests.
        const QDeadlineTimer termin(60000);
        // The bytes cross the pty pair in their own time, so they may arrive well after the
        // simulated reader has sent them.
        while (oknoUSB().Comm.inBufferCount() < bajtow && !termin.hasExpired())
            QThread::msleep(5);
        // Asked again after the loop, so that running out of time gives false and the caller's
        // ASSERT_TRUE stops the test.
        return oknoUSB().Comm.inBufferCount() >= bajtow;
    }
};

TEST_F(CzytnikUSBTest, WithoutAPortFileThePortIsAsked)
{
    struct Przypadek {
        const char* odpowiedz;
        int port;
    };
    // Text, a number out of range and an empty answer all fall back to port 1; only 7 is taken as
    // given.
    for (const auto& [odpowiedz, port] : {Przypadek{"abc", 1}, {"300", 1}, {"7", 7}, {"", 1}}) {
        SCOPED_TRACE(odpowiedz);
        // The question belongs to loading, so each answer needs a window that isn't loaded yet.
        // The answer must be queued before oknoUSB() is called below.
        platform::ui::unloadForm<KartaUnique>();
        dialogs->expectInput(QString::fromLatin1(odpowiedz),
                             QStringLiteral("Proszę podać numer poru COM,do którego jest dołączony czytnik LYR-TOK"));
        EXPECT_EQ(oknoUSB().Port(), port);
        EXPECT_EQ(oknoUSB().UpDown->value(), port);
        EXPECT_EQ(oknoUSB().windowTitle(), QStringLiteral("Czytnik LYR-TOK"));
        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().constLast().title, QStringLiteral("Port czytnika"));
    }
}

TEST_F(CzytnikUSBTest, KoniecWritesTheNumberAndUnloadingTheText)
{
    // With a port file present no question is expected, and the number comes from the file.
    ASSERT_TRUE(ZapiszPlikPortu(5, FormaPortu::Tekst));
    EXPECT_EQ(oknoUSB().Port(), 5);
    oknoUSB().UpDown->setValue(12);

    // The button writes the number bare, while unloading further down writes it in quotes. Both
    // forms are compared to the byte.
    oknoUSB().Command1_Click();
    EXPECT_EQ(platform::files::readAnsiFile(QStringLiteral("LYR-TOK.cfg")),
              QStringLiteral("12,\" - numer portu czytnika LYR-TOK\"\r\n"));
    EXPECT_TRUE(oknoUSB().isHidden());

    int anuluj = 0;
    oknoUSB().Form_QueryUnload(anuluj, 1);
    EXPECT_EQ(platform::files::readAnsiFile(QStringLiteral("LYR-TOK.cfg")),
              QStringLiteral("\"12\",\" - numer portu czytnika LYR-TOK\"\r\n"));
    platform::ui::unloadForm<KartaUnique>();
    // Loading again reads the quoted form just written, so the 12 has survived a full round.
    EXPECT_EQ(oknoUSB().Port(), 12);
}

// Feeds the reader's bytes in two portions and runs the timer handler after each, to show at which
// count a code is decoded.
TEST_F(CzytnikUSBTest, ACodeIsDecodedOnceSixBytesWaitAndCopiedForTheOperator)
{
    KAV_WYMAGA_SOCAT();
    CzytnikUSBSymulowany& czytnik = czytnikUSB();
    KartaUnique& okno = oknoUSB();
    okno.Odczyt_Click();
    ASSERT_TRUE(okno.Comm.isOpen());
    EXPECT_TRUE(okno.TimerOdczyt->isActive());
    EXPECT_EQ(okno.Text1->text(), QStringLiteral("Zbliż kartę do czytnika."));

    // Five bytes are a whole code, yet the handler must leave them in the buffer and the prompt in
    // the window.
    czytnik.wyslijBajty(KodA);
    ASSERT_TRUE(czekajNaBajty(5));
    okno.TimerOdczyt_Timer();
    EXPECT_EQ(okno.Text1->text(), QStringLiteral("Zbliż kartę do czytnika."));

    // Four more bytes make nine. The number comes from the first five, and the rest is thrown
    // away, as the empty buffer shows below.
    czytnik.wyslijBajty("\rXYZ");
    ASSERT_TRUE(czekajNaBajty(9));
    okno.TimerOdczyt_Timer();
    EXPECT_EQ(okno.Text1->text(), QStringLiteral("00001020408008"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("00001020408008"));
    EXPECT_EQ(okno.Comm.inBufferCount(), 0);
    // The argument is the earliest time from which a number counts; midnight of the test's day
    // lets this one through. The call also removes the number, so the second one finds nothing.
    EXPECT_EQ(okno.PobierzNumer(QDateTime(Dzis, QTime(0, 0))), QStringLiteral("00001020408008"));
    EXPECT_EQ(okno.PobierzNumer(QDateTime(Dzis, QTime(0, 0))), std::nullopt);  // taken once
}

TEST_F(CzytnikUSBTest, EitherArrowStopsAReading)
{
    KAV_WYMAGA_SOCAT();
    czytnikUSB();
    KartaUnique& okno = oknoUSB();
    for (const int krok : {1, -1}) {
        SCOPED_TRACE(krok);
        okno.Odczyt_Click();
        // Cleared after the start, so that the true expected below can only come from the arrow.
        odczytKarty().PrzerwijOdczyt = false;
        okno.UpDown->stepBy(krok);
        EXPECT_FALSE(okno.TimerOdczyt->isActive());
        EXPECT_FALSE(okno.Comm.isOpen());
        EXPECT_TRUE(odczytKarty().PrzerwijOdczyt);
        EXPECT_TRUE(okno.Text1->text().isEmpty());
        EXPECT_EQ(okno.Odczyt->text(), QStringLiteral("Załącz odczyt"));
        EXPECT_EQ(okno.NrPortu->text(), QString::number(okno.UpDown->value()));
        // Back to the simulated reader's port, or the second pass would try to open the
        // neighbouring one.
        okno.UpDown->setValue(ComUSB);
    }
}

// One case of a reading with this reader: the codes in the order they are presented, the prefix
// settings and the expected result. An empty karta means that nothing is stored and nothing is
// journaled.
struct OdczytUSB {
    const char* nazwa;
    std::vector<QByteArray> kody;
    QString prefiks = QStringLiteral("0000");
    bool trybPrefiksu = false;
    QString karta{};
    QString etykieta{};
    QString prefiksPo = QStringLiteral("0000");
};

void PrintTo(const OdczytUSB& o, std::ostream* os)
{
    *os << o.nazwa;
}

// KodA reads as 00001020408008. With the prefix 0000 the remaining 1020408008 is stored, while the
// prefix 1234 makes it a card of another system. In prefix mode 1234 is replaced by the card's
// 0000, and the card still isn't stored.
const OdczytUSB OdczytyUSB[] = {
    {.nazwa = "Stored", .kody = {KodA, KodA}, .karta = QStringLiteral("1020408008"),
     .etykieta = QStringLiteral("Karta została poprawnie odczytana.")},
    {.nazwa = "OtherSystem", .kody = {KodA, KodA}, .prefiks = QStringLiteral("1234"),
     .etykieta = QStringLiteral("Karta została poprawnie odczytana.\rKarta jest nie z tego systemu."),
     .prefiksPo = QStringLiteral("1234")},
    {.nazwa = "TwoReadsDiffer", .kody = {KodA, KodB}, .etykieta = QStringLiteral("Błąd w odczycie karty.")},
    {.nazwa = "PrefixModeTakesThePrefix", .kody = {KodA, KodA}, .prefiks = QStringLiteral("1234"),
     .trybPrefiksu = true,
     .etykieta = QStringLiteral("Karta została poprawnie odczytana.\rKarta jest nie z tego systemu."),
     .prefiksPo = QStringLiteral("0000")},
};

class OdczytUSBTest : public CzytnikUSBTest, public ::testing::WithParamInterface<OdczytUSB> {};

TEST_P(OdczytUSBTest, ReadsTwiceAndStoresWhatTheCardCallsFor)
{
    KAV_WYMAGA_SOCAT();
    const OdczytUSB& o = GetParam();
    stanInstalacji().PrefiksKarty = o.prefiks;
    odczytKarty().PobierzPrefiksZKarty = o.trybPrefiksu;
    czytnikUSB();
    FOsoby& f = otworz();
    // As with the interface reader, prefix mode goes ahead without asking about the person.
    if (!o.trybPrefiksu)
        dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();
    // Set up before the call, because OdczytajKarteOsoby() doesn't return until the reading is
    // over.
    przykladaj(o.kody);

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(1), o.karta);
    EXPECT_EQ(okienko().LKarta->text(), o.etykieta);
    EXPECT_EQ(stanInstalacji().PrefiksKarty, o.prefiksPo);
    EXPECT_FALSE(oknoUSB().isVisible());
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    odczytKarty().PobierzPrefiksZKarty = false;
    // A stored card leaves exactly one journal entry; a refused one must leave none.
    if (!o.karta.isEmpty())
        EXPECT_EQ(dziennik().size(), 1u);
    else
        EXPECT_TRUE(dziennik().empty());
}

INSTANTIATE_TEST_SUITE_P(Karty, OdczytUSBTest, ::testing::ValuesIn(OdczytyUSB),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(CzytnikUSBTest, TheSearchSelectsTheOwner)
{
    KAV_WYMAGA_SOCAT();
    stanInstalacji().PrefiksKarty = QStringLiteral("0000");
    // The card is held without its prefix, so the search has to take 0000 off the number it reads
    // before comparing.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = '1020408008' WHERE IdOsoby = 2"));
    czytnikUSB();
    FOsoby& f = otworz();
    zegarCzytnikow();
    // One code is enough here: a search reads the card once and asks no question, while storing a
    // card needs two equal reads.
    przykladaj({KodA});

    f.SzukajKarty();

    EXPECT_EQ(biezacaOsoba(), 2);
    EXPECT_FALSE(oknoUSB().isVisible());
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(dziennik().empty());
}

TEST_F(CzytnikUSBTest, NumbersReadBeforeTheReadingAndTheClipboardAreNotTaken)
{
    KAV_WYMAGA_SOCAT();
    stanInstalacji().PrefiksKarty = QStringLiteral("0000");
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = '1020408008' WHERE IdOsoby = 2"));
    CzytnikUSBSymulowany& czytnik = czytnikUSB();
    zegarKrokowy(100);
    // A card presented while no reading runs: read and left on the clipboard.
    oknoUSB().Odczyt_Click();
    // The wait for six bytes matters: with five the handler would leave the code undecoded.
    czytnik.przylozKarte(KodA);
    ASSERT_TRUE(czekajNaBajty(6));
    oknoUSB().TimerOdczyt_Timer();
    // Proves that the number really was read, so that the search below has something stale to
    // ignore.
    ASSERT_EQ(QApplication::clipboard()->text(), QStringLiteral("00001020408008"));
    FOsoby& f = otworz();

    f.SzukajKarty();

    // No card is presented during the search. Had the earlier number or the clipboard been used,
    // person 2 would be current now; instead the reading runs out and person 1 stays.
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika."));
    EXPECT_EQ(biezacaOsoba(), 1);
    EXPECT_FALSE(oknoUSB().isVisible());
}

// Needs no simulated reader: the reading has to end before the reader's window is loaded at all.
TEST_F(CzytnikUSBTest, AnotherCopysReaderIsNotLoadedAndTheReadingEnds)
{
    stanCzytnika().InnaKopiaNaTymKomputerze = true;
    opcje().PortCzytnika = 255;
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czytnik USB jest używany przez inną kopię programu."));

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    // Asks without loading; a call to oknoUSB() here would itself load the window.
    EXPECT_FALSE(platform::ui::isFormLoaded<KartaUnique>());
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(karta(1).isEmpty());
    // The window writes this file when it unloads, so its absence confirms that it was not loaded
    // and closed again in between.
    EXPECT_FALSE(QFile::exists(QStringLiteral("LYR-TOK.cfg")));
}

}  // namespace
}  // namespace kavtest
