// The event review's statement on a real event database: the row limit and
// its ties, the day range at its bounds, the families and the journal's
// rows, the event code 109 with 107, a person by ID and by a name prefix,
// the device, position, note and firm conditions - every value bound; how
// much of the date index a search of some days reads; and the export's
// reading of the same rows a slice at a time.

#include "tables/Dane.h"

#include "core/WartoscLiczbowa.h"
#include "db/Recordset.h"
#include "files/AnsiText.h"
#include "support/NaInstalacji.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

struct Zdarzenie {
    QString data;  // "yyyy-MM-dd hh:mm:ss"
    QString typ = QStringLiteral("KAV");
    int kod = 101;
    long idOsoby = 0;
    QString nazwisko{};
    QString idTerm = QStringLiteral("0012");
    QString stanowisko{};
    QVariant uwaga{};
    QString firma{};
    QString opis{};
};

class KwerendaZdarzenTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        baza = installation->zdarzenia();
        baza->execute(QStringLiteral("DELETE FROM Dane"));
    }

    void TearDown() override
    {
        baza.reset();
        NaInstalacji::TearDown();
    }

    void dodaj(const Zdarzenie& z)
    {
        baza->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdOsoby, Nazwisko, IdTerm, Stanowisko, "
                                     "Uwaga, Firma, Opis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QDateTime::fromString(z.data, QStringLiteral("yyyy-MM-dd hh:mm:ss")), z.typ, z.kod,
                       qlonglong(z.idOsoby), z.nazwisko, z.idTerm, z.stanowisko, z.uwaga, z.firma, z.opis});
    }

    // The rows the search lists, each as "date time" (or its description
    // when one is given), in the order listed.
    QStringList znajdz(const OpcjeZdarzen& opcje, int limit = 0)
    {
        const SqlZWartosciami k = ZbudujKwerendeZdarzen(ZbudujWarunekZdarzen(opcje), limit);
        platform::db::Recordset rs;
        rs.open(*baza, k.sql, k.wartosci);
        QStringList wiersze;
        for (; !rs.eof(); rs.moveNext()) {
            const QString opis = rs.value(9).toString();
            wiersze.append(opis.isEmpty() ? rs.value(0).toString() + u' ' + rs.value(1).toString() : opis);
        }
        return wiersze;
    }

    std::unique_ptr<platform::db::Connection> baza;
};

TEST(WartoscLiczbowa, ReadsTheNumberAtTheStartAsTheRuntimeDoes)
{
    const struct {
        const char16_t* tekst;
        double wartosc;
    } przypadki[] = {
        {u"", 0},          {u"abc", 0},        {u"500abc", 500},   {u" 12 3/4", 123},  {u"555/1", 555},
        {u"-2.5e1x", -25}, {u"\t7\n8", 78},    {u"1D2", 100},      {u"+.5", 0.5},      {u"3e", 3},
        {u"4e+", 4},       {u"- 6", -6},       {u"12-3", 12},      {u"1.2.3", 1.2},    {u"e5", 0},
        {u"0012", 12},     {u"40000", 40000},  {u"2.5", 2.5},
    };
    for (const auto& p : przypadki)
        EXPECT_DOUBLE_EQ(WartoscLiczbowa(p.tekst), p.wartosc) << QString::fromUtf16(p.tekst).toStdString();
    EXPECT_GT(WartoscLiczbowa(u"1e999"), 1e300);
}

