// Who may take a key: the device window's marks and the key list window's
// persons side by side on the same slots, the person line, the removal of
// one right, and the key rows' colours and export lines.
#include "link/CzytajZapiszKlucz.h"
#include "link/DostepDoKlucza.h"
#include "reguly/DostepDoKlucza.h"
#include "reguly/RodzinaUrzadzenia.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

SlotyStanowisk Sloty(std::initializer_list<const char*> kody)
{
    SlotyStanowisk sloty;
    sloty.fill(QStringLiteral(" "));
    std::size_t i = 0;
    for (const char* kod : kody)
        sloty[i++] = QString::fromLatin1(kod);
    return sloty;
}

QString Opis(const SlotyStanowisk& sloty)
{
    QStringList teksty;
    for (const QString& s : sloty)
        teksty << u'[' + s + u']';
    return teksty.join(QString());
}

const QStringList Strefa3{QStringLiteral("203")};
const QStringList Strefy3i9{QStringLiteral("203"), QStringLiteral("209")};

struct Przypadek {
    int typ;
    std::initializer_list<const char*> sloty;
    QStringList kody;  // the device's zones holding the position
    int pozycja;
    bool znacznik;     // the device window's mark
    bool lista;        // listed in the key list window
};

// Each row is read by both rules; where they part, the row says so.
TEST(DostepDoKlucza, BothRulesSideBySide)
{
    const Przypadek przypadki[] = {
        // The position itself: an exact text for the mark, a number for the list.
        {IdTypuKAV, {"005"}, {}, 5, true, true},
        {IdTypuKAV, {"5"}, {}, 5, false, true},
        {IdTypuKAV, {"  5"}, {}, 5, false, true},
        {IdTypuKAV, {"007", "005"}, {}, 5, true, true},
        // A containing zone before and after the position.
        {IdTypuKAV, {"203"}, Strefa3, 5, true, true},
        {IdTypuKAV, {"203", "005"}, Strefa3, 5, false, false},
        {IdTypuKAV, {"005", "203"}, Strefa3, 5, true, true},
        // Two containing zones: the mark follows the last, the list the first.
        {IdTypuKAV, {"203", "005", "209"}, Strefy3i9, 5, true, false},
        {IdTypuKAV, {"209"}, Strefy3i9, 5, true, true},
        {IdTypuKAV, {"203", "209"}, Strefy3i9, 5, true, true},
        {IdTypuKAV, {"204"}, Strefy3i9, 5, false, false},
        // Zones not holding the position, and a position only zone 1 holds.
        {IdTypuKAV, {"204"}, Strefa3, 5, false, false},
        {IdTypuKAV, {"203"}, {}, 5, false, false},
        {IdTypuKAV, {"203", "005"}, {}, 5, true, true},
        // "200" before and after the position, "201".
        {IdTypuKAV, {"200"}, {}, 5, true, true},
        {IdTypuKAV, {"200"}, {}, 150, true, true},
        {IdTypuKAV, {"200", " ", "007"}, {}, 7, false, false},
        {IdTypuKAV, {"007", "200"}, {}, 7, true, true},
        {IdTypuKAV, {"200", "203"}, Strefa3, 5, true, true},
        {IdTypuKAV, {"201"}, Strefa3, 5, false, false},
        {IdTypuKAV, {"201", "005"}, {}, 5, true, true},
        // Empty slots name nothing.
        {IdTypuKAV, {"000", " ", "", "   "}, Strefa3, 5, false, false},
        // A locker above 192 lies in no zone.
        {IdTypuKAV, {"195"}, {}, 195, true, true},
        {IdTypuKAV, {"200", "195"}, {}, 195, false, false},
        // Panel doors: slot N holds " X " exactly; no door beyond 8.
        {IdTypuTROM, {" ", " ", " X "}, {}, 3, true, true},
        {IdTypuTROM, {" ", " ", "X"}, {}, 3, false, false},
        {IdTypuTROM, {" X ", " ", " "}, {}, 3, false, false},
        {IdTypuTROM, {" X ", " X ", " X ", " X ", " X ", " X ", " X ", " X "}, {}, 9, false, false},
        {IdTypuTROM, {"003"}, {}, 3, false, false},
        // An external-key depository: nobody.
        {IdTypuBEL, {"005"}, Strefa3, 5, false, false},
        {IdTypuBEL, {"200"}, {}, 5, false, false},
    };
    for (const Przypadek& p : przypadki) {
        const SlotyStanowisk sloty = Sloty(p.sloty);
        SCOPED_TRACE(QStringLiteral("typ %1, %2, pozycja %3").arg(p.typ).arg(Opis(sloty)).arg(p.pozycja).toStdString());
        EXPECT_EQ(MozePobracKlucz(p.typ, sloty, p.kody, KodTrzyCyfry(p.pozycja)), p.znacznik);
        EXPECT_EQ(UprawnionyDoStanowiska(p.typ, sloty, p.kody, p.pozycja), p.lista);
    }
}

