// Reading a configuration read back from a device into values: the header
// forms, the zone lines, the person lines by device number and version, and
// the pieces of a person record, each by a table of cases.

#include "core/ZnakiSterujace.h"
#include "link/KonfiguracjaUrzadzenia.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <optional>

namespace {

// Begins each person record in the buffer of person lines, so the expected buffers below are
// spelled with it.
const QString ESC = ZnakiSterujace::ZnakESC;

// Zone strings are 48 characters long, so the callers fill up what is left after the digits under
// test, for example two digits and Zera(46).
QString Zera(int ile)
{
    return QString(ile, u'0');
}

// --- Header ---

struct PrzypadekNaglowka {
    // Also becomes the suffix of the generated test name, so it has to be unique in the table and
    // hold letters, digits and underscores alone.
    const char* nazwa;
    QString wersja;
    QString linia;
    // An empty optional means that the line's form does not give this field. That differs from 0
    // or false, which stand for a field that was read.
    std::optional<int> klucze, schowki, stanowiska, rygiel, schowek;
    std::optional<bool> bramki, aktywacja;
};

// The fixture has no state of its own; it ties the case struct to the parameterized test, and each
// row runs as a separate test.
class NaglowekTest : public ::testing::TestWithParam<PrzypadekNaglowka> {};

TEST_P(NaglowekTest, ReadsTheFieldsOfItsForm)
{
    const PrzypadekNaglowka& p = GetParam();
    const NaglowekKonfiguracji n = CzytajNaglowekKonfiguracji(p.linia, p.wersja);
    // Optional is compared with optional, so a check fails both on a wrong number and on a field
    // filled in when the form should leave it empty.
    EXPECT_EQ(n.IloscKluczy, p.klucze);
    EXPECT_EQ(n.IloscSchowkow, p.schowki);
    EXPECT_EQ(n.LiczbaStanowisk, p.stanowiska);
    EXPECT_EQ(n.CzasRygla, p.rygiel);
    EXPECT_EQ(n.CzasSchowka, p.schowek);
    EXPECT_EQ(n.SaBramki, p.bramki);
    EXPECT_EQ(n.AktywacjaKart, p.aktywacja);
}

//                        number keys 2nd lockers view _ bolt locker flag activation
const QString Dlugi57 = "0012" "016" "002" "003" "019" " " "05" "20" "1" "1";

// In Dlugi57 the expected 5 lockers are the sum of two groups, 002 + 003. The sum is cut at 255 as
// well: 200 + 100 gives 255. With more than 192 keys the counts no longer follow the line: 250
// keys give 192, no lockers and 193 in place of 019. A number is read up to its first letter, so
// "2x" is 2 and "x02" is 0. At 22 characters the activation digit is missing, which reads as false
// from version 57 on, while older versions leave the field empty.
INSTANTIATE_TEST_SUITE_P(
    Formy, NaglowekTest,
    ::testing::Values(
        PrzypadekNaglowka{"long_form_from_57_with_card_activation", "57", Dlugi57, 16, 5, 19, 5, 20, true, true},
        PrzypadekNaglowka{"long_form_below_57_leaves_card_activation", "56", Dlugi57, 16, 5, 19, 5, 20, true, {}},
        PrzypadekNaglowka{"long_form_of_22_characters_reads_no_activation_digit", "60", Dlugi57.left(22), 16, 5,
                          19, 5, 20, true, false},
        PrzypadekNaglowka{"over_192_keys", "57", "0012" "250" "002" "003" "019" " " "05" "20" "0" "0", 192, 0, 193,
                          5, 20, false, false},
        PrzypadekNaglowka{"counts_above_255_are_cut", "57", "0012" "100" "200" "100" "300" " " "05" "20" "0" "0", 100,
                          255, 255, 5, 20, false, false},
        PrzypadekNaglowka{"blanks_and_letters_in_numbers", "43", "0012" " 1 " "x02" "   " "019" " " "5 " "2x" "x", 1,
                          0, 19, 5, 2, false, {}},
        PrzypadekNaglowka{"a_blank_code_is_below_60", "  ", Dlugi57, 16, 5, 19, 5, 20, true, {}},
        PrzypadekNaglowka{"code_61_reads_nothing", "61", Dlugi57, {}, {}, {}, {}, {}, {}, {}},
        PrzypadekNaglowka{"long_form_needs_22_characters", "57", Dlugi57.left(21), {}, {}, {}, {}, {}, {}, {}},
        PrzypadekNaglowka{"short_form_A_of_10_characters", "A0", "0012x07301", {}, {}, {}, 7, 30, true, {}},
        PrzypadekNaglowka{"A0_with_11_characters_reads_nothing", "A0", "0012x073010", {}, {}, {}, {}, {}, {}, {}},
        PrzypadekNaglowka{"short_form_a_of_any_length", "a1", "0012x07300" + Dlugi57, {}, 0, 5, 7, 30, false, {}},
        PrzypadekNaglowka{"empty_line", "57", "", {}, {}, {}, {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// The panel part is counted from the end of the line: 8 characters of monitor, 5 that are passed
// over, 2 of bolt time, 2 of locker time and 1 flag, 18 together. A line of 8 characters therefore
// fills the monitor alone and leaves zeros and false.
TEST(NaglowekPaneluTest, TakesTheLastEighteenCharactersOrTheWholeShorterLine)
{
    const struct {
        QString linia;
        QString monitor;
        int rygiel;
        int schowek;
        bool bramki;
    } przypadki[] = {
        {"0012" "016002003019 0520" "10110001" "xxxxx" "03" "15" "1", "10110001", 3, 15, true},
        {"10110001" "xxxxx" "07" "99" "0", "10110001", 7, 99, false},
        {"0012ABCD", "0012ABCD", 0, 0, false},
    };
    for (const auto& p : przypadki) {
        // The panel is filled in even where the header form is not: the second line has 18
        // characters, fewer than the 22 the long form of version 57 needs.
        const NaglowekKonfiguracji::Panel panel = CzytajNaglowekKonfiguracji(p.linia, u"57").panel;
        EXPECT_EQ(panel.Monitor, p.monitor) << p.linia.toStdString();
        EXPECT_EQ(panel.CzasRygla, p.rygiel) << p.linia.toStdString();
        EXPECT_EQ(panel.CzasSchowka, p.schowek) << p.linia.toStdString();
        EXPECT_EQ(panel.SaBramki, p.bramki) << p.linia.toStdString();
    }
}

// --- Zones ---

TEST(StrefaZLiniiTest, ThreeDigitGroupsBecomeTheZoneString)
{
    // Each character of the zone string is a hex digit for four positions, the lowest position in
    // the lowest bit. Positions 1 and 2 give 1 + 2 = 3 in the first character; position 192 is the
    // fourth of the last group and gives 8; position 5 opens the second group, hence "01".
    const struct {
        const char* nazwa;
        QString linia;
        QString strefa;
    } przypadki[] = {
        {"positions 1, 2 and 192", "0012001002192", "3" + Zera(46) + "8"},
        {"every position", [] {
             QString l = "0012";
             // Three digits for each of the 192 positions make a line of 580 characters. Each
             // group of four then adds up to 1 + 2 + 4 + 8, which is F.
             for (int p = 1; p <= 192; ++p)
                 l += QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0'));
             return l;
         }(),
         QString(48, u'F')},
        {"group 000 and a last group of one digit", "00120000", Zera(48)},
        {"out-of-range groups left out", "0012193999000005", "01" + Zera(46)},
        {"a short last group counts with its digits", "001200105", "11" + Zera(46)},
        {"blanks in a group are skipped", "0012 10", "002" + Zera(45)},
        {"the device number alone", "0012", Zera(48)},
        {"fewer than 7 characters", "001201", Zera(48)},
        {"letters give no position", "0012abc", Zera(48)},
    };
    // The line "001201" yields no position although its short group would read as 1: a short last
    // group counts only once the line has 7 characters, as in "001200105", where 05 sets position
    // 5.
    for (const auto& p : przypadki)
        EXPECT_EQ(StrefaZLiniiKonfiguracji(p.linia), p.strefa) << p.nazwa;
}

// --- The whole file ---

KontekstKonfiguracji Kontekst(const QString& numer, const QString& wersja, int idTypu = IdTypuKAV)
{
    // No card prefix and no hex writing of cards; the tests of whole files don't depend on either.
    return {numer, idTypu, wersja, QString(), false};
}

// Builds a file in the order the reader expects: the header, the zone lines, then the person
// lines. The caller picks the number of zone lines, and it must suit the version, or zone and
// person lines would be taken for each other.
QStringList Plik(const QString& numer, int liniiStref, const QStringList& osoby)
{
    // With a four-digit device number this line has exactly 22 characters, the shortest that the
    // long header form accepts. It gives 16 keys.
    QStringList linie{numer + QStringLiteral("016000000016 05201")};
    // Zone line k holds position k alone, so every zone gets a different string and a skipped or
    // swapped line shows up.
    for (int k = 1; k <= liniiStref; ++k)
        linie << numer + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
    return linie + osoby;
}

// The zone string of a zone holding position k alone.
QString StrefaPozycji(int k)
{
    // For k = 6 the index is 5 / 4 = 1 and the bit is 5 % 4 = 1, so the second character becomes
    // '2'. The formula is written out here apart from the code under test.
    QString s = Zera(48);
    s[(k - 1) / 4] = QLatin1Char("1248"[(k - 1) % 4]);
    return s;
}

// The letter code A0 goes with the old versions and gets eight zone lines.
TEST(CzytajKonfiguracjeTest, ReadsEightZoneLinesUpToVersion43AndSixteenAbove)
{
    // The run of sevens can't come from a zone line of Plik, so finding it in the buffer proves
    // that the line was taken as a person.
    const QString osoba = QStringLiteral("0150") + QString(20, u'7');
    const struct {
        QString wersja;
        int liniiStref;
        std::size_t strefy;
    } przypadki[] = {{"41", 8, 8}, {"43", 8, 8}, {"A0", 8, 8}, {"44", 16, 16}, {"57", 16, 16}};
    for (const auto& p : przypadki) {
        const KonfiguracjaUrzadzenia k =
            CzytajKonfiguracjeUrzadzenia(Plik("0150", p.liniiStref, {osoba}), Kontekst("0150", p.wersja));
        // Has to stop the test on a mismatch, because the loop below indexes the zones up to the
        // expected count.
        ASSERT_EQ(k.strefy.size(), p.strefy) << p.wersja.toStdString();
        for (std::size_t z = 0; z < p.strefy; ++z)
            EXPECT_EQ(k.strefy[z], StrefaPozycji(int(z) + 1)) << p.wersja.toStdString() << " zone " << z + 1;
        // The line after the last zone line is the first person line.
        EXPECT_TRUE(k.buforOsob.contains(QString(20, u'7'))) << p.wersja.toStdString();
    }
}

// Version 57 would take sixteen zone lines. The three present are kept, and the missing ones are
// neither filled in with empty zones nor treated as an error.
TEST(CzytajKonfiguracjeTest, AFileThatEndsEarlyGivesTheZonesItHas)
{
    const KonfiguracjaUrzadzenia k = CzytajKonfiguracjeUrzadzenia(Plik("0012", 3, {}), Kontekst("0012", "57"));
    // Stops before the optional is dereferenced on the next line.
    ASSERT_TRUE(k.naglowek);
    EXPECT_EQ(k.naglowek->IloscKluczy, 16);
    EXPECT_EQ(k.strefy.size(), 3u);
    EXPECT_TRUE(k.buforOsob.isEmpty());

    // Without a first line the header stays an empty optional, not a header with empty fields.
    const KonfiguracjaUrzadzenia pusty = CzytajKonfiguracjeUrzadzenia({}, Kontekst("0012", "57"));
    EXPECT_FALSE(pusty.naglowek);
    EXPECT_TRUE(pusty.strefy.empty());
}

TEST(CzytajKonfiguracjeTest, PersonLinesByDeviceNumberAndVersion)
{
    //                       card (14)       ID  PIN  rights
    const QString tekst = "00000012345678" "045" "4321" "1100000";
    // The device number is cut off each line. From 400 on the rest is joined unchanged. Below 400
    // the reader puts ESC in front, and for versions 43 and 57 also the ID from behind the 14 card
    // characters, widened to four digits: "045" becomes "0045". The limit of four characters
    // applies to what follows the number, and only below 400: "01501234" is dropped while "0412ab"
    // leaves "ab".
    const struct {
        const char* nazwa;
        QString numer;
        QString wersja;
        QStringList linie;
        QString bufor;
    } przypadki[] = {
        {"from 400 on a line carries its own ESC", "0412", "57", {"0412" + ESC + tekst, "0412" + ESC + "x"},
         ESC + tekst + ESC + "x"},
        {"from 400 on short lines stay", "0412", "57", {"0412ab"}, "ab"},
        {"below 400 version 43 gets the ID in front", "0399", "43", {"0399" + tekst}, ESC + "0045" + tekst},
        {"below 400 version 57 likewise", "0399", "57", {"0399" + tekst}, ESC + "0045" + tekst},
        {"version 41 as it is", "0150", "41", {"0150" + tekst}, ESC + tekst},
        {"version 35 as it is", "0150", "35", {"0150" + tekst}, ESC + tekst},
        {"four characters or fewer are no record", "0150", "57", {"01501234", "0150", ""}, ""},
    };
    for (const auto& p : przypadki) {
        // Must agree with the number of zone lines the reader takes for the version; otherwise the
        // first person lines would be read as zones, or leftover zone lines would land in the
        // buffer.
        const int stref = p.wersja.toInt() <= 43 ? 8 : 16;
        const KonfiguracjaUrzadzenia k =
            CzytajKonfiguracjeUrzadzenia(Plik(p.numer, stref, p.linie), Kontekst(p.numer, p.wersja));
        EXPECT_EQ(k.buforOsob, p.bufor) << p.nazwa;
    }
}

// Text before the first ESC belongs to no record and is dropped. Two ESCs in a row give an empty
// record that stays in the list, so the record reader has to cope with one.
TEST(RekordyBuforaTest, EachRecordRunsFromItsEscToTheNext)
{
    EXPECT_EQ(RekordyBuforaOsob(QString()), QStringList());
    EXPECT_EQ(RekordyBuforaOsob("przed" + ESC + "a" + ESC + ESC + "b"), QStringList({"a", "", "b"}));
}

// --- Person records ---

struct OczekiwanyRekord {
    // The ID is also part of the expected PIN: with a four-digit PIN, `pin` holds the ID in five
    // digits followed by the PIN, so 123 and 4321 give "001234321". PIN texts are padded with
    // blanks to the same nine characters.
    long id;
    QString karta;
    QString pin;
    int tryb;
    int idTrybu;
    bool zablokowany;
};

// An empty `wynik` means that the record is to be skipped.
struct PrzypadekRekordu {
    const char* nazwa;
    KontekstKonfiguracji kontekst;
    QString rekord;
    std::optional<OczekiwanyRekord> wynik;
};

class RekordOsobyTest : public ::testing::TestWithParam<PrzypadekRekordu> {};

// The name of a row says which rule it pins down; the context carries everything but the record
// text that decides the layout.
TEST_P(RekordOsobyTest, TheLayoutFollowsNumberTypeAndVersion)
{
    const PrzypadekRekordu& p = GetParam();
    const std::optional<RekordOsobyKonfiguracji> r = CzytajRekordOsobyKonfiguracji(p.rekord, p.kontekst);
    // Compares presence first: a record read where none is expected fails here, and so does the
    // reverse. After it both sides are either filled or empty.
    ASSERT_EQ(r.has_value(), p.wynik.has_value());
    // A skipped record has no fields to compare, and dereferencing the empty optionals below would
    // be undefined.
    if (!r)
        return;
    EXPECT_EQ(r->IdOsoby, p.wynik->id);
    EXPECT_EQ(r->Karta, p.wynik->karta);
    EXPECT_EQ(r->Pin, p.wynik->pin);
    EXPECT_EQ(r->Tryb, p.wynik->tryb);
    EXPECT_EQ(r->IdTrybu, p.wynik->idTrybu);
    EXPECT_EQ(r->Zablokowany, p.wynik->zablokowany);
}

// Fourteen characters is the full width of a card. The eight-character cards of older layouts are
// padded with blanks to the same width.
const QString Karta14 = "00000012345678";
// In order: mode, two time windows, two characters of weekdays, eight position codes of two hex
// digits, and the language digit.
const QString Prawa = "1" "2" "0" "00" "0102C80000000000" "2";

// Unlike Kontekst, this takes a card prefix. Hex writing of cards stays off; the test that needs
// it sets zapisKartHex afterwards.
KontekstKonfiguracji Z(const QString& numer, const QString& wersja, int idTypu = IdTypuKAV,
                       const QString& prefiks = {})
{
    return {numer, idTypu, wersja, prefiks, false};
}

// The leading ID has five digits for device 3100 and four for the others that carry one; device
// 0150 has none at version 41 and below. Where a three-digit ID stands before the PIN, it wins:
// 0099 in front and 045 behind give 45, and 000 behind skips the record despite 0045 in front.
// Below version 42 the card has eight characters, so "AB" + "12345678" is padded with four blanks
// to 14. The mode is the shortest tail a record may have: without it the record is skipped.
INSTANTIATE_TEST_SUITE_P(
    Uklady, RekordOsobyTest,
    ::testing::Values(
        PrzypadekRekordu{"kav_1200_v60_id4_card14_pin4", Z("1200", "60"), "0123" + Karta14 + "4321" + Prawa,
                         OczekiwanyRekord{123, Karta14, "001234321", 1, 1, false}},
        PrzypadekRekordu{"device_3100_id5", Z("3100", "60"), "12345" + Karta14 + "4321" + Prawa,
                         OczekiwanyRekord{12345, Karta14, "123454321", 1, 1, false}},
        PrzypadekRekordu{"device_3100_below_42_still_id5", Z("3100", "41"), "00077" "12345678" "045" "4321" + Prawa,
                         OczekiwanyRekord{45, "12345678      ", "000454321", 1, 1, false}},
        PrzypadekRekordu{"kav_150_v41_prefix_then_id3_pin4", Z("0150", "41", IdTypuKAV, "AB"),
                         "12345678" "045" "9876" + Prawa, OczekiwanyRekord{45, "AB12345678    ", "000459876", 1, 1, false}},
        PrzypadekRekordu{"kav_v42_read_like_43", Z("0150", "42"), "0045" + Karta14 + "045" "4321" + Prawa,
                         OczekiwanyRekord{45, Karta14, "000454321", 1, 1, false}},
        PrzypadekRekordu{"kav_v43_id_of_the_pin_piece_replaces_the_leading_one", Z("0150", "43"),
                         "0099" + Karta14 + "045" "4321" + Prawa, OczekiwanyRekord{45, Karta14, "000454321", 1, 1, false}},
        PrzypadekRekordu{"kav_v35_pin_text_of_seven", Z("0150", "35"), "12345678" "045" "1234567" "11",
                         OczekiwanyRekord{45, "12345678      ", "1234567  ", 1, 1, false}},
        PrzypadekRekordu{"trom_v43_pin4", Z("0150", "43", IdTypuTROM), "0045" + Karta14 + "4321" + Prawa,
                         OczekiwanyRekord{45, Karta14, "000454321", 1, 1, false}},
        PrzypadekRekordu{"bel_v43_pin_text_is_the_id", Z("0150", "43", IdTypuBEL), "0045" + Karta14 + "xxxxxxx" "4",
                         OczekiwanyRekord{45, Karta14, "00045    ", 4, 4, false}},
        PrzypadekRekordu{"bel_v35_pin_text_columns_4_to_10", Z("3100", "35", IdTypuBEL),
                         "00045" "12345678" "xxx1234567" "9", OczekiwanyRekord{45, "12345678      ", "1234567  ", 9, 1, true}},
        PrzypadekRekordu{"bel_v57_pin4", Z("0500", "57", IdTypuBEL), "0045" + Karta14 + "4321" "5",
                         OczekiwanyRekord{45, Karta14, "000454321", 5, 5, false}},
        PrzypadekRekordu{"a_letter_code_reads_as_version_0", Z("0150", "A0", IdTypuKAV, "P"),
                         "12345678" "045" "4321" "1", OczekiwanyRekord{45, "P12345678     ", "000454321", 1, 1, false}},
        PrzypadekRekordu{"id_above_64000_is_read", Z("3100", "60"), "65000" + Karta14 + "4321" "1",
                         OczekiwanyRekord{65000, Karta14, "650004321", 1, 1, false}},
        PrzypadekRekordu{"id_0_is_skipped_whatever_its_mode", Z("1200", "60"), "0000" + Karta14 + "4321" "1", {}},
        PrzypadekRekordu{"a_blank_id_is_skipped", Z("1200", "60"), "    " + Karta14 + "4321" "1", {}},
        PrzypadekRekordu{"a_pin_piece_id_of_0_is_skipped", Z("0150", "43"), "0045" + Karta14 + "000" "4321" "1", {}},
        PrzypadekRekordu{"ending_before_the_mode_is_skipped", Z("1200", "60"), "0123" + Karta14 + "4321", {}},
        PrzypadekRekordu{"a_record_ending_in_its_card", Z("1200", "60"), "0123" "12", {}},
        PrzypadekRekordu{"an_empty_record", Z("1200", "60"), "", {}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// Rights pieces of a KAV, TROM or BEL device of version 60 (record: ID 0045, a card, PIN).
RekordOsobyKonfiguracji Prawa60(int idTypu, const QString& prawa)
{
    // Device 1200 at version 60 has the same layout up to the PIN for all three types, so only the
    // rights piece differs between calls.
    const auto r = CzytajRekordOsobyKonfiguracji("0045" + Karta14 + "4321" + prawa, Z("1200", "60", idTypu));
    // ASSERT_TRUE can't be used here, since it returns without a value and this function has to
    // return a record.
    EXPECT_TRUE(r) << prawa.toStdString();
    // After a failure the caller still gets a default record, and the remaining rows of its table
    // run on.
    return r.value_or(RekordOsobyKonfiguracji{});
}

// The rows fit a blocking bit above the mode: 4 for KAV and TROM, 8 for BEL. KAV 5 is therefore
// mode 1 blocked, and BEL 9 likewise, while BEL 4 is an ordinary mode 4. KAV and TROM keep just
// the low three bits, so 8 reads as 0 and 9 as 1. Tryb keeps the blocking bit, IdTrybu drops it.
TEST(PrawaRekorduTest, ModeDigitPerDeviceType)
{
    const struct {
        int idTypu;
        QString cyfra;
        int tryb;
        int idTrybu;
        bool zablokowany;
    } przypadki[] = {
        {IdTypuKAV, "1", 1, 1, false}, {IdTypuKAV, "3", 3, 3, false}, {IdTypuKAV, "5", 5, 1, true},
        {IdTypuKAV, "4", 4, 0, true},  {IdTypuKAV, "8", 0, 0, false}, {IdTypuKAV, "0", 0, 0, false},
        {IdTypuKAV, " ", 0, 0, false}, {IdTypuTROM, "7", 7, 3, true}, {IdTypuTROM, "9", 1, 1, false},
        {IdTypuBEL, "4", 4, 4, false}, {IdTypuBEL, "9", 9, 1, true},  {IdTypuBEL, "7", 7, 7, false},
        {IdTypuBEL, "8", 8, 0, true},
    };
    for (const auto& p : przypadki) {
        const RekordOsobyKonfiguracji r = Prawa60(p.idTypu, p.cyfra);
        EXPECT_EQ(r.Tryb, p.tryb) << p.idTypu << " " << p.cyfra.toStdString();
        EXPECT_EQ(r.IdTrybu, p.idTrybu) << p.idTypu << " " << p.cyfra.toStdString();
        EXPECT_EQ(r.Zablokowany, p.zablokowany) << p.idTypu << " " << p.cyfra.toStdString();
    }
}

// The first character is the mode, the next two are the windows. A letter or a missing character
// reads as 0 without shifting the one after it: "1x5" still gives 5 for the second window.
TEST(PrawaRekorduTest, TimeWindows)
{
    const struct {
        QString prawa;
        int okno;
        int oknoB;
    } przypadki[] = {{"190", 9, 0}, {"109", 0, 9}, {"1x5", 0, 5}, {"12", 2, 0}, {"1", 0, 0}};
    for (const auto& p : przypadki) {
        const RekordOsobyKonfiguracji r = Prawa60(IdTypuKAV, p.prawa);
        EXPECT_EQ(r.IdBramki, p.okno) << p.prawa.toStdString();
        EXPECT_EQ(r.IdBramkiB, p.oknoB) << p.prawa.toStdString();
    }
}

TEST(PrawaRekorduTest, WeekdayByteMarksTheDaysNotAllowed)
{
    using Dni = std::array<bool, 7>;
    // Each character carries four bits as its code minus 48, so ':' is 10 and '?' is 15, and the
    // first character is the high half. A set bit forbids its day, with Monday in bit 0. For ":?"
    // the byte is 1010 1111: bits 0 to 3 and 5 are set, which leaves Friday and Sunday.
    const struct {
        QString znaki;
        Dni dni;  // Monday..Sunday allowed
    } przypadki[] = {
        {"00", {true, true, true, true, true, true, true}},
        {"03", {false, false, true, true, true, true, true}},
        {"7?", {false, false, false, false, false, false, false}},
        {":?", {false, false, false, false, true, false, true}},   // 0xAF
        {"40", {true, true, true, true, true, true, false}},      // bit 6: Sunday
        {"80", {true, true, true, true, true, true, true}},       // bit 7 is not used
        {"0x", {false, false, false, false, true, true, true}},   // outside 48..63: 15
        {"x0", {true, true, true, true, false, false, false}},
        {"", {false, false, false, false, false, false, false}},  // the record ends: no day
    };
    // "110" fills the mode and both windows, so the characters under test land on the weekday
    // place.
    for (const auto& p : przypadki)
        EXPECT_EQ(Prawa60(IdTypuKAV, "110" + p.znaki).Dni, p.dni) << p.znaki.toStdString();
}

TEST(PrawaRekorduTest, PositionPairsGiveThreeDigitCodes)
{
    using Kody = std::array<QString, 8>;
    // Three blanks mark a position without a code. BEL records have four codes, and their other
    // four entries stay empty strings, which is not the same as blank.
    const QString B = "   ";
    // Each pair is a hex number written with three decimal digits: C8 is 12 * 16 + 8 = 200, in
    // either letter case. 00 gives blanks. A lone last digit is read by its own value, so "C"
    // becomes "012".
    const struct {
        int idTypu;
        QString pary;
        Kody kody;
    } przypadki[] = {
        {IdTypuKAV, "0102C800FFc80G0A", {"001", "002", "200", B, "255", "200", B, "010"}},
        {IdTypuKAV, "01", {"001", B, B, B, B, B, B, B}},
        {IdTypuKAV, "010", {"001", B, B, B, B, B, B, B}},  // a lone last digit: 0
        {IdTypuKAV, "01C", {"001", "012", B, B, B, B, B, B}},
        {IdTypuBEL, "0102C800FFFFFFFF", {"001", "002", "200", B, "", "", "", ""}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(Prawa60(p.idTypu, "11000" + p.pary).ST, p.kody) << p.pary.toStdString();
}

TEST(PrawaRekorduTest, LanguageDigitOfAKavRecord)
{
    // Sixteen zeros fill the eight position codes, which puts the digit under test right behind
    // them, on the language place.
    const QString kody = QString(16, u'0');
    const struct {
        int idTypu;
        QString cyfra;
        std::optional<int> kod;
    } przypadki[] = {
        {IdTypuKAV, "2", 2}, {IdTypuKAV, "9", 9}, {IdTypuKAV, "0", 0},    {IdTypuKAV, "x", {}},
        {IdTypuKAV, "", {}}, {IdTypuTROM, "2", {}}, {IdTypuBEL, "2", {}},
    };
    // Digit 0 is a language code that was read; a letter, a missing digit or another device type
    // leaves the field empty.
    for (const auto& p : przypadki)
        EXPECT_EQ(Prawa60(p.idTypu, "11000" + kody + p.cyfra).KodJezyka, p.kod)
            << p.idTypu << " " << p.cyfra.toStdString();
}

// This layout has one window and no weekday characters or language digit, so the codes start right
// after the window. They are kept as text: "abc" and the short "01" stay as they are, and only
// "000" turns into blanks.
TEST(PrawaRekorduTest, Version35HasThreeDigitCodesAndEveryDay)
{
    const auto r = CzytajRekordOsobyKonfiguracji(
        QStringLiteral("12345678" "045" "1234567" "1" "3" "001" "000" "200" "192" "216" "abc" "000" "01"),
        Z("0150", "35"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->IdBramki, 3);
    EXPECT_EQ(r->IdBramkiB, 0);
    EXPECT_EQ(r->Dni, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    EXPECT_EQ(r->ST, (std::array<QString, 8>{"001", "   ", "200", "192", "216", "abc", "   ", "01"}));
    EXPECT_FALSE(r->KodJezyka);
}

TEST(PrawaRekorduTest, CardUnderZapisKartHex)
{
    // The codes 58 to 63, ':' to '?', become A to F, and the digits keep their form. '/' and '@'
    // are 47 and 64, the neighbours of the range on both sides.
    const struct {
        QString karta;
        QString zapisana;
    } przypadki[] = {
        {"12345678:;<=>?", "12345678ABCDEF"},
        {"0000000000Zz/@", "0000000000Zz/@"},  // characters outside 48..63 stay
    };
    for (const auto& p : przypadki) {
        KontekstKonfiguracji k = Z("1200", "60");
        k.zapisKartHex = true;
        const auto r = CzytajRekordOsobyKonfiguracji("0045" + p.karta + "4321" "1", k);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Karta, p.zapisana);
    }

    // Below version 42 the prefix goes in front first; a long prefix is cut to 14.
    KontekstKonfiguracji k = Z("0150", "41", IdTypuKAV, "12345678");
    k.zapisKartHex = true;
    // Prefix and card make 8 + 8 = 16 characters, so the last two of the card are lost. The
    // remaining "=>?:;<" is written as DEFABC.
    const auto r = CzytajRekordOsobyKonfiguracji(QStringLiteral("=>?:;<=>" "045" "4321" "1"), k);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Karta, "12345678DEFABC");
}

}  // namespace
