// The rights of imported persons: the three writers, their strides, the
// live row that stops them, the rule of devices below 400, the device
// numbers and the access modes' texts.
#include "import/ImportFixture.h"

#include "core/UprawnieniaImportu.h"
#include "core/WierszeImportu.h"

namespace kavtest {
namespace {

using platform::ui::MsgResult;

// Calls the import's writers of rights and reads back through prawa() what they stored.
// DopiszDoDepozytorow takes a source row and DodajDoUrzadzenia a text file's line, while the walk
// over an opened source goes through the window. Where a test needs an earlier right it plants one
// by plain SQL before it calls a writer, and the checks by index count on the planted rows coming
// first.
class UprawnieniaImportuTest : public ImportFixture {
protected:
    // Plants a right past the writers, with the number in its stored four-digit form. FL2 false
    // makes the row live, true makes it a removed one. Mode 9 differs from the modes the tests
    // pass, so a writer that overwrote the row would show.
    void dodajPrawo(const QString& numer, long id, bool fl2)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2, IdTrybu) VALUES (?, ?, "
                           "'Było', ?, 9)"),
            {numer, qlonglong(id), fl2});
    }
};

TEST_F(UprawnieniaImportuTest, ARightFromASourceRowTakesItsModeWindowAndTestedPositions)
{
    // The number comes without its zeros and has to be stored as 0012. The codes stand four
    // characters apart: three digits and a blank.
    const WynikUprawnienia w = DopiszDoDepozytorow(
        {QStringLiteral("12"), QStringLiteral("Nowak Jan"), QStringLiteral("001 002 000 192"), 7, 3, 2});
    EXPECT_EQ(w.rodzaj, WynikUprawnienia::Dodano);
    const std::vector<Prawo> p = prawa();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].IdTerm, QStringLiteral("0012"));
    EXPECT_EQ(p[0].IdOsoby, 7);
    EXPECT_EQ(p[0].Typ, 1);
    EXPECT_EQ(p[0].IdTrybu, 3);
    EXPECT_EQ(p[0].TrybDostepu, QStringLiteral("KARTA + PIN"));
    EXPECT_EQ(p[0].IdBramki, 2);
    EXPECT_EQ(p[0].DataUtworzenia, QStringLiteral("24-03-05 09:07"));
    EXPECT_EQ(p[0].Nazwa, QString());
    EXPECT_EQ(p[0].Nazwisko, QStringLiteral("Nowak Jan"));
    EXPECT_TRUE(p[0].FL1 && !p[0].Wyslany && p[0].Aktywny);
    // The code 000 is no position and becomes a single blank, and so do the four positions the
    // text does not reach; 192 keeps its fourth place instead of moving up.
    const std::array<QString, 8> st{"001", "002", " ", "192", " ", " ", " ", " "};
    EXPECT_EQ(p[0].ST, st);
}

TEST_F(UprawnieniaImportuTest, ALiveRowStopsARightARemovedOneDoesNot)
{
    dodajPrawo(QStringLiteral("0012"), 7, false);
    dodajPrawo(QStringLiteral("0400"), 7, true);
    // The source says 12 and the planted row 0012, so the number has to be padded before the
    // search for a live row, or the person would get a second right.
    EXPECT_EQ(DopiszDoDepozytorow({QStringLiteral("12"), QStringLiteral("A"), QString(), 7, 2, 0}).rodzaj,
              WynikUprawnienia::JuzJest);
    EXPECT_EQ(DopiszDoDepozytorow({QStringLiteral("0400"), QStringLiteral("A"), QString(), 7, 2, 0}).rodzaj,
              WynikUprawnienia::Dodano);
    // The same call again: the right added a moment ago is now the live row that stops it.
    EXPECT_EQ(DopiszDoDepozytorow({QStringLiteral("0400"), QStringLiteral("A"), QString(), 7, 2, 0}).rodzaj,
              WynikUprawnienia::JuzJest);
    // Two planted rows and one added: the removed row of 0400 stays beside the new one.
    EXPECT_EQ(prawa().size(), 3u);
    EXPECT_EQ(prawa()[0].IdTrybu, 9);  // the live row keeps its values
}

