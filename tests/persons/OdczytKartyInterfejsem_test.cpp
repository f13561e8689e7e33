// Reading a person's card through the interface reader (a simulated reader
// on a socat pty pair): what is stored in each case, the frames the reader
// receives, the port question, a port that can't be opened, silence, the
// stop request and a line that goes away.
#include "persons/CzytnikKartFixture.h"

#include "core/ZnakiSterujace.h"
#include "state/OdczytKarty.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataGrid.h"

#include <ostream>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using namespace ZnakiSterujace;


// Turns the plain digits of a case into the complete reply of the simulated reader. The test of
// malformed replies writes its bytes by hand instead.
QByteArray Karta(const char* pole)
{
    return CzytnikInterfejsuSymulowany::OdpowiedzKarty(QString::fromLatin1(pole));
}

class OdczytInterfejsemTest : public CzytnikKartFixture {};

// One case of a reading: the two numbers the reader returns, the settings, and what must be left
// behind. The defaults describe a system whose prefix is the first four characters, 1234, so a
// case names only what differs.
struct Odczyt {
    const char* nazwa;
    const char* pierwsze;
    const char* drugie;
    int dlugoscPrefiksu = 4;
    QString prefiks = QStringLiteral("1234");
    QString opcja = QStringLiteral(" ");
    // When set, the prefix is taken over from the card. No question is then asked, and the card
    // isn't stored for the person.
    bool trybPrefiksu = false;
    // What person 1 holds afterwards, the label, the colour, the commands
    // after the second read, and the prefix afterwards.
    QString karta{};
    QString etykieta{};
    platform::ui::VbColor kolor = FKarta::KolorDobrejKarty;
    QStringList poDrugim{};
    QString prefiksPo = QStringLiteral("1234");
};

// GoogleTest finds this by its name and prints the case by it when a test fails.
void PrintTo(const Odczyt& o, std::ostream* os)
{
    *os << o.nazwa;
}

// This and the next text must stand above the table: objects at namespace scope are initialised in
// the order of their definitions within a file, and the table copies them.
const QString Odczytana = QStringLiteral("Karta została poprawnie odczytana.");
const QString InnySystem = Odczytana + QStringLiteral("\rKarta jest nie z tego systemu.");

// With the prefix 1234, the card 12340000567890 is stored as 0000567890; with a prefix length of 0
// all fourteen characters are stored. In the WUL case the prefix 77 goes before the last eight
// characters of 12345678901234, which gives 7778901234. The reader gets KomendaEsc1q whenever the
// two reads agree, even if the card is then refused, and KomendaEsc2q when they differ.
const Odczyt Odczyty[] = {
    {.nazwa = "PrefixMatches", .pierwsze = "12340000567890", .drugie = "12340000567890",
     .karta = QStringLiteral("0000567890"), .etykieta = Odczytana, .poDrugim = {KomendaEsc1q, Zamkniecie}},
    {.nazwa = "OtherSystem", .pierwsze = "99990000567890", .drugie = "99990000567890", .karta = QString(),
     .etykieta = InnySystem, .kolor = FKarta::KolorBledu, .poDrugim = {KomendaEsc1q, Zamkniecie}},
    {.nazwa = "NoPrefix", .pierwsze = "12340000567890", .drugie = "12340000567890", .dlugoscPrefiksu = 0,
     .prefiks = QString(), .karta = QStringLiteral("12340000567890"), .etykieta = Odczytana,
     .poDrugim = {KomendaEsc1q, Zamkniecie}, .prefiksPo = QString()},
    {.nazwa = "Wul", .pierwsze = "12345678901234", .drugie = "12345678901234", .dlugoscPrefiksu = 2,
     .prefiks = QStringLiteral("77"), .opcja = QStringLiteral("WUL"), .karta = QStringLiteral("7778901234"),
     .etykieta = QStringLiteral("Proszę zbliżyć kartę jeszcze raz."), .poDrugim = {KomendaEsc1q, Zamkniecie},
     .prefiksPo = QStringLiteral("77")},
    {.nazwa = "TwoReadsDiffer", .pierwsze = "12340000567890", .drugie = "12340000567891", .karta = QString(),
     .etykieta = QStringLiteral("Błąd w odczycie karty."), .kolor = FKarta::KolorBledu,
     .poDrugim = {KomendaEsc2q, Zamkniecie}},
    {.nazwa = "HeldByAnother", .pierwsze = "12340000111111", .drugie = "12340000111111", .karta = QString(),
     .etykieta = QStringLiteral("Ta karta jest już używana."), .kolor = FKarta::KolorBledu,
     .poDrugim = {KomendaEsc1q, Zamkniecie}},
    {.nazwa = "PrefixModeTakesTheCardsPrefix", .pierwsze = "55550000567890", .drugie = "55550000567890",
     .trybPrefiksu = true, .karta = QString(), .etykieta = InnySystem, .kolor = FKarta::KolorBledu,
     .poDrugim = {KomendaEsc1q, Zamkniecie}, .prefiksPo = QStringLiteral("5555")},
};

