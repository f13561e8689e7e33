// The import's files as values: a card written as text, the position list,
// the format check, csv and txt lines and whole files, the device file's
// records, its device number and the lines the readers report.
#include "core/KartaImportu.h"
#include "core/PlikTekstowyImportu.h"
#include "core/PlikUrzadzeniaImportu.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"

#include <gtest/gtest.h>

namespace {

// The readers work with the program's global state (card prefix and its length), so it is reset on
// both sides of each test. Without the reset afterwards, a prefix set in one test would leak into
// card texts expected by the next.
class PlikiImportu : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // Text and length are two separate settings that have to agree, so tests change them together
    // through here. The length is narrowed to eight bits, which holds for prefixes of up to 255
    // characters.
    static void prefiks(const QString& p)
    {
        stanInstalacji().PrefiksKarty = p;
        opcje().DlugoscPrefiksuKarty = std::uint8_t(p.size());
    }

    static QString w(const char* tekst) { return QString::fromUtf8(tekst); }
    // Pads an expected value to the width of its staged field. leftJustified does not cut by
    // default, so a text longer than the field stays too long and the comparison fails; rows that
    // expect cutting must spell out the cut text.
    static QString wypelnij(const char* tekst, int dlugosc) { return w(tekst).leftJustified(dlugosc, u' '); }
};

TEST_F(PlikiImportu, DecodesACardWrittenAsText)
{
    // The last character gives a two-digit code, the one before it is dropped as the divider, and
    // the rest becomes the number, padded to five digits. So "12345/7" gives "07" + "12345", and
    // "12345/7 " gives "00" + "12345/", because the trailing blank takes the place of the code. A
    // minus sign stands before the five digits: "01" + "-00005".
    const struct {
        const char* tekst;
        const char* numer;  // nullptr: no card
    } przypadki[] = {
        {"12345/7", "0712345"},
        {"1234567", "0712345"},        // the divider may be any character
        {"555/1", "0100555"},
        {" 12/4", "0400012"},          // a number with blanks around it
        {"12.6/3", "0300013"},         // rounded
        {"-5/1", "01-00005"},
        {"1234567890123/4", "041234567890123"},  // every digit kept
        {"12a/4", "0412a"},            // not a number: as it stands
        {"7/x", "0000007"},            // a code that is no digit is 00
        {"57", "07"},                  // no number part before the divider
        {"12345/7 ", "0012345/"},      // fields are not trimmed
        {"", nullptr},
        {"0", nullptr},
        {"000/7", nullptr},            // value 0
        {"abc/7", nullptr},
        {"5", nullptr},                // a single character has no number part
    };
    for (const auto& p : przypadki) {
        const std::optional<QString> numer = NumerKartyZTekstu(w(p.tekst));
        if (p.numer)
            EXPECT_EQ(numer.value_or(QStringLiteral("<none>")), w(p.numer)) << p.tekst;
        else
            EXPECT_FALSE(numer.has_value()) << p.tekst << " -> " << numer->toStdString();
    }

    // Staged behind the prefix, padded and cut to 14.
    EXPECT_EQ(KartaImportuZNumeru(QStringLiteral("0712345")), QStringLiteral("0712345       "));
    prefiks(QStringLiteral("AB12"));
    EXPECT_EQ(KartaImportuZNumeru(QStringLiteral("0712345")), QStringLiteral("AB120712345   "));
    // 4 prefix characters and 15 card characters make 19, so the last five, "90123", are lost: the
    // prefix survives whole and the card's tail gives way.
    EXPECT_EQ(KartaImportuZNumeru(QStringLiteral("041234567890123")), QStringLiteral("AB120412345678"));
}

