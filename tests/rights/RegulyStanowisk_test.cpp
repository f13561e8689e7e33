// The rules of position slots: the leading number, the code set, what a
// typed slot becomes in each window, packing, the journal's text, and the
// pending condition of a row.
#include "reguly/KodStanowiska.h"
#include "reguly/LiczbaZPoczatku.h"
#include "reguly/StanWiersza.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Blanks are skipped between digits too: "1 2 3x4" gives 123 and stops at the x. A sign, a point
// or a letter in front ends the reading at once and gives 0, so 0 stands both for a zero and for
// no number.
TEST(LiczbaZPoczatku, TakesTheLeadingDigitsSkippingBlanks)
{
    const struct {
        const char16_t* tekst;
        int liczba;
    } przypadki[] = {
        {u"12ab", 12},      {u" 7", 7},       {u"  5", 5},     {u"1 2 3x4", 123}, {u"0012", 12},
        {u"abc", 0},        {u"", 0},         {u"   ", 0},     {u"-5", 0},        {u"+5", 0},
        {u"2.9", 2},        {u"2,9", 2},      {u".5", 0},      {u"x12", 0},       {u"007", 7},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(LiczbaZPoczatku(p.tekst), p.liczba) << QString::fromUtf16(p.tekst).toStdString();
    // A number too large for int stops at the maximum instead of wrapping round to a small or
    // negative value that could pass for a code.
    EXPECT_EQ(LiczbaZPoczatku(u"99999999999999999999"), std::numeric_limits<int>::max());
}

// The pairs sit on both sides of each boundary: 192 is still a position and 193 unknown, 216 is
// still a zone and 217 unknown. A zone's number is its code less 200, and the other classes report
// zone 0.
TEST(KodStanowiska, EachCodeClassAndItsBoundaries)
{
    const struct {
        const char* kod;
        RodzajKodu rodzaj;
        int strefa;
    } przypadki[] = {
        {"", RodzajKodu::Pusty, 0},          {" ", RodzajKodu::Pusty, 0},
        {"   ", RodzajKodu::Pusty, 0},       {"000", RodzajKodu::Pusty, 0},
        {"abc", RodzajKodu::Pusty, 0},       {"-05", RodzajKodu::Pusty, 0},
        {"001", RodzajKodu::Pozycja, 0},     {"5", RodzajKodu::Pozycja, 0},
        {"  5", RodzajKodu::Pozycja, 0},     {"192", RodzajKodu::Pozycja, 0},
        {"193", RodzajKodu::Nieznany, 0},    {"199", RodzajKodu::Nieznany, 0},
        {"200", RodzajKodu::Wszystko, 0},    {"201", RodzajKodu::TylkoDeponowanie, 0},
        {"202", RodzajKodu::Strefa, 2},      {"203", RodzajKodu::Strefa, 3},
        {"216", RodzajKodu::Strefa, 16},     {"217", RodzajKodu::Nieznany, 0},
        {"999", RodzajKodu::Nieznany, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.kod);
        EXPECT_EQ(RodzajKoduStanowiska(QString::fromLatin1(p.kod)), p.rodzaj);
        EXPECT_EQ(StrefaKodu(QString::fromLatin1(p.kod)), p.strefa);
    }
    // Zone 1 has no code.
    EXPECT_EQ(KodStrefy(1), QString());
    // The way back from zone to code works for 2 to 16; outside that range the result is an empty
    // string, not a code that would be read as something else.
    EXPECT_EQ(KodStrefy(2), QStringLiteral("202"));
    EXPECT_EQ(KodStrefy(16), QStringLiteral("216"));
    EXPECT_EQ(KodStrefy(17), QString());
}

// Pads to three digits but doesn't cut: 1234 keeps its four.
TEST(KodStanowiska, TheThreeDigitForm)
{
    EXPECT_EQ(KodTrzyCyfry(0), QStringLiteral("000"));
    EXPECT_EQ(KodTrzyCyfry(5), QStringLiteral("005"));
    EXPECT_EQ(KodTrzyCyfry(12), QStringLiteral("012"));
    EXPECT_EQ(KodTrzyCyfry(216), QStringLiteral("216"));
    EXPECT_EQ(KodTrzyCyfry(1234), QStringLiteral("1234"));
}

// The same typed text goes through the three writers side by side. They agree on what empties a
// slot, namely text whose leading number is 0, and differ in the rest: the panel row just marks a
// door, and the persons window pads plain numbers but leaves other text as typed.
TEST(KodStanowiska, WhatATypedSlotBecomesInEachWriter)
{
    const struct {
        const char* tekst;
        const char* siatkaKAV;  // device window, depository row
        const char* siatkaTROM; // device window, panel row
        const char* oknoOsob;   // persons window
    } przypadki[] = {
        {"7", "007", " X ", "007"},
        {"  7", "007", " X ", "007"},
        {"12", "012", " X ", "012"},
        {"192", "192", " X ", "192"},
        {"195", "195", " X ", "195"},      // stored as typed: the device interprets it
        {"216", "216", " X ", "216"},
        {"250", "216", " X ", "250"},      // the device window caps, the persons window doesn't
        {"12ab", "012", " X ", "12ab"},    // trailing characters: the persons window keeps them
        {"2.5", "002", " X ", "2.5"},
        {"0", " ", " ", " "},
        {"000", " ", " ", " "},
        {"", " ", " ", " "},
        {"abc", " ", " ", " "},
        {"-5", " ", " ", " "},
        {" X ", " ", " ", " "},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const QString tekst = QString::fromLatin1(p.tekst);
        EXPECT_EQ(KodWpisanyWSiatceUrzadzen(tekst), QString::fromLatin1(p.siatkaKAV));
        EXPECT_EQ(ZnakWpisanyWSiatceUrzadzen(tekst), QString::fromLatin1(p.siatkaTROM));
        EXPECT_EQ(KodWpisanyWOknieOsob(tekst), QString::fromLatin1(p.oknoOsob));
    }
}

// Builds the eight slots from the codes given, the rest being blanks. It takes eight codes at the
// most, as the index isn't checked.
SlotyStanowisk Sloty(std::initializer_list<const char*> kody)
{
    SlotyStanowisk sloty;
    sloty.fill(QStringLiteral(" "));
    std::size_t i = 0;
    for (const char* kod : kody)
        sloty[i++] = QString::fromLatin1(kod);
    return sloty;
}

// Closing up moves the codes to the front in their old order and fills the end with blanks. With
// "000", three blanks, "", "abc", "-01", "203", "0", "5" the result is "203", "5". What counts as
// empty is decided by the leading number, and a kept code isn't reformatted: "  5" stays as it is.
TEST(KodStanowiska, PackingClosesTheCodesUpInTheirOrder)
{
    const struct {
        const char* nazwa;
        SlotyStanowisk przed, po;
        int zajete;
    } przypadki[] = {
        {"nothing", Sloty({}), Sloty({}), 0},
        {"a gap", Sloty({"001", " ", "007"}), Sloty({"001", "007"}), 2},
        {"empties of every kind", Sloty({"000", "   ", "", "abc", "-01", "203", "0", "5"}), Sloty({"203", "5"}), 2},
        {"a code keeps its characters", Sloty({" ", "  5", "12a"}), Sloty({"  5", "12a"}), 2},
        {"full", Sloty({"1", "2", "3", "4", "5", "6", "7", "8"}), Sloty({"1", "2", "3", "4", "5", "6", "7", "8"}), 8},
        {"an empty ST1 only", Sloty({"0", "2", "3", "4", "5", "6", "7", "8"}),
         Sloty({"2", "3", "4", "5", "6", "7", "8"}), 7},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(ZamknijLukiSlotow(p.przed), p.po);
        // Counted on the slots before closing up, so the number must not depend on the gaps.
        EXPECT_EQ(LiczbaZajetychSlotow(p.przed), p.zajete);
    }
}

// Each slot takes three characters and a comma, the last one included, which makes 32 characters.
// A short code is padded on the right, so "5" becomes "5  " and not "005".
TEST(KodStanowiska, TheJournalTextHasThreeCharactersPerSlot)
{
    EXPECT_EQ(TekstSlotowDoDziennika(Sloty({"001", "007"})), QStringLiteral("001,007,   ,   ,   ,   ,   ,   ,"));
    EXPECT_EQ(TekstSlotowDoDziennika(Sloty({"5", ""})), QStringLiteral("5  ,   ,   ,   ,   ,   ,   ,   ,"));
}

// The condition is FL1 without FL2, or not Wyslany. A row not yet sent waits whatever the other
// two say; a sent one waits while FL1 is set, unless FL2 is set as well.
TEST(StanWiersza, ARowWaitsWhileChangedAndLiveOrNeverSent)
{
    const struct {
        bool FL1, FL2, Wyslany, czeka;
    } przypadki[] = {
        {false, false, true, false}, {true, false, true, true},  {true, true, true, false},
        {false, false, false, true}, {false, true, false, true}, {true, true, false, true},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(WierszDoWyslania(p.FL1, p.FL2, p.Wyslany), p.czeka) << p.FL1 << p.FL2 << p.Wyslany;
}

}  // namespace

namespace {

// Types one text into one slot and compares the whole row after it. For type 1 the number is
// capped at 216, gaps are closed, the used slots are counted and the journal is asked for. Types 2
// and 3 leave the other slots where they are and report 0 used slots and no journal entry.
TEST(WpisSlotu, ATypedSlotByFamily)
{
    const struct {
        const char* nazwa;
        int typ;
        SlotyStanowisk przed;
        int indeks;
        const char* tekst;
        SlotyStanowisk po;
        int zajete;
        bool dziennik;
    } przypadki[] = {
        {"KAV: 7 into ST3 after 001", 1, Sloty({"001"}), 2, "7", Sloty({"001", "007"}), 2, true},
        {"KAV: capped", 1, Sloty({}), 0, "250", Sloty({"216"}), 1, true},
        {"KAV: 193 as typed", 1, Sloty({}), 0, "193", Sloty({"193"}), 1, true},
        {"KAV: 0 empties and closes up", 1, Sloty({"001", "002", "003"}), 0, "0", Sloty({"002", "003"}), 2, true},
        {"KAV: a word empties", 1, Sloty({"001", "002"}), 1, "abc", Sloty({"001"}), 1, true},
        {"KAV: full", 1, Sloty({"1", "2", "3", "4", "5", "6", "7", "8"}), 7, "9",
         Sloty({"1", "2", "3", "4", "5", "6", "7", "009"}), 8, true},
        {"TROM: a door", 2, Sloty({" X "}), 2, "3", Sloty({" X ", " ", " X "}), 0, false},
        {"TROM: no door, nothing moves", 2, Sloty({" X ", " X "}), 0, "0", Sloty({" ", " X "}), 0, false},
        {"BEL: as typed", 3, Sloty({"5"}), 2, "12", Sloty({"5", " ", "12"}), 0, false},
        {"BEL: cut to the slot", 3, Sloty({}), 0, "12345", Sloty({"123"}), 0, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Traced for the first case: "7" goes to index 2 behind "001" and an empty slot, becomes
        // "007", and closing up moves it to index 1. The slot typed into is therefore not always
        // the slot where the code ends up.
        const WpisSlotu wpis = WpiszSlotWSiatceUrzadzen(p.typ, p.przed, p.indeks, QString::fromLatin1(p.tekst));
        EXPECT_EQ(wpis.sloty, p.po);
        EXPECT_EQ(wpis.zajete, p.zajete);
        EXPECT_EQ(wpis.doDziennika, p.dziennik);
    }
}

}  // namespace