class OdczytTest : public CzytnikKartFixture, public ::testing::WithParamInterface<Odczyt> {};

// Queues one reply without a card and then the two reads, runs the whole reading in a single
// blocking call, and checks the database, the pop-up, the prefix and the exact order of the
// commands.
TEST_P(OdczytTest, StoresWhatTheCardAndTheSettingsCallFor)
{
    KAV_WYMAGA_SOCAT();
    const Odczyt& o = GetParam();
    opcje().DlugoscPrefiksuKarty = o.dlugoscPrefiksu;
    opcje().OpcjaWUL = o.opcja;
    stanInstalacji().PrefiksKarty = o.prefiks;
    odczytKarty().PobierzPrefiksZKarty = o.trybPrefiksu;
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.dodajOdpowiedz(CzytnikInterfejsuSymulowany::BrakKarty());
    czytnik.dodajOdpowiedz(Karta(o.pierwsze));
    czytnik.dodajOdpowiedz(Karta(o.drugie));
    FOsoby& f = otworz();
    // Taking the prefix from the card concerns no person, so no confirmation is expected in that
    // mode.
    if (!o.trybPrefiksu)
        dialogs->expectMessage(MsgResult::Yes, Pytanie + QStringLiteral("\rAdamska Ewa ?"));
    zegarCzytnikow();
    // The call below returns only after the grid has been given back, so the lock has to be seen
    // from inside the reading. The flag keeps its value once it was true, because the callback
    // runs many times.
    bool zablokowane = false;
    wTrakcie([&] { zablokowane = zablokowane || (!f.DataGridOsob->isEnabled() && okienko().isVisible()); });

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(zablokowane);
    EXPECT_EQ(karta(1), o.karta);
    // Person 2 holds this card from the start, and a reading for person 1 must not change it.
    EXPECT_EQ(karta(2), QStringLiteral("0000111111"));
    // The pop-up is hidden by now, but its form is still loaded and keeps the last label and
    // colour.
    EXPECT_EQ(okienko().LKarta->text(), o.etykieta);
    EXPECT_EQ(okienko().KolorTla(), o.kolor);
    EXPECT_EQ(stanInstalacji().PrefiksKarty, o.prefiksPo);
    // Each of the two reads sends the same three commands: one before polling, two once a card has
    // come. What follows the second read depends on its result and comes from the case.
    const QStringList przedDrugim{KomendaEscPytajnik1q, KomendaEsc99q, KomendaEscRowne99q, KomendaEscPytajnik1q,
                                  KomendaEsc99q, KomendaEscRowne99q};
    EXPECT_EQ(czytnik.komendy(), przedDrugim + o.poDrugim);
    EXPECT_EQ(czytnik.zleZnakiKontrolne(), 0);
    EXPECT_EQ(czytnik.potwierdzenia(), 3);  // EOT and two cards
    // The closing steps: the pop-up gone, the window and its grid given back.
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_EQ(opcje().PortCzytnika, ComInterfejsu);
    odczytKarty().PobierzPrefiksZKarty = false;
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Karty, OdczytTest, ::testing::ValuesIn(Odczyty),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(OdczytInterfejsemTest, AStoredCardIsJournaledAndPushedToThePersonsDevices)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.dodajOdpowiedz(Karta("12340000567890"));
    czytnik.dodajOdpowiedz(Karta("12340000567890"));
    // Person 2 current: the card goes to the row of its ID.
    FOsoby& f = otworz();
    // Moves off the first person, so that a card written to the wrong row would show.
    f.DatOsoby->moveToPosition(2);
    // Frees the card person 2 starts with, so that the reading stores a number where there was
    // none.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = NULL WHERE IdOsoby = 2"));
    dodaj(std::vector<WierszUrzadzenia>{{QStringLiteral("0012"), 2, QStringLiteral("Nowak Jan")}});
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Nowak Jan ?"));
    zegarCzytnikow();

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(karta(2), QStringLiteral("0000567890"));
    EXPECT_TRUE(karta(1).isEmpty());
    EXPECT_EQ(dziennik(), (std::vector<WierszDziennika>{{506, QStringLiteral("Zmiana numeru karty"), 2,
                                                         QStringLiteral("Nowak Jan")}}));
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, KodOsoby::Karta);
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    // Only the rows of person 2 may be marked as changed; those of other persons have to stay
    // unmarked.
    for (const WierszUrzadzenia& w : wierszeUrzadzen())
        EXPECT_EQ(w.FL1, w.IdOsoby == 2) << w;
    EXPECT_EQ(biezacaOsoba(), 2);
}