TEST_F(PlikiImportu, BuildsThePositionListInFieldOrder)
{
    // Values from 1 to 999 are written as three digits each, without separators; others are
    // dropped and leave no gap. In the third row 1000, -3 and "abc" vanish, "7x" counts as 7, and
    // 2.5 and 3.5 become 002 and 004. The second 004 shows that duplicates stay.
    const struct {
        QStringList pola;
        const char* lista;
    } przypadki[] = {
        {{"1", "0", "5", "", "", "", "", "200"}, "001005200"},
        {{"000", "", "", "", "", "", "", ""}, ""},
        {{"1000", "-3", "999", "2.5", "abc", "7x", "  4", "3.5"}, "999002007004004"},  // halves to even
        {{"99999999999", "1e2", "", "", "", "", "", ""}, "100"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ListaStanowiskImportu(p.pola), w(p.lista)) << p.pola.join(u'|').toStdString();
}

TEST_F(PlikiImportu, TheFormatCheckCountsSeparatorsAndSkipsBlankLines)
{
    using R = RodzajPlikuTekstowego;
    // Ten separators, the number a txt line needs: device, name, card and eight positions. The
    // shortened copy below has nine and is refused. A csv line needs two, and more are accepted.
    const QString txt = QStringLiteral("12;B;555/1;1;0;5;;;;;200");
    const struct {
        R rodzaj;
        QStringList linie;
        const char* zla;  // nullptr: passes
    } przypadki[] = {
        {R::Csv, {"A;1;x", "", "   ", "B;2;"}, nullptr},      // blank lines skipped, a trailing one too
        {R::Csv, {"A;1;x", "B;2", "C"}, "B;2"},              // the first bad line
        {R::Csv, {"\t"}, "\t"},                               // only blanks make a line blank
        {R::Txt, {txt, " "}, nullptr},
        {R::Txt, {txt, "12;B;555/1;1;0;5;;;;200"}, "12;B;555/1;1;0;5;;;;200"},
        {R::Txt, {"A;1;x"}, "A;1;x"},
        {R::Csv, {"\"A;B\";1;x", "\"A;B\";1"}, "\"A;B\";1"},  // a quoted separator counts for nothing
    };
    for (const auto& p : przypadki) {
        const std::optional<BladFormatuPliku> blad = SprawdzFormatPliku(p.linie, p.rodzaj, u';');
        if (!p.zla) {
            EXPECT_FALSE(blad.has_value()) << p.linie.join(u'|').toStdString();
        } else {
            // Has to be an ASSERT: the next checks dereference the optional, which must not happen
            // when it is empty.
            ASSERT_TRUE(blad.has_value()) << p.linie.join(u'|').toStdString();
            EXPECT_EQ(blad->rodzaj, BladFormatuPliku::ZaMaloSeparatorow);
            EXPECT_EQ(blad->linia, w(p.zla));
        }
    }

    // 64000 lines that count pass; one more is refused, blank ones aside.
    QStringList linie(64000, QStringLiteral("a;b;c"));
    // The list now has 64002 entries but still 64000 that count, so it passes. This pins the limit
    // to non-blank lines rather than to the length of the list.
    linie << QString() << QStringLiteral("  ");
    EXPECT_FALSE(SprawdzFormatPliku(linie, R::Csv, u';').has_value());
    linie << QStringLiteral("a;b;c");
    const std::optional<BladFormatuPliku> blad = SprawdzFormatPliku(linie, R::Csv, u';');
    ASSERT_TRUE(blad.has_value());
    EXPECT_EQ(blad->rodzaj, BladFormatuPliku::ZaDuzoLinii);
}

TEST_F(PlikiImportu, ReadsCsvLines)
{
    // Name and function are cut to 40 and 20 characters, counted as characters and not as UTF-8
    // bytes, and a leading blank in the name stays. A line without a usable card gets "09" and its
    // entry number in five digits: entry 5 gives "0900005". Quotes are removed, doubled ones
    // become one, and a separator inside them does not split the field.
    const struct {
        const char* linia;
        long wpis;
        const char* nazwisko;
        const char* karta;
        const char* funkcja;
    } przypadki[] = {
        {"A;12345/7;Kierownik", 1, "A", "0712345", "Kierownik"},
        {"A;1234567;X", 2, "A", "0712345", "X"},
        {"A;;X", 5, "A", "0900005", "X"},                        // a made-up card from the entry
        {"A;5;X", 6, "A", "0900006", "X"},                       // one character: no card
        {"B;1/2;1234567890123456789012345", 3, "B", "0200001", "12345678901234567890"},
        {"C;1/2;f1;f2;f3", 4, "C", "0200001", "f1;f2;f3"},       // further fields kept
        {" Długie Nazwisko Imię Drugie Imię Trzecie Imię;1/2;", 7, " Długie Nazwisko Imię Drugie Imię Trzeci", "0200001", ""},
        {"\"Kowalski; \"\"Jan\"\"\";12345/7;\"Kierownik; IT\"", 8, "Kowalski; \"Jan\"", "0712345", "Kierownik; IT"},
    };
    for (const auto& p : przypadki) {
        const OsobaZPlikuTekstowego o = CzytajLinieCsv(w(p.linia), u';', p.wpis, QStringLiteral("4321"));
        EXPECT_EQ(o.wpis, p.wpis);
        EXPECT_EQ(o.dane.Nazwisko.tekst(), wypelnij(p.nazwisko, 40)) << p.linia;
        EXPECT_EQ(o.dane.Karta.tekst(), wypelnij(p.karta, 14)) << p.linia;
        EXPECT_EQ(o.dane.Funkcja.tekst(), wypelnij(p.funkcja, 20)) << p.linia;
        EXPECT_EQ(o.dane.Dzial.tekst(), QString(20, u' ')) << p.linia;
        EXPECT_EQ(o.dane.Pin.tekst(), QStringLiteral("4321     ")) << p.linia;
        EXPECT_FALSE(o.dane.Urzadzenie.wypelnione() || o.dane.Stanowiska.wypelnione()) << p.linia;
    }
}

TEST_F(PlikiImportu, ReadsTxtLines)
{
    // Unlike csv, the name is trimmed here and a missing card is reported instead of made up. The
    // device is rounded and padded to four digits, so 12.7 gives "0013", while 99999 keeps its
    // five. Of the last field three characters count: "0012345" is read as "001", where the whole
    // value 12345 would be out of range and dropped. Quotes go before that cut, or "200" in quotes
    // would lose its last digit.
    const struct {
        const char* linia;
        const char* urzadzenie;
        const char* nazwisko;
        const char* karta;  // nullptr: no card
        const char* stanowiska;
    } przypadki[] = {
        {"12;B;555/1;1;0;5;;;;;200", "0012", "B", "0100555", "001005200"},
        {"12.7;  Nowak Jan ;12345/7;;;;;;;;0012345", "0013", "Nowak Jan", "0712345", "001"},  // three characters after the tenth
        {"x;B;555/1;1;1;1;1;1;1;1;1", "0000", "B", "0100555", "001001001001001001001001"},
        {"99999;B;555/1;;;;;;;;", "99999", "B", "0100555", ""},
        {"-5;B;555/1;;;;;;;;", "-0005", "B", "0100555", ""},
        {"12;B;;1;;;;;;;", "0012", "B", nullptr, "001"},
        {"12;B;7;1;;;;;;;", "0012", "B", nullptr, "001"},        // one character: no card
        {"12;\" Nowak; \"\"Jan\"\" \";555/1;\"1\";;;;;;;\"200\"", "0012", "Nowak; \"Jan\"", "0100555", "001200"},
    };
    for (const auto& p : przypadki) {
        const OsobaZPlikuTekstowego o = CzytajLinieTxt(w(p.linia), u';', 3);
        EXPECT_EQ(o.urzadzenie, w(p.urzadzenie)) << p.linia;
        EXPECT_EQ(o.dane.Nazwisko.tekst(), wypelnij(p.nazwisko, 40)) << p.linia;
        EXPECT_EQ(o.bezKarty, p.karta == nullptr) << p.linia;
        if (p.karta) {
            EXPECT_EQ(o.dane.Karta.tekst(), wypelnij(p.karta, 14)) << p.linia;
        }
        EXPECT_EQ(o.dane.Stanowiska.tekst(), wypelnij(p.stanowiska, 32)) << p.linia;
        EXPECT_FALSE(o.dane.Pin.wypelnione() || o.dane.Funkcja.wypelnione()) << p.linia;
    }
}

TEST_F(PlikiImportu, NumbersTheEntriesOfAWholeFile)
{
    // csv: every line that is not blank is an entry.
    const QStringList csv = {"A;1/1;", "", "B;;", "  ", "C;;", "D;;", "E;;"};
    // "E;;" is the seventh line but the fifth entry, so its made-up card must be "0900005".
    // Numbering by line would give different cards as soon as a file had blank lines.
    const std::vector<OsobaZPlikuTekstowego> osoby = CzytajLiniePliku(csv, RodzajPlikuTekstowego::Csv, u';', "0000");
    ASSERT_EQ(osoby.size(), 5u);
    for (size_t i = 0; i < osoby.size(); ++i)
        EXPECT_EQ(osoby[i].wpis, long(i + 1));
    EXPECT_EQ(osoby[4].dane.Karta.tekst(), QStringLiteral("0900005       "));

    // txt: a line without a card leaves its entry to the next one.
    const QStringList txt = {"12;A;1/1;;;;;;;;", "12;B;;;;;;;;;", "12;C;2/2;;;;;;;;", "", "12;D;3/3;;;;;;;;"};
    // B has no card but is still returned, with entry 2, and C then gets 2 as well. Entry numbers
    // are therefore not unique in the result; bezKarty has to be looked at before one is used.
    const std::vector<OsobaZPlikuTekstowego> t = CzytajLiniePliku(txt, RodzajPlikuTekstowego::Txt, u';', "0000");
    ASSERT_EQ(t.size(), 4u);
    const long wpisy[] = {1, 2, 2, 3};
    const bool bezKarty[] = {false, true, false, false};
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].wpis, wpisy[i]) << i;
        EXPECT_EQ(t[i].bezKarty, bezKarty[i]) << i;
    }
}