TEST(DostepDoKlucza, ThePersonLine)
{
    const QString linia = LiniaOsobyUprawnionej(123, QStringLiteral("Kowalski Jan"),
                                                Sloty({"005", "203", "5", "000", " X ", "abc", "  7"}));
    EXPECT_EQ(linia, QStringLiteral("123  . Kowalski Jan") + QString(18, u' ') +
                         QStringLiteral("005,203,005,   ,   ,   ,007,   "));
    EXPECT_EQ(linia.size(), DlugoscLiniiOsoby);

    const QString dluga = LiniaOsobyUprawnionej(1234567, QString(40, u'N'), Sloty({}));
    EXPECT_EQ(dluga.size(), DlugoscLiniiOsoby);
    EXPECT_TRUE(dluga.startsWith(QStringLiteral("12345. ") + QString(30, u'N') + QStringLiteral("   ,")));
    EXPECT_EQ(LiniaOsobyUprawnionej(7, QString(), Sloty({})).size(), DlugoscLiniiOsoby);
}

struct Usuniecie {
    int typ;
    std::initializer_list<const char*> sloty;  // as the line shows them
    QStringList kody;
    UsuniecieUprawnienia::Wynik wynik;
    std::initializer_list<const char*> nowe;   // the codes stored, then " "
};

TEST(DostepDoKlucza, RemovingTheRightToPosition5)
{
    using W = UsuniecieUprawnienia::Wynik;
    const Usuniecie przypadki[] = {
        // The position first.
        {IdTypuKAV, {"005", "203"}, {}, W::Zmiana, {"203"}},
        {IdTypuKAV, {"005"}, {}, W::Zmiana, {}},
        {IdTypuKAV, {"007", "005", "009"}, {}, W::Zmiana, {"007", "009"}},
        // Only through a zone or "200": the position's code after them.
        {IdTypuKAV, {"203"}, Strefa3, W::Zmiana, {"203", "005"}},
        {IdTypuKAV, {"203", "   ", "207"}, Strefy3i9, W::Zmiana, {"203", "207", "005"}},
        {IdTypuKAV, {"200"}, {}, W::Zmiana, {"200", "005"}},
        // "201" and a zone without the position give no key: a code after
        // them would give it.
        {IdTypuKAV, {"201"}, {}, W::Zmiana, {"201"}},
        {IdTypuKAV, {"204"}, Strefa3, W::Zmiana, {"204"}},
        // Gaps close up.
        {IdTypuKAV, {"   ", "007", "   ", "005", "   ", "009"}, {}, W::Zmiana, {"007", "009"}},
        // The position before a zone that holds it: the zone would still give
        // the key, so the position's code goes after the zone.
        {IdTypuKAV, {"005", "203"}, Strefa3, W::Zmiana, {"203", "005"}},
        {IdTypuKAV, {"005", "200"}, {}, W::Zmiana, {"200", "005"}},
        // Two slots naming it: both go.
        {IdTypuKAV, {"005", "007", "005"}, {}, W::Zmiana, {"007"}},
        {IdTypuKAV, {"005", "204", "005"}, Strefa3, W::Zmiana, {"204"}},
        // Every slot in use.
        {IdTypuKAV, {"203", "001", "002", "003", "004", "006", "007", "008"}, Strefa3, W::BrakMiejsca, {}},
        {IdTypuKAV, {"005", "001", "002", "003", "004", "006", "007", "203"}, Strefa3, W::Zmiana,
         {"001", "002", "003", "004", "006", "007", "203", "005"}},
        {IdTypuKAV, {"001", "002", "003", "004", "006", "007", "008", "005"}, {}, W::Zmiana,
         {"001", "002", "003", "004", "006", "007", "008"}},
        // A panel's slots are door marks.
        {IdTypuTROM, {"   ", "   ", "   "}, {}, W::NieDotyczy, {}},
    };
    for (const Usuniecie& p : przypadki) {
        const SlotyStanowisk sloty = Sloty(p.sloty);
        SCOPED_TRACE(Opis(sloty).toStdString());
        const UsuniecieUprawnienia u = UsunUprawnienieDoStanowiska(p.typ, sloty, p.kody, 5);
        ASSERT_EQ(u.wynik, p.wynik);
        if (u.wynik != W::Zmiana)
            continue;
        EXPECT_EQ(Opis(u.sloty), Opis(Sloty(p.nowe)));
        // Whatever the slots were, the list no longer gives the position.
        EXPECT_FALSE(UprawnionyDoStanowiska(p.typ, u.sloty, p.kody, 5));
    }
}