// The check for a card in use makes no exception for the person being edited. The card stays as it
// is and the journal stays empty.
TEST_F(OdczytInterfejsemTest, ThePersonsOwnCardIsAlreadyHeld)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.dodajOdpowiedz(Karta("12340000111111"));
    czytnik.dodajOdpowiedz(Karta("12340000111111"));
    FOsoby& f = otworz();
    f.DatOsoby->moveToPosition(2);
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();

    f.OdczytajKarteOsoby();

    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Ta karta jest już używana."));
    EXPECT_EQ(karta(2), QStringLiteral("0000111111"));
    EXPECT_TRUE(dziennik().empty());
}

TEST_F(OdczytInterfejsemTest, AnsweredNoNothingHappens)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::No, Pytanie);

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constFirst().icon, MsgIcon::Exclamation);
    // Not a single byte may reach the reader before the question is answered with Yes.
    EXPECT_TRUE(czytnik.odebrane().isEmpty());
    // Whether the form is loaded is asked first, so that okienko() isn't called for a pop-up that
    // was never needed.
    EXPECT_FALSE(platform::ui::isFormLoaded<FKarta>() && okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

// Here even the first command gets no answer. That counts as a missing reader: the port is reset
// to 0, and the closing command is still sent.
TEST_F(OdczytInterfejsemTest, ASilentReaderIsNoReaderAndThePortIsAskedAgain)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.ustawMilczenie(true);
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();

    f.OdczytajKarteOsoby();

    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika. (COM7)"));
    EXPECT_EQ(okienko().KolorTla(), FKarta::KolorBledu);
    EXPECT_EQ(opcje().PortCzytnika, 0);
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, Zamkniecie}));
    EXPECT_TRUE(f.isEnabled());
}

// Differs from the silent reader above in that commands are answered and only the polls stay
// empty. The port is therefore kept, and the reading gives up after the tenth poll.
TEST_F(OdczytInterfejsemTest, TenSilentPollsEndTheReading)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    czytnik.ustawStalaOdpowiedz(QByteArray());  // commands answered, polls not
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();

    f.OdczytajKarteOsoby();

    EXPECT_EQ(czytnik.odpytania(), 10);
    EXPECT_EQ(czytnik.potwierdzenia(), 0);
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Brak czytnika."));
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, Zamkniecie}));
    EXPECT_EQ(opcje().PortCzytnika, ComInterfejsu);
    EXPECT_TRUE(karta(1).isEmpty());
}