TEST(LimitZdarzen, EveryKindOfAnswer)
{
    EXPECT_EQ(LimitZdarzen(true, QStringLiteral("5")), 1000);
    const struct {
        const char* odpowiedz;
        int limit;
    } przypadki[] = {
        {"", 0},      {"0", 0},        {"-5", 0},     {"abc", 0},   {"40000", 32000}, {"32000", 32000},
        {"500abc", 500}, {"  25  ", 25}, {"2.4", 2},  {"2.5", 3},   {"0.4", 0},       {"1e9", 32000},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(LimitZdarzen(false, QString::fromUtf8(p.odpowiedz)), p.limit) << p.odpowiedz;
}

TEST_F(KwerendaZdarzenTest, NewestFirstWithEveryColumnOfTheGrid)
{
    dodaj({.data = "2024-03-01 08:00:00", .typ = "TROM", .kod = 151, .nazwisko = "Nowak Jan", .idTerm = "0040",
           .stanowisko = "7", .uwaga = true, .firma = "Ochrona", .opis = "starszy"});
    dodaj({.data = "2024-03-02 09:30:05", .opis = "nowszy"});
    const SqlZWartosciami k = ZbudujKwerendeZdarzen(ZbudujWarunekZdarzen({}), 0);
    platform::db::Recordset rs;
    rs.open(*baza, k.sql, k.wartosci);
    ASSERT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(rs.fieldCount(), LiczbaKolumnZdarzenia + 1);
    EXPECT_EQ(rs.value(9).toString(), "nowszy");
    EXPECT_EQ(rs.value(8).toString(), "   ");
    rs.moveNext();
    const QStringList oczekiwane = {"2024-03-01", "08:00:00", "0040", "TROM", "", "Nowak Jan", "Ochrona", "7", " X ",
                                    "starszy"};
    for (int i = 0; i < LiczbaKolumnZdarzenia; ++i)
        EXPECT_EQ(rs.value(i).toString(), oczekiwane[i]) << i;
    EXPECT_EQ(rs.value(KolumnaRowidZdarzenia).toLongLong(),
              baza->scalar(QStringLiteral("SELECT rowid FROM Dane WHERE Opis = 'starszy'")).toLongLong());
}

TEST_F(KwerendaZdarzenTest, TheLimitKeepsEveryEventOfTheLastMoment)
{
    dodaj({.data = "2024-03-01 08:00:00", .opis = "a"});
    dodaj({.data = "2024-03-01 09:00:00", .opis = "b"});
    dodaj({.data = "2024-03-01 09:00:00", .opis = "c"});
    dodaj({.data = "2024-03-01 10:00:00", .opis = "d"});
    EXPECT_EQ(znajdz({}, 1), QStringList({"d"}));
    EXPECT_EQ(znajdz({}, 2).size(), 3);  // the tie at the second row is listed whole
    EXPECT_EQ(znajdz({}, 3).size(), 3);
    EXPECT_EQ(znajdz({}, 4).size(), 4);
    EXPECT_EQ(znajdz({}, 1000).size(), 4);  // fewer events than the limit
    EXPECT_EQ(znajdz({}, 0).size(), 4);
    // The limit counts the events that meet the conditions, not all events.
    OpcjeZdarzen opcje;
    opcje.OpcjaTypu = true;
    opcje.KodZdSzukany = 101;
    dodaj({.data = "2024-03-01 11:00:00", .kod = 102, .opis = "inny kod"});
    EXPECT_EQ(znajdz(opcje, 1), QStringList({"d"}));
}

TEST_F(KwerendaZdarzenTest, TheDayRangeSelectsExactlyItsDays)
{
    dodaj({.data = "2024-03-04 23:59:59", .opis = "przed"});
    dodaj({.data = "2024-03-05 00:00:00", .opis = "poczatek5"});
    dodaj({.data = "2024-03-05 12:00:00", .opis = "srodek5"});
    dodaj({.data = "2024-03-06 00:00:00", .opis = "polnoc6"});
    dodaj({.data = "2024-03-06 23:59:59", .opis = "koniec6"});
    dodaj({.data = "2024-03-07 00:00:00", .opis = "polnoc7"});
    const QDate d5(2024, 3, 5), d6(2024, 3, 6);
    const struct {
        std::optional<QDate> od, doDnia;
        QStringList wiersze;
    } przypadki[] = {
        {std::nullopt, std::nullopt, {"polnoc7", "koniec6", "polnoc6", "srodek5", "poczatek5", "przed"}},
        {d5, std::nullopt, {"srodek5", "poczatek5"}},
        {std::nullopt, d5, {"srodek5", "poczatek5"}},
        {d5, d5, {"srodek5", "poczatek5"}},
        {d5, d6, {"koniec6", "polnoc6", "srodek5", "poczatek5"}},
        {d6, d5, {"koniec6", "polnoc6", "srodek5", "poczatek5"}},
        {d6, std::nullopt, {"koniec6", "polnoc6"}},
    };
    for (const auto& p : przypadki) {
        OpcjeZdarzen opcje;
        opcje.Od = p.od;
        opcje.Do = p.doDnia;
        EXPECT_EQ(znajdz(opcje), p.wiersze) << (p.od ? p.od->toString().toStdString() : "-") << " "
                                            << (p.doDnia ? p.doDnia->toString().toStdString() : "-");
    }
}

TEST_F(KwerendaZdarzenTest, FamiliesAndTheJournalRows)
{
    dodaj({.data = "2024-03-01 08:00:00", .typ = "TROM", .opis = "trom"});
    dodaj({.data = "2024-03-01 08:00:01", .typ = "KAV", .opis = "kav"});
    dodaj({.data = "2024-03-01 08:00:02", .typ = "PRG", .opis = "prg"});
    dodaj({.data = "2024-03-01 08:00:03", .typ = "KON", .opis = "kon"});
    dodaj({.data = "2024-03-01 08:00:04", .typ = "PRGX", .opis = "prgx"});
    const struct {
        std::array<bool, 3> rodziny;
        QStringList wiersze;
    } przypadki[] = {
        {{false, false, false}, {"prgx", "kon", "prg", "kav", "trom"}},
        {{true, false, false}, {"trom"}},
        {{false, true, false}, {"kav"}},
        {{false, false, true}, {"prg"}},
        {{true, true, true}, {"prg", "kav", "trom"}},
    };
    for (const auto& p : przypadki) {
        OpcjeZdarzen opcje;
        opcje.Rodziny = p.rodziny;
        EXPECT_EQ(znajdz(opcje), p.wiersze) << p.rodziny[0] << p.rodziny[1] << p.rodziny[2];
    }
}

TEST_F(KwerendaZdarzenTest, TheEndOfAPowerFailureAlsoFindsTheFailure)
{
    dodaj({.data = "2024-03-01 08:00:00", .kod = 107, .opis = "107"});
    dodaj({.data = "2024-03-01 08:00:01", .kod = 109, .opis = "109"});
    dodaj({.data = "2024-03-01 08:00:02", .kod = 108, .opis = "108"});
    OpcjeZdarzen opcje;
    opcje.OpcjaTypu = true;
    opcje.KodZdSzukany = 109;
    EXPECT_EQ(znajdz(opcje), QStringList({"109", "107"}));
    opcje.KodZdSzukany = 107;
    EXPECT_EQ(znajdz(opcje), QStringList({"107"}));
}

TEST_F(KwerendaZdarzenTest, APersonByIdOrByTheBeginningOfTheName)
{
    dodaj({.data = "2024-03-01 08:00:00", .idOsoby = 5, .nazwisko = "O'Brien Sean", .opis = "obrien"});
    dodaj({.data = "2024-03-01 08:00:01", .idOsoby = 6, .nazwisko = "Obrona Jan", .opis = "obrona"});
    dodaj({.data = "2024-03-01 08:00:02", .idOsoby = 7, .nazwisko = "100% Kowal", .opis = "procent"});
    dodaj({.data = "2024-03-01 08:00:03", .idOsoby = 8, .nazwisko = "1000 Kowal", .opis = "tysiac"});
    dodaj({.data = "2024-03-01 08:00:04", .idOsoby = 0, .opis = "bez nazwiska"});
    baza->execute(QStringLiteral("UPDATE Dane SET Nazwisko = NULL WHERE Opis = 'bez nazwiska'"));
    OpcjeZdarzen opcje;
    opcje.OpcjaOsoby = true;
    opcje.IdOsobySzukanej = 6;
    opcje.PoczatekNazwiska = QStringLiteral("O'B");  // the ID decides
    EXPECT_EQ(znajdz(opcje), QStringList({"obrona"}));
    const struct {
        const char* poczatek;
        QStringList wiersze;
    } przypadki[] = {
        {"O'B", {"obrien"}},
        {"o'b", {"obrien"}},
        {"ob", {"obrona"}},
        {"100%", {"procent"}},
        {"10_0", {}},
        {"", {"tysiac", "procent", "obrona", "obrien"}},
    };
    opcje.IdOsobySzukanej = 0;
    for (const auto& p : przypadki) {
        opcje.PoczatekNazwiska = QString::fromUtf8(p.poczatek);
        EXPECT_EQ(znajdz(opcje), p.wiersze) << p.poczatek;
    }
}

TEST_F(KwerendaZdarzenTest, DevicePositionNoteAndFirm)
{
    dodaj({.data = "2024-03-01 08:00:00", .idTerm = "0012", .stanowisko = "7", .firma = "Ochrona",
           .opis = "12/7"});
    dodaj({.data = "2024-03-01 08:00:01", .idTerm = "0012", .stanowisko = "17", .uwaga = true, .opis = "12/17"});
    dodaj({.data = "2024-03-01 08:00:02", .idTerm = "0040", .stanowisko = "7", .uwaga = false, .opis = "40/7"});
    OpcjeZdarzen opcje;
    opcje.OpcjaUrzadzenia = true;
    opcje.IdTermSzukany = QStringLiteral("0012");
    EXPECT_EQ(znajdz(opcje), QStringList({"12/17", "12/7"}));
    opcje.OpcjaStanowiska = true;
    opcje.StanowiskoSzukane = QStringLiteral("7");
    EXPECT_EQ(znajdz(opcje), QStringList({"12/7"}));
    OpcjeZdarzen uwagi;
    uwagi.OpcjaUwagi = true;
    EXPECT_EQ(znajdz(uwagi), QStringList({"12/17"}));
    OpcjeZdarzen firma;
    firma.OpcjaFirmy = true;
    firma.FirmaSzukana = QStringLiteral("  Ochrona ");
    EXPECT_EQ(znajdz(firma), QStringList({"12/7"}));
}

// With a limit the search lists the rows of TOP n ... ORDER BY Data DESC:
// the events without a date come after every dated one, and with fewer
// dated events than the limit they are listed too, all of them (they tie
// with each other at the limit); a day range leaves them out.
TEST_F(KwerendaZdarzenTest, ALimitedSearchListsTheEventsWithoutADateAfterTheDatedOnes)
{
    dodaj({.data = "2024-03-01 08:00:00", .idTerm = "0040", .opis = "inne urzadzenie"});
    dodaj({.data = "2024-03-05 08:00:00", .opis = "a"});
    dodaj({.data = "2024-03-05 09:00:00", .opis = "b"});
    dodaj({.data = "2024-03-06 09:00:00", .opis = "c"});
    dodaj({.data = "2024-03-06 10:00:00", .opis = "bez daty 1"});
    dodaj({.data = "2024-03-06 10:00:00", .opis = "bez daty 2"});
    dodaj({.data = "2024-03-06 10:00:00", .idTerm = "0040", .opis = "bez daty innego"});
    baza->execute(QStringLiteral("UPDATE Dane SET Data = NULL WHERE Opis LIKE 'bez daty%'"));
    OpcjeZdarzen urzadzenie;
    urzadzenie.OpcjaUrzadzenia = true;
    urzadzenie.IdTermSzukany = QStringLiteral("0012");
    OpcjeZdarzen odDnia = urzadzenie;
    odDnia.Od = QDate(2024, 3, 5);
    OpcjeZdarzen inneUrzadzenie = urzadzenie;
    inneUrzadzenie.IdTermSzukany = QStringLiteral("0099");
    const QStringList wszystkie = {"c", "b", "a", "bez daty 2", "bez daty 1"};
    const struct {
        const char* opis;
        OpcjeZdarzen opcje;
        int limit;
        QStringList wiersze;
    } przypadki[] = {
        {"far fewer events than the limit", urzadzenie, 1000, wszystkie},
        {"one dated event fewer than the limit", urzadzenie, 4, wszystkie},
        {"as many dated events as the limit", urzadzenie, 3, {"c", "b", "a"}},
        {"more dated events than the limit", urzadzenie, 2, {"c", "b"}},
        {"no limit", urzadzenie, 0, wszystkie},
        {"a day range", odDnia, 1000, {"b", "a"}},
        {"no event of the device", inneUrzadzenie, 1000, {}},
        {"every device", OpcjeZdarzen{}, 1000, {"c", "b", "a", "inne urzadzenie", "bez daty innego", "bez daty 2", "bez daty 1"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        EXPECT_EQ(znajdz(p.opcje, p.limit), p.wiersze);
    }

    // Only events without a date: all of them, under any limit.
    baza->execute(QStringLiteral("UPDATE Dane SET Data = NULL"));
    EXPECT_EQ(znajdz(urzadzenie, 1), QStringList({"bez daty 2", "bez daty 1", "c", "b", "a"}));
}

// A search of some days, with a limit or without, is served from the date
// index between the day range's bounds (and a limited one, for its events
// without a date, by one lookup of the index's empty date): SQLite's plan
// walks no table or index whole, in the statement or in its inner
// selections.
TEST_F(KwerendaZdarzenTest, ThePlanReadsTheDateIndexBetweenTheDaysBounds)
{
    OpcjeZdarzen dzien;
    dzien.Od = QDate(2024, 3, 5);
    OpcjeZdarzen urzadzenie = dzien;
    urzadzenie.OpcjaUrzadzenia = true;
    urzadzenie.IdTermSzukany = QStringLiteral("0012");
    OpcjeZdarzen miesiac;
    miesiac.Od = QDate(2024, 3, 1);
    miesiac.Do = QDate(2024, 3, 31);
    miesiac.Rodziny = {true, true, false};
    miesiac.OpcjaOsoby = true;
    miesiac.PoczatekNazwiska = QStringLiteral("Nowak");
    const QRegularExpression zakresDat(
        QStringLiteral("^SEARCH Dane USING (COVERING )?INDEX kav_dane_data \\(Data>\\? AND Data<\\?\\)$"));
    const QRegularExpression pustaData(QStringLiteral("^SEARCH Dane USING (COVERING )?INDEX kav_dane_data \\(Data=\\?\\)$"));
    for (const OpcjeZdarzen& opcje : {dzien, urzadzenie, miesiac}) {
        for (const int limit : {DomyslnyLimitZdarzen, 0}) {
            const SqlZWartosciami k = ZbudujKwerendeZdarzen(ZbudujWarunekZdarzen(opcje), limit);
            platform::db::Recordset plan;
            plan.open(*baza, QStringLiteral("EXPLAIN QUERY PLAN ") + k.sql, k.wartosci);
            int odczytyZakresu = 0;
            int odczytyPustejDaty = 0;
            for (; !plan.eof(); plan.moveNext()) {
                const QString krok = plan.value(3).toString();
                EXPECT_FALSE(krok.contains(QStringLiteral("SCAN Dane"))) << krok.toStdString() << " / " << limit;
                if (zakresDat.match(krok).hasMatch())
                    ++odczytyZakresu;
                else if (pustaData.match(krok).hasMatch())
                    ++odczytyPustejDaty;
                else
                    EXPECT_FALSE(krok.startsWith(QStringLiteral("SEARCH Dane"))) << krok.toStdString() << " / " << limit;
            }
            EXPECT_EQ(odczytyZakresu, limit > 0 ? 4 : 1) << limit;
            EXPECT_EQ(odczytyPustejDaty, limit > 0 ? 1 : 0) << limit;
        }
    }
}

// With the default limit and fewer events than it in the day, the search
// reads as much whatever the number of earlier events: counted in SQLite's
// own steps, it never walks the date index from the first event.
TEST_F(KwerendaZdarzenTest, ADayWithFewEventsIsReadAloneHoweverManyCameBefore)
{
    const auto dopiszWczesniejsze = [this](int dni) {
        baza->beginTrans();
        for (int d = 0; d < dni; ++d) {
            const QDate dzien = QDate(2024, 1, 1).addDays(d);
            for (int godzina = 0; godzina < 24; ++godzina)
                dodaj({.data = dzien.toString(Qt::ISODate) + QStringLiteral(" %1:00:00").arg(godzina, 2, 10, QLatin1Char('0')),
                       .idTerm = godzina % 2 ? "0012" : "0040"});
        }
        baza->commitTrans();
    };
    dodaj({.data = "2024-03-05 08:00:00", .opis = "a"});
    dodaj({.data = "2024-03-05 09:00:00", .opis = "b"});
    dodaj({.data = "2024-03-06 09:00:00", .opis = "nastepny dzien"});
    OpcjeZdarzen opcje;
    opcje.Od = QDate(2024, 3, 5);
    opcje.OpcjaUrzadzenia = true;
    opcje.IdTermSzukany = QStringLiteral("0012");

    // The virtual machine's steps of one search, counted as SQLite runs it.
    const auto krokiWyszukania = [&] {
        int kroki = 0;
        sqlite3_progress_handler(
            baza->handle(), 1,
            [](void* licznik) {
                ++*static_cast<int*>(licznik);
                return 0;
            },
            &kroki);
        EXPECT_EQ(znajdz(opcje, DomyslnyLimitZdarzen), QStringList({"b", "a"}));
        sqlite3_progress_handler(baza->handle(), 0, nullptr, nullptr);
        return kroki;
    };
    dopiszWczesniejsze(10);
    const int przy240 = krokiWyszukania();
    dopiszWczesniejsze(50);
    const int przy1440 = krokiWyszukania();
    EXPECT_GT(przy240, 0);
    EXPECT_LE(przy1440, przy240 + przy240 / 10);
}

TEST(ZbudujWarunekZdarzen, EveryValueIsBoundAndTheOrderIsFixed)
{
    OpcjeZdarzen o;
    o.Od = QDate(2024, 3, 5);
    o.Rodziny = {true, false, true};
    o.OpcjaOsoby = true;
    o.PoczatekNazwiska = QStringLiteral("O'Brien");
    o.OpcjaUrzadzenia = true;
    o.IdTermSzukany = QStringLiteral("0012");
    o.OpcjaStanowiska = true;
    o.StanowiskoSzukane = QStringLiteral("7");
    o.OpcjaTypu = true;
    o.KodZdSzukany = 109;
    o.OpcjaUwagi = true;
    o.OpcjaFirmy = true;
    o.FirmaSzukana = QStringLiteral("Firma 'X'");
    const SqlZWartosciami w = ZbudujWarunekZdarzen(o);
    EXPECT_FALSE(w.sql.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(w.sql.contains(QStringLiteral("0012")));
    EXPECT_FALSE(w.sql.contains(QStringLiteral("Firma 'X'")));
    EXPECT_EQ(w.sql, QStringLiteral("(Data >= ? AND Data < ?) AND (Typ IN (?,?)) AND (Nazwisko LIKE ? ESCAPE '\\') "
                                    "AND (IdTerm = ?) AND (Stanowisko = ?) AND (KodZd IN (?,?)) AND (Uwaga = 1) "
                                    "AND (Firma = ?)"));
    EXPECT_EQ(w.wartosci, QVariantList({QDate(2024, 3, 5), QDate(2024, 3, 6), "TROM", "PRG", "O'Brien%", "0012", "7",
                                        109, 107, "Firma 'X'"}));
    EXPECT_TRUE(ZbudujWarunekZdarzen({}).sql.isEmpty());
}

// The export reads the rows of the search, in its order, a slice at a
// time: with and without a limit (a tie at the limit kept whole), with
// conditions, events of one moment and events without a date, in slices of
// one row, of a few and of all, the lines are those of the search's own
// statement, byte for byte in Windows-1250.
TEST_F(KwerendaZdarzenTest, TheExportReadsTheSearchsRowsInSlices)
{
    baza->beginTrans();
    for (int i = 0; i < 40; ++i) {
        // Every third moment is held by three events.
        const QDateTime chwila = QDateTime(QDate(2024, 3, 5), QTime(8, 0)).addSecs(60 * (i / 3));
        dodaj({.data = chwila.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               .idTerm = i % 2 ? QStringLiteral("0012") : QStringLiteral("0040"),
               .firma = i % 4 ? QStringLiteral("Firma; S.A.") : QString(),
               .opis = QStringLiteral("Zdarzenie %1;  ąę ").arg(i)});
    }
    for (int i = 0; i < 3; ++i)
        dodaj({.data = "2024-03-06 10:00:00", .opis = QStringLiteral("bez daty %1").arg(i)});
    baza->execute(QStringLiteral("UPDATE Dane SET Data = NULL WHERE Opis LIKE 'bez daty%'"));
    // Texts of every kind: Polish letters, one outside the code page, one
    // beyond 16 bits, blanks the description loses at its ends (a tab, a
    // no-break space), more than 50 characters after its ";", bytes that are
    // no UTF-8 and a value that is no text.
    const QString dlugi = QStringLiteral("ó").repeated(60);
    const struct {
        const char16_t* nazwisko;
        QString opis;
    } teksty[] = {
        {u"Żółć Gęślą", QStringLiteral("\tWejście; \u00a0drzwi ąę\u00a0 ")},
        {u"Muñoz 😀", QStringLiteral("Pobranie;") + dlugi},
        {u"Kowalski", QStringLiteral(" a;b;") + QString(60, u'x') + QStringLiteral("  ")},
        {u"Nowak\u00a0", QStringLiteral("\u00a0bez średnika\t")},
    };
    for (const auto& t : teksty)
        dodaj({.data = "2024-03-05 07:00:00", .nazwisko = QString::fromUtf16(t.nazwisko), .opis = t.opis});
    baza->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, IdTerm, Nazwisko, Firma, Opis) VALUES "
                                 "('2024-03-05 06:00:00', 'KAV', '0012', CAST(x'4ac3' AS TEXT), x'00ff41', "
                                 "CAST(x'41e28082' AS TEXT))"));
    // Dates not written in the stored form, or of no day that exists: the
    // export gives them as the search's statement does.
    for (const char* data : {"2024-02-30 08:00:00", "2024-03-05T09:00:00", "2024-03-05 24:00:00",
                             "2024-03-05 08:00:00.750", "2023-13-01 00:00:00", "2024-03-05 08:61:00", "0000-03-05 08:00:00",
                             "nie data", " 2024-03-05 08:00:00"})
        baza->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, IdTerm, Opis) VALUES (?, 'KAV', '0012', ?)"),
                      {QString::fromLatin1(data), QStringLiteral("data %1").arg(QString::fromLatin1(data))});
    baza->execute(QStringLiteral("INSERT INTO Dane (Data, Typ, IdTerm, Opis) VALUES (2460374.5, 'KAV', '0012', 'liczba')"));
    baza->commitTrans();

    OpcjeZdarzen wszystkie;
    OpcjeZdarzen urzadzenie;
    urzadzenie.OpcjaUrzadzenia = true;
    urzadzenie.IdTermSzukany = QStringLiteral("0012");
    OpcjeZdarzen dzien;
    dzien.Od = QDate(2024, 3, 5);
    for (const OpcjeZdarzen& opcje : {wszystkie, urzadzenie, dzien}) {
        const SqlZWartosciami warunek = ZbudujWarunekZdarzen(opcje);
        for (const int limit : {0, 1000, 7}) {
            const SqlZWartosciami k = ZbudujKwerendeZdarzen(warunek, limit);
            platform::db::Recordset rs;
            rs.open(*baza, k.sql, k.wartosci);
            QList<QByteArray> oczekiwane;
            for (int pozycja = 1; pozycja <= rs.recordCount(); ++pozycja)
                oczekiwane << platform::files::encodeAnsi(LiniaEksportuZdarzenia(rs, pozycja));
            ASSERT_FALSE(oczekiwane.isEmpty());

            for (const int plaster : {1, 4, 1000}) {
                OdczytEksportuZdarzen odczyt(warunek, limit);
                QList<QByteArray> linie;
                int plastrow = 0;
                bool dalej = true;
                while (dalej) {
                    int wPlastrze = 0;
                    dalej = odczyt.czytaj(*baza, [&] { return wPlastrze++ < plaster; },
                                          [&](QByteArrayView linia) { linie << linia.toByteArray(); });
                    ASSERT_LT(++plastrow, 200);
                }
                EXPECT_EQ(linie, oczekiwane) << warunek.sql.toStdString() << " / " << limit << " / " << plaster;
            }
        }
    }
}