TEST_F(PlikiImportu, ReadsADeviceRecordAndStagesItsCardAndPin)
{
    // The record is built by fixed offsets. Each replacement must be exactly as long as the bytes
    // it replaces, since QByteArray would otherwise grow or shrink and shift the later fields;
    // hence the padding to 40 and 32.
    QByteArray bajty(DlugoscRekorduOsb, '\0');
    bajty.replace(0, 2, "zz");
    bajty.replace(2, 40, QByteArray("Nowak Jan").leftJustified(40, ' '));
    bajty[42] = char(3);
    bajty.replace(43, 32, QByteArray("001 005 200 000").leftJustified(32, ' '));
    bajty[75] = char(2);
    bajty[76] = 'q';
    bajty.replace(77, 8, "12345678");
    // The PIN area is seven bytes wide, but four characters are taken from it, so "xyz" must not
    // appear in the result.
    bajty.replace(85, 7, "4321xyz");
    const RekordOsb r = CzytajRekordOsb(bajty);
    EXPECT_EQ(r.Nazwisko, QStringLiteral("Nowak Jan").leftJustified(40));
    EXPECT_EQ(r.Bramka, 3);
    EXPECT_EQ(r.Stanowiska, QStringLiteral("001 005 200 000").leftJustified(32));
    EXPECT_EQ(r.Tryb, 2);
    EXPECT_EQ(r.Karta, QStringLiteral("12345678"));
    EXPECT_EQ(r.Pin, QStringLiteral("4321"));

    // When prefix and card exceed 14 characters, the card loses its front here, not its tail as
    // with cards from text: 8 + 8 is two too many, so "12345678" is staged as "345678".
    const struct {
        const char* prefiks;
        const char* karta;
    } prefiksy[] = {
        {"", "12345678      "}, {"AB12", "AB1212345678  "}, {"ABCDEF", "ABCDEF12345678"}, {"ABCDEFGH", "ABCDEFGH345678"},
    };
    for (const auto& p : prefiksy) {
        prefiks(w(p.prefiks));
        const WpisOsobyTab wpis = WpisZRekorduOsb(7, r);
        EXPECT_EQ(wpis.Karta.tekst(), w(p.karta)) << p.prefiks;
        // The entry number in five digits followed by the four-digit PIN: 7 and "4321" give
        // "000074321".
        EXPECT_EQ(wpis.Pin.tekst(), QStringLiteral("000074321"));
        EXPECT_FALSE(wpis.Nazwisko.wypelnione() || wpis.Funkcja.wypelnione() || wpis.Dzial.wypelnione());
    }

    // Past the end of a short file: zero bytes, an empty slot.
    for (const QByteArray& krotki : {QByteArray(), bajty.left(60)}) {
        // The 60-byte piece still holds the full name but ends before the card at offset 77. A
        // name alone must not make the slot a person, and the missing card reads as eight blanks,
        // not zero characters.
        const RekordOsb pusty = CzytajRekordOsb(krotki);
        EXPECT_FALSE(pusty.jestOsoba());
        EXPECT_EQ(pusty.Karta, QStringLiteral("        "));
    }
}