TEST_F(OdczytInterfejsemTest, RepliesWithoutACardFieldKeepPollingUncounted)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    // Bytes 0 and 1 end a reply; an early ETX and a reply of 13 characters
    // give no field; none of them counts as empty.
    czytnik.dodajOdpowiedz(QByteArray("ab\0", 3));
    czytnik.dodajOdpowiedz(QByteArray("\x01"));
    // One start byte, nine digits, two more and the ETX make 13, so the given length cuts off the
    // final sign. The literals are split because a hex escape would otherwise swallow the digits
    // after it.
    czytnik.dodajOdpowiedz(QByteArray("\x02" "000056789" "00\x03" "<", 13));
    czytnik.dodajOdpowiedz(QByteArray("\x03" "12340000567890" "00\x03" "<"));
    czytnik.dodajOdpowiedz(QByteArray("1234000056"));  // no marker: not acknowledged
    czytnik.dodajOdpowiedz(Karta("12340000567890"));
    czytnik.ustawStalaOdpowiedz(QByteArray());
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();
    wTrakcie([&] {
        // The six queued replies answer polls one to six, the last of them with a good card. The
        // seventh poll thus belongs to the second read, which would otherwise run on into empty
        // replies.
        if (czytnik.odpytania() >= 7)
            odczytKarty().PrzerwijOdczyt = true;  // ends the second read
    });

    f.OdczytajKarteOsoby();

    // Six replies less the one without a marker.
    EXPECT_EQ(czytnik.potwierdzenia(), 5);
    // The three commands of the first read and the opening one of the second prove that the good
    // card was accepted after all the bad replies.
    EXPECT_EQ(czytnik.komendy().mid(0, 4),
              (QStringList{KomendaEscPytajnik1q, KomendaEsc99q, KomendaEscRowne99q, KomendaEscPytajnik1q}));
    EXPECT_EQ(czytnik.komendy().constLast(), Zamkniecie);
    // One good read isn't enough: the second was stopped, so nothing is stored.
    EXPECT_TRUE(karta(1).isEmpty());
}

TEST_F(OdczytInterfejsemTest, TheStopRequestEndsTheReadingBetweenPolls)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    zegarCzytnikow();
    wTrakcie([&] {
        // The callback can run several times while the count stands at 2; the second condition
        // makes it press the button once.
        if (czytnik.odpytania() == 2 && !odczytKarty().PrzerwijOdczyt)
            okienko().Command1_Click();
    });

    f.OdczytajKarteOsoby();

    // No third poll may follow the request, and the closing command must still go out.
    EXPECT_EQ(czytnik.odpytania(), 2);
    EXPECT_EQ(czytnik.komendy(), (QStringList{KomendaEscPytajnik1q, Zamkniecie}));
    EXPECT_EQ(okienko().LKarta->text(), QStringLiteral("Proszę czekać."));
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
}

// Needs no simulated reader, as the port is mapped to a path that doesn't exist.
TEST_F(OdczytInterfejsemTest, APortThatCantBeOpenedTakesSixSecondsAndIsAskedAgain)
{
    platform::serial::setPortPath(9, QStringLiteral("/nonexistent/ttyKAV"));
    opcje().PortCzytnika = 9;
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Brak portu. COM 9"));
    zegarKrokowy(50);
    QString etykieta;
    // Taken while a message is open, since the pop-up is gone when the call returns. The last
    // message, the one about the port, leaves its text here.
    dialogs->whileOpen([&] { etykieta = okienko().LKarta->text(); });
    const QDateTime start = platform::time::now();

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Critical);
    EXPECT_EQ(etykieta, QStringLiteral("Otwieram port COM9."));
    // Both times come from platform::time::now() and not from the wall clock, so the six seconds
    // are those the program counts.
    EXPECT_GE(start.msecsTo(platform::time::now()), 6000);
    // With the number gone the next reading has to ask for a port, as after a reader that doesn't
    // answer.
    EXPECT_EQ(opcje().PortCzytnika, 0);
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_F(OdczytInterfejsemTest, ALineThatGoesAwayEndsTheReadingWithItsReason)
{
    KAV_WYMAGA_SOCAT();
    CzytnikInterfejsuSymulowany& czytnik = czytnikInterfejsu();
    FOsoby& f = otworz();
    dialogs->expectMessage(MsgResult::Yes, Pytanie);
    // The reason comes from the system and can vary, so no text is given here and the test only
    // checks later that there is one.
    dialogs->expectMessage(MsgResult::OK);
    zegarCzytnikow();
    wTrakcie([&] {
        // The line is cut after the first poll, when the port is open and the reading already
        // under way.
        if (czytnik.odpytania() >= 1)
            czytnik.odlacz();
    });

    f.OdczytajKarteOsoby();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Critical);
    EXPECT_FALSE(dialogs->calls().constLast().text.isEmpty());
    EXPECT_EQ(opcje().PortCzytnika, 0);
    EXPECT_FALSE(okienko().isVisible());
    EXPECT_TRUE(f.isEnabled());
}

}  // namespace
}  // namespace kavtest