// Between two slices the export holds no lock on the event database:
// another connection writes at once. Each slice reads from the row reached,
// as much however far on it is: the date index is searched, never walked
// from the newest event again.
TEST_F(KwerendaZdarzenTest, BetweenSlicesTheExportLeavesTheDatabaseFree)
{
    baza->beginTrans();
    for (int i = 0; i < 3000; ++i)
        dodaj({.data = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(600 * i).toString(QStringLiteral(
                   "yyyy-MM-dd hh:mm:ss")),
               .opis = QStringLiteral("Z%1").arg(i)});
    baza->commitTrans();
    const auto inna = installation->zdarzenia();
    inna->setCommandTimeout(1);

    OdczytEksportuZdarzen odczyt({}, 0);
    const auto krokiPlastra = [&] {
        int kroki = 0;
        sqlite3_progress_handler(
            baza->handle(), 1,
            [](void* licznik) {
                ++*static_cast<int*>(licznik);
                return 0;
            },
            &kroki);
        int wPlastrze = 0;
        EXPECT_TRUE(odczyt.czytaj(*baza, [&] { return wPlastrze++ < 10; }, [](QByteArrayView) {}));
        sqlite3_progress_handler(baza->handle(), 0, nullptr, nullptr);
        return kroki;
    };
    const int pierwszy = krokiPlastra();
    EXPECT_NO_THROW(inna->execute(QStringLiteral("INSERT INTO Dane (Data, Opis) VALUES ('2023-12-31 12:00:00', 'w')")));
    int wPlastrze = 0;
    EXPECT_TRUE(odczyt.czytaj(*baza, [&] { return wPlastrze++ < 2900; }, [](QByteArrayView) {}));
    EXPECT_NO_THROW(inna->execute(QStringLiteral("DELETE FROM Dane WHERE Opis = 'Z0'")));
    const int ostatni = krokiPlastra();
    EXPECT_LT(ostatni, 2 * pierwszy + 100);
}

}  // namespace