TEST_F(UprawnieniaImportuTest, DeviceNumbersMustNameADevice)
{
    // 0013 is a proper number with no device behind it, which is reported apart from numbers that
    // can name none. 9999 is refused as a number because the mailbox rows carry it, and -12 must
    // not pass as 12. The field is a QVariant so that a Null from the source can be tried too.
    const struct {
        QVariant numer;
        WynikUprawnienia::Rodzaj rodzaj;
    } przypadki[] = {
        {QStringLiteral("0013"), WynikUprawnienia::BrakUrzadzenia},
        {QStringLiteral("9999"), WynikUprawnienia::ZlyNumer},
        {QStringLiteral("0"), WynikUprawnienia::ZlyNumer},
        {QStringLiteral("abc"), WynikUprawnienia::ZlyNumer},
        {QVariant(), WynikUprawnienia::ZlyNumer},
        {QStringLiteral("-12"), WynikUprawnienia::ZlyNumer},
    };
    for (const auto& p : przypadki) {
        const WynikUprawnienia w = DopiszDoDepozytorow({p.numer, QStringLiteral("A"), QString(), 7, 2, 0});
        EXPECT_EQ(w.rodzaj, p.rodzaj) << p.numer.toString().toStdString();
        // Each refusal has to bring a reason as text, not just its kind.
        EXPECT_FALSE(w.powod.isEmpty()) << p.numer.toString().toStdString();
    }
    EXPECT_TRUE(prawa().empty());
}

TEST_F(UprawnieniaImportuTest, AccessModesOutsideTheTextsKeepTheirNumber)
{
    EXPECT_EQ(TekstTrybuImportu(0), QStringLiteral("-------------"));
    EXPECT_EQ(TekstTrybuImportu(2), QStringLiteral("KARTA"));
    EXPECT_EQ(TekstTrybuImportu(4), QStringLiteral("GSM"));
    // 7 and -1 have no text, so the number itself is shown rather than an empty field or another
    // mode's name.
    EXPECT_EQ(TekstTrybuImportu(7), QStringLiteral("7"));
    EXPECT_EQ(TekstTrybuImportu(-1), QStringLiteral("-1"));
}

TEST_F(UprawnieniaImportuTest, PositionCodesAtBothStrides)
{
    const QString tekst = QStringLiteral("001 002 000 192");
    // Without the test of positions the codes come back as they stand: 000 stays, and places past
    // the end of the text are empty, not blank.
    EXPECT_EQ(KodyStanowiskImportu(tekst, 4, false),
              (std::array<QString, 8>{"001", "002", "000", "192", "", "", "", ""}));
    // A last code cut short keeps the characters it has.
    EXPECT_EQ(KodyStanowiskImportu(QStringLiteral("001 00"), 4, false),
              (std::array<QString, 8>{"001", "00", "", "", "", "", "", ""}));
    // At stride 3 there is no separator: 6 characters and 18 blanks make 24, which is eight codes,
    // the last six of them three blanks each.
    EXPECT_EQ(KodyStanowiskImportu(QStringLiteral("001002") + QString(18, u' '), 3, false),
              (std::array<QString, 8>{"001", "002", "   ", "   ", "   ", "   ", "   ", "   "}));
    // With the test on, -01 and abc turn into a single blank, while 2xx, which starts with a
    // digit, is kept whole.
    EXPECT_EQ(KodyStanowiskImportu(QStringLiteral("-01 abc 2xx"), 4, true),
              (std::array<QString, 8>{" ", " ", "2xx", " ", " ", " ", " ", " "}));
}