TEST(DostepDoKlucza, KeyRowColours)
{
    const struct {
        QVariant nrKlucza;
        int typZD;
        std::optional<platform::ui::VbColor> kolor;
    } przypadki[] = {
        {QStringLiteral("0"), 8, 0x000080FF},   {QStringLiteral("0"), 7, 0x000080FF},
        {QStringLiteral("0"), 12, 0x000080FF},  {QStringLiteral("0"), 3, 0x0000FFFF},
        {QStringLiteral("abc"), 3, 0x0000FFFF}, {QStringLiteral("1"), 8, 0x00C0FFC0},
        {QStringLiteral("5"), 3, 0x00C0FFC0},   {QStringLiteral("2"), 12, 0x000000FF},
        {QStringLiteral("4"), 12, 0x00C0C0FF},  {QStringLiteral("4"), 1, platform::ui::vbcolor::ButtonFace},
        {QStringLiteral("3"), 8, std::nullopt}, {QVariant(), 8, std::nullopt},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nrKlucza.toString().toStdString() + " " + std::to_string(p.typZD));
        EXPECT_EQ(KolorStanuKlucza(p.nrKlucza, p.typZD), p.kolor);
    }

    WierszPozycjiKlucza wiersz{QStringLiteral("012"), QStringLiteral("1"), QStringLiteral("  24-03-01 10:00  "), 105,
                               QStringLiteral("Magazyn             ")};
    const WierszWykazuKluczy wylaczony = WierszWykazu(wiersz);
    EXPECT_EQ(wylaczony.pozycja, 12);
    EXPECT_EQ(wylaczony.komorki, (QStringList{QStringLiteral("012"), QStringLiteral("Magazyn             "),
                                              QString(18, u' ') + QStringLiteral("WYŁĄCZONE")}));
    EXPECT_EQ(wylaczony.kolor, KolorWylaczonegoKlucza);
    wiersz.TypZD = 8;
    EXPECT_EQ(WierszWykazu(wiersz).komorki[2], QStringLiteral("24-03-01 10:00"));
    EXPECT_EQ(WierszWykazu(wiersz).kolor, 0x00C0FFC0u);
}

TEST(DostepDoKlucza, ExportLinesQuoteOnlyWhatNeedsIt)
{
    EXPECT_EQ(LiniaKomorekEksportu({QStringLiteral("005"), QStringLiteral("Biuro; pok. 2"), QStringLiteral("a\"b"),
                                    QStringLiteral(" 12 ")}),
              QStringLiteral("005;\"Biuro; pok. 2\";\"a\"\"b\"; 12 ;\r\n"));
    const OsobaUprawniona osoba{42, QStringLiteral("Nowak \"Bolek\""), Sloty({"5", "203"})};
    EXPECT_EQ(LiniaEksportuOsobyUprawnionej(osoba),
              QStringLiteral(";;;;\"42   . Nowak \"\"Bolek\"\"") + QString(17, u' ') +
                  QStringLiteral("\";005;203;   ;   ;   ;   ;   ;   \r\n"));
    const OsobaUprawniona zwykla{7, QStringLiteral("Kowalski"), Sloty({})};
    EXPECT_EQ(LiniaEksportuOsobyUprawnionej(zwykla),
              QStringLiteral(";;;;7    . Kowalski") + QString(22, u' ') +
                  QStringLiteral(";   ;   ;   ;   ;   ;   ;   ;   \r\n"));
}

}  // namespace
