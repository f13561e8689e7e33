// The rules of the device window's persons grid: the user limit and the IDs
// a device takes, the active flag a mode or a press gives, the choice lists'
// entries, which selected rows a deletion removes.
#include "reguly/LimitOsob.h"
#include "reguly/ZmianyWiersza.h"

#include <gtest/gtest.h>

namespace {

// The rules take the current day as an argument, so the results don't depend on the day the test
// runs.
const QDate Dzis(2024, 7, 15);

TEST(LimitOsob, TheLimitAndTheIdsByDeviceNumber)
{
    // The limit and the accepted IDs change at different numbers: from 0301 a device takes 1000
    // persons, but ID 1000 is taken only at 0400 and still refused at 0399. An empty number counts
    // as a small device with 254.
    const struct {
        const char* numer;
        int limit;
        bool id999, id1000;
    } przypadki[] = {
        {"0012", 254, true, false}, {"0300", 254, true, false}, {"0301", 1000, true, false},
        {"0399", 1000, true, false}, {"0400", 1000, true, true}, {"", 254, true, false},
    };
    for (const auto& p : przypadki) {
        const QString numer = QString::fromLatin1(p.numer);
        EXPECT_EQ(LimitOsobUrzadzenia(numer), p.limit) << p.numer;
        // The limit is reached at the count itself: with 254, a device holding 253 persons still
        // has room and one holding 254 has none.
        EXPECT_FALSE(LimitOsobOsiagniety(numer, p.limit - 1)) << p.numer;
        EXPECT_TRUE(LimitOsobOsiagniety(numer, p.limit)) << p.numer;
        EXPECT_EQ(UrzadzeniePrzyjmujeOsobe(numer, 999), p.id999) << p.numer;
        EXPECT_EQ(UrzadzeniePrzyjmujeOsobe(numer, 1000), p.id1000) << p.numer;
    }
}

TEST(ZmianyWiersza, TheActiveFlagOfAModeAndOfAPress)
{
    const std::optional<QDate> bezKonca;
    const struct {
        const char* opis;
        int tryb;
        bool osoba;
        std::optional<QDate> koniec;
        bool poTrybie;
        // A press on an active row usually turns it off, but with an end already past the expected
        // flag is true. An empty value means that the press gives no flag, as for mode 0 or an
        // inactive person.
        std::optional<bool> poNacisnieciu;  // of a row that is active
    } przypadki[] = {
        {"mode, active, no end", 1, true, bezKonca, true, false},
        {"ends today", 2, true, Dzis, true, false},
        {"ended yesterday", 2, true, Dzis.addDays(-1), false, true},
        {"mode 0", 0, true, bezKonca, false, std::nullopt},
        {"person inactive", 3, false, bezKonca, false, std::nullopt},
    };
    for (const auto& p : przypadki) {
        // The last day still counts: with today on 15 July, an end on 15 July leaves the row
        // active and one on 14 July doesn't.
        EXPECT_EQ(AktywnyPoWyborzeTrybu(p.tryb, p.osoba, p.koniec, Dzis), p.poTrybie) << p.opis;
        EXPECT_EQ(AktywnyPoKliknieciu(true, p.tryb, p.osoba, p.koniec, Dzis), p.poNacisnieciu) << p.opis;
    }
    EXPECT_EQ(AktywnyPoKliknieciu(false, 1, true, bezKonca, Dzis), true);
}

TEST(ZmianyWiersza, TheStoredEndOfARight)
{
    // Only the date of a stored value is kept. A missing value, an empty text and a text that is
    // no date all mean no end.
    EXPECT_EQ(KoniecPrawa(QVariant(QDateTime(QDate(2024, 6, 30), QTime(0, 0)))), QDate(2024, 6, 30));
    EXPECT_FALSE(KoniecPrawa(QVariant()));
    EXPECT_FALSE(KoniecPrawa(QVariant(QString())));
    EXPECT_FALSE(KoniecPrawa(QVariant(QStringLiteral("jutro"))));
}

TEST(ZmianyWiersza, TheChoiceListsEntries)
{
    EXPECT_EQ(LiczbaTrybowNaLiscie(1), 4);
    EXPECT_EQ(LiczbaTrybowNaLiscie(2), 4);
    EXPECT_EQ(LiczbaTrybowNaLiscie(3), 5);
    EXPECT_EQ(TekstDziewiatejBramki(1, false, false), 130);
    EXPECT_EQ(TekstDziewiatejBramki(1, false, true), 130);
    EXPECT_EQ(TekstDziewiatejBramki(1, true, false), 130);
    // Type 1 gets text 138 only when both flags are set; one flag alone still gives 130. Types 2
    // and 3 have no such entry whatever the flags.
    EXPECT_EQ(TekstDziewiatejBramki(1, true, true), 138);
    for (const int typ : {2, 3}) {
        EXPECT_FALSE(TekstDziewiatejBramki(typ, true, true));
        EXPECT_FALSE(TekstDziewiatejBramki(typ, false, false));
    }
}

TEST(ZmianyWiersza, WhichSelectedRowsADeletionRemoves)
{
    // The status is found inside a longer text, after a date, but only in its exact letter case:
    // "Brak kav" leads to the warning that a sent row with a mode gets. Mode 0 or a person ID of 0
    // is enough for removal, sent or not.
    const struct {
        const char* opis;
        int tryb;
        bool wyslany;
        long id;
        const char* data;
        UsuniecieWiersza decyzja;
    } przypadki[] = {
        {"a: mode 0 sent", 0, true, 5, " ", UsuniecieWiersza::Usun},
        {"a: no person", 2, true, 0, " ", UsuniecieWiersza::Usun},
        {"b: not in the device", 3, true, 5, "24-05-06 brak KAV", UsuniecieWiersza::Usun},
        {"b: the status's own letter case only", 3, true, 5, "Brak kav", UsuniecieWiersza::Ostrzez},
        {"c: mode 0 never sent", 0, false, 5, " ", UsuniecieWiersza::Usun},
        {"d: a mode, sent", 1, true, 5, "odczyt", UsuniecieWiersza::Ostrzez},
        {"e: a mode, never sent", 2, false, 5, " ", UsuniecieWiersza::Zostaw},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(DecyzjaUsuniecia(p.tryb, p.wyslany, p.id, QString::fromUtf8(p.data)), p.decyzja) << p.opis;
}

}  // namespace