TEST_F(PlikiImportu, TakesTheDeviceFromTheEndOfTheFileName)
{
    // The four characters before the extension must be plain ASCII digits with a value from 0001
    // to 9998. "-012" and " 012" would pass a lenient number conversion, and full-width digits a
    // Unicode digit test, so those rows hold the check to single characters. Names with fewer than
    // four characters are refused, not padded.
    const struct {
        const char* sciezka;
        const char* numer;  // nullptr: refused
    } przypadki[] = {
        {"/dane/X0012.osb", "0012"}, {"/dane/9998.osb", "9998"}, {"/dane/KAV0001.osb", "0001"},
        {"/dane/X9999.osb", nullptr}, {"/dane/X0000.osb", nullptr}, {"/dane/ab12.osb", nullptr},
        {"/dane/X 012.osb", nullptr}, {"/dane/12.osb", nullptr}, {"1.osb", nullptr},
        {"/dane/X-012.osb", nullptr}, {"/dane/X００12.osb", nullptr},
    };
    for (const auto& p : przypadki) {
        const std::optional<QString> numer = NumerUrzadzeniaZPlikuOsb(w(p.sciezka));
        if (p.numer)
            EXPECT_EQ(numer.value_or(QStringLiteral("<none>")), w(p.numer)) << p.sciezka;
        else
            EXPECT_FALSE(numer.has_value()) << p.sciezka;
    }
}

}  // namespace