TEST_F(UprawnieniaImportuTest, ATextFilesRightIsACardRightAndKeepsTheRuleOf400)
{
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Typ, Idtypu) VALUES ('0399', 'Brama', 'TROM', 2)"));
    dodajPrawo(QStringLiteral("0399"), 1000, false);
    // Both sides of each limit: below device 400 the id 1000 is refused and 999 accepted, while
    // 0400 takes even 5000. An empty number counts as below 400, and id 0 means there is no person
    // to give a right to.
    const struct {
        const char* numer;
        long id;
        WynikUprawnienia::Rodzaj rodzaj;
    } przypadki[] = {
        {"0399", 1000, WynikUprawnienia::Odmowa},  // refused before the live row is looked at
        {"", 1500, WynikUprawnienia::Odmowa},
        {"0399", 999, WynikUprawnienia::Dodano},
        {"0400", 5000, WynikUprawnienia::Dodano},
        {"0400", 0, WynikUprawnienia::BezOsoby},
    };
    for (const auto& p : przypadki) {
        const WynikUprawnienia w = DodajDoUrzadzenia(QString::fromLatin1(p.numer), p.id, QStringLiteral("Osoba"),
                                                     QStringLiteral("001002") + QString(18, u' '));
        EXPECT_EQ(w.rodzaj, p.rodzaj) << p.numer << " " << p.id;
    }
    const std::vector<Prawo> p = prawa();
    // The planted row, then the rights of 999 on 0399 and of 5000 on 0400; the three other cases
    // store nothing.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1].IdTerm, QStringLiteral("0399"));
    // The call names no mode; a right from a text file gets mode 2, the card.
    EXPECT_EQ(p[1].IdTrybu, 2);
    EXPECT_EQ(p[1].TrybDostepu, QStringLiteral("KARTA"));
    EXPECT_EQ(p[1].IdBramki, 0);
    EXPECT_EQ(p[1].DataUtworzenia, QStringLiteral(" "));
    EXPECT_EQ(p[1].Nazwa, QString(20, u' '));
    EXPECT_EQ(p[1].ST[1], QStringLiteral("002"));
    // Positions from a text file are stored untested, so an unused one is three blanks and not the
    // single blank of a source row.
    EXPECT_EQ(p[1].ST[7], QStringLiteral("   "));

    // The window shows the refusal as text 339.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("ID > 1000"));
    // Device 12 lies below 400 and 1200 above the limit, so the window's method must store
    // nothing. The expected message has to be set up before the call that shows it.
    okno().DodajDoUrzadzenia(QStringLiteral("0012"), 1200, QStringLiteral("Osoba"), QString());
    EXPECT_EQ(prawa().size(), 3u);
}

TEST_F(UprawnieniaImportuTest, TheWalkOverA2004SourceStoresItsPositionsAsGiven)
{
    // Four rows, one right: the second has mode 0 and gives no access, the third names a device
    // that does not exist, and the fourth repeats the first with its number padded to 0012.
    otworz(zrodlo2004({
               {5, QStringLiteral("12"), QStringLiteral("Nowak"), 2, QStringLiteral("001 002 000 192"), QVariant(),
                QVariant(), 4},
               {6, QStringLiteral("12"), QStringLiteral("Bez dostępu"), 0, QVariant(), QVariant(), QVariant(), 0},
               {7, QStringLiteral("13"), QStringLiteral("Nieznane"), 1, QVariant(), QVariant(), QVariant(), 0},
               {5, QStringLiteral("0012"), QStringLiteral("Nowak"), 1, QVariant(), QVariant(), QVariant(), 0},
           }),
           QStringLiteral("2004"));
    okno().DopiszDoUrzadzen();
    const std::vector<Prawo> p = prawa();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].IdOsoby, 5);
    EXPECT_EQ(p[0].IdBramki, 4);
    // Here 000 stays and missing positions are empty, unlike the blanks DopiszDoDepozytorow stores
    // for the same text.
    EXPECT_EQ(p[0].ST, (std::array<QString, 8>{"001", "002", "000", "192", "", "", "", ""}));
    // The unknown device does not stop the walk; it is named in the window's lines.
    EXPECT_TRUE(linie().join(u'\n').contains(QStringLiteral("Urządzenie 13")));
}

}  // namespace
}  // namespace kavtest
