// The copy of changed rights into the monitor database's table Uprawnienia:
// the rows it writes, the one transaction that a failure rolls back whole,
// and the pending change it raises only after the commit.

#include "db/Connection.h"
#include "link/PrzepiszUprawnieniaDoMonitora.h"
#include "state/ProgramState.h"
#include "state/ZmianyDoWyslania.h"
#include "support/NaInstalacji.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

using platform::ui::MsgIcon;

namespace {

// A person's row in a device, as a test writes it.
struct Wiersz {
    // The defaults describe a pending change that the copy accepts: fl1 set, fl2 clear and a
    // non-zero mode. A test therefore names only the fields it varies, in declaration order, as
    // designated initializers require.
    QString numer = QStringLiteral("0012");
    long idOsoby = 5;
    QString nazwa = QStringLiteral("Magazyn");
    QString nazwisko = QStringLiteral("Nowak Jan");
    int idTrybu = 2;
    // Only the first code is filled; the other seven stay invalid QVariants and go into the table
    // as Null. A test that sets `.st` replaces the whole array, so the places it omits are Null
    // too.
    std::array<QVariant, 8> st{QStringLiteral("001")};
    bool fl1 = true;
    bool fl2 = false;
};

// A row of Uprawnienia, read back.
struct Prawo {
    QString nrKAV;
    QString nazwaKAV;
    long idOsoby = 0;
    QString nazwisko;
    std::array<int, 8> st{};
    // Compares field by field, so whole vectors of rows can be checked with one EXPECT_EQ, in
    // which order and duplicates count.
    bool operator==(const Prawo&) const = default;
};

// GoogleTest finds this operator through the namespace of Prawo and prints rows with it when a
// comparison fails; without it the failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Prawo& p)
{
    os << p.nrKAV.toStdString() << " " << p.nazwaKAV.toStdString() << " " << p.idOsoby << " "
       << p.nazwisko.toStdString() << " [";
    for (int v : p.st)
        os << v << " ";
    return os << "]";
}

const QString NicDoPrzeslania = QStringLiteral("Nie ma nic do przesłania.");

class PrzepiszUprawnieniaTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        // What was pending before: a copy that fails must leave it so.
        zmianyDoWyslania().KodAkcjiOsoby = 7;
        // 7 and false both differ from the 2 and true that a successful copy leaves, so the checks
        // can tell an untouched state from a raised one.
        zmianyDoWyslania().ZmianyOsobDoWyslania = false;
    }

    void dodaj(const Wiersz& w)
    {
        // The values are bound by position, so their order must follow the column list below:
        // seven fields, then the eight codes, for 15 placeholders. The cast is there because
        // QVariant has no constructor for long.
        QVariantList wartosci = {w.numer, qlonglong(w.idOsoby), w.nazwa, w.nazwisko, w.idTrybu, w.fl1, w.fl2};
        for (const QVariant& kod : w.st)
            wartosci.append(kod);
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, Nazwisko, IdTrybu, FL1, FL2, "
                           "ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?)"),
            wartosci);
    }

    void dodajPrawo(const Prawo& p)
    {
        QVariantList wartosci = {p.nrKAV, p.nazwaKAV, qlonglong(p.idOsoby), p.nazwisko};
        for (int v : p.st)
            wartosci.append(v);
        installation->monitor()->execute(
            QStringLiteral("INSERT INTO Uprawnienia (NrKAV, NazwaKAV, IDosoby, Nazwisko, "
                           "ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            wartosci);
    }

    // Every row of Uprawnienia but the marker row, by person and device.
    std::vector<Prawo> prawa() const
    {
        auto db = installation->monitor();
        std::vector<Prawo> wynik;
        // Rows are compared as a list, so the order must be fixed: rowid settles it between two
        // rows of the same pair, which come back as they were inserted.
        auto stmt = db->prepare(QStringLiteral(
            "SELECT NrKAV, NazwaKAV, IDosoby, Nazwisko, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8 "
            "FROM Uprawnienia WHERE NrKAV <> '9999' ORDER BY IDosoby, NrKAV, rowid"));
        while (stmt.step()) {
            Prawo p{stmt.column(0).toString(), stmt.column(1).toString(), long(stmt.column(2).toLongLong()),
                    stmt.column(3).toString(), {}};
            // Columns 0 to 3 hold the device and the person, so code n sits in column 4 + n, up to
            // column 11.
            for (int n = 0; n < 8; ++n)
                p.st[n] = stmt.column(4 + n).toInt();
            wynik.push_back(p);
        }
        return wynik;
    }

    int wierszeZFL1() const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE FL1 = TRUE"))
            .toInt();
    }

    // Relies on SetUp having stored 7 and false: finding 2 and true afterwards shows that this
    // copy raised the change.
    static void oczekujPrzepisania(const WynikPrzepisania& wynik)
    {
        EXPECT_FALSE(wynik.blad);
        EXPECT_FALSE(wynik.komunikat);
        EXPECT_TRUE(wynik.uruchomWysylke);
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 2);
        EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    }

    // A failure: a critical message holding `przyczyna`, nothing pending raised.
    static void oczekujBledu(const WynikPrzepisania& wynik, const QString& przyczyna)
    {
        // The optional is dereferenced below, so an empty one must stop here. ASSERT leaves only
        // this helper; the calling test carries on with its own checks.
        ASSERT_TRUE(wynik.blad);
        EXPECT_EQ(wynik.blad->ikona, MsgIcon::Critical);
        EXPECT_TRUE(wynik.blad->tekst.contains(przyczyna, Qt::CaseInsensitive)) << wynik.blad->tekst.toStdString();
        EXPECT_FALSE(wynik.komunikat);
        EXPECT_FALSE(wynik.uruchomWysylke);
        // These are the values SetUp stored, so the failed copy must not have touched either of
        // them.
        EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 7);
        EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    }

};

// Each of the two rows is left out for its own reason: the first has FL1 clear, the second has FL2
// set although FL1 is set as well.
TEST_F(PrzepiszUprawnieniaTest, NothingChangedShowsText72AndRaisesNothing)
{
    dodaj({.fl1 = false});
    dodaj({.idOsoby = 6, .fl1 = true, .fl2 = true});  // changed, but removed

    const WynikPrzepisania wynik = PrzepiszUprawnieniaDoMonitora();

    EXPECT_FALSE(wynik.blad);
    // Having nothing to send is reported through komunikat, not blad, so a caller can tell it from
    // a failure.
    EXPECT_EQ(wynik.komunikat, NicDoPrzeslania);
    EXPECT_FALSE(wynik.uruchomWysylke);
    EXPECT_EQ(zmianyDoWyslania().KodAkcjiOsoby, 7);
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_TRUE(prawa().empty());
}

TEST_F(PrzepiszUprawnieniaTest, NewPairIsInsertedWithPositionNumbersAndNames)
{
    dodaj({.st = {QStringLiteral("001"), QStringLiteral("200"), QStringLiteral("   "), QStringLiteral("000"),
                  QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("   ")}});

    oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

    EXPECT_EQ(prawa(), (std::vector<Prawo>{{"0012", "Magazyn", 5, "Nowak Jan", {1, 200, 0, 0, 0, 0, 0, 0}}}));
    // The copy reads FL1 without clearing it, so the same row would be selected again by a second
    // run.
    EXPECT_EQ(wierszeZFL1(), 1) << "the source rows stay pending until the reader program carried them";
}

TEST_F(PrzepiszUprawnieniaTest, PositionCodesBecomeTheNumberOfTheirLeadingDigits)
{
    dodaj({.st = {QStringLiteral("   "), QStringLiteral("000"), QStringLiteral("017"), QStringLiteral("200"),
                  QStringLiteral("205"), QStringLiteral("x12"), QStringLiteral(" 12"), QVariant()}});

    oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

    // Must stop the test when the count is wrong, since the next check indexes the first row.
    ASSERT_EQ(prawa().size(), 1u);
    // blanks, "000", a position, all positions, a zone, no leading digit,
    // a leading blank, Null
    EXPECT_EQ(prawa()[0].st, (std::array<int, 8>{0, 0, 17, 200, 205, 0, 12, 0}));
}

TEST_F(PrzepiszUprawnieniaTest, ExistingPairGetsOnlyItsPositionsRewritten)
{
    // The stored names differ from those in the changed row, so an update that also rewrote names
    // would show up.
    dodajPrawo({"0012", "Stara nazwa", 5, "Kowalska Anna", {9, 9, 9, 9, 9, 9, 9, 9}});
    dodajPrawo({"0012", "Stara nazwa", 5, "Kowalska Anna", {8, 8, 8, 8, 8, 8, 8, 8}});  // a pair stored twice
    // Same person, another device: the sevens survive only if rows are matched by device number
    // and person together.
    dodajPrawo({"0013", "Inne", 5, "Kowalska Anna", {7, 7, 7, 7, 7, 7, 7, 7}});
    // Two codes are given and six are Null, yet all eight nines must go: the result is 3, 202 and
    // six zeros.
    dodaj({.nazwa = "Magazyn", .nazwisko = "Nowak Anna", .st = {QStringLiteral("003"), QStringLiteral("202")}});

    oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

    const Prawo zmienione{"0012", "Stara nazwa", 5, "Kowalska Anna", {3, 202, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(prawa(), (std::vector<Prawo>{zmienione, zmienione, {"0013", "Inne", 5, "Kowalska Anna",
                                                                   {7, 7, 7, 7, 7, 7, 7, 7}}}));
}

TEST_F(PrzepiszUprawnieniaTest, AccessMode0DeletesThePairWhetherOrNotItHasRows)
{
    struct Przypadek {
        const char* nazwa;
        std::vector<Prawo> przed;
        std::vector<Prawo> po;
    };
    const Prawo innegoUrzadzenia{"0013", "Inne", 5, "Nowak Jan", {4, 0, 0, 0, 0, 0, 0, 0}};
    const Prawo pary{"0012", "Magazyn", 5, "Nowak Jan", {1, 0, 0, 0, 0, 0, 0, 0}};
    const std::vector<Przypadek> przypadki = {
        {"pair stored twice", {pary, pary, innegoUrzadzenia}, {innegoUrzadzenia}},
        {"no row of the pair", {innegoUrzadzenia}, {innegoUrzadzenia}},
        {"empty table", {}, {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case needs a fresh installation and a reset pending state. The fixture is already
        // set up on entry, so tearing down first keeps the calls paired with the TearDown that
        // GoogleTest runs at the end.
        TearDown();
        SetUp();
        for (const Prawo& prawo : p.przed)
            dodajPrawo(prawo);
        dodaj({.idTrybu = 0});

        // A deletion that matches no row still counts as a copied change, so the pending change is
        // raised in all three cases.
        oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

        EXPECT_EQ(prawa(), p.po);
    }
}

TEST_F(PrzepiszUprawnieniaTest, RemovedRowIsNotCopied)
{
    // The one row that qualifies; without it the copy would answer that there is nothing to send.
    dodaj({.idOsoby = 5});
    dodaj({.idOsoby = 6, .fl2 = true});
    // FL2 outweighs mode 0: the row is skipped altogether, so the stored right of person 7 is not
    // deleted.
    dodaj({.idOsoby = 7, .idTrybu = 0, .fl2 = true});
    dodajPrawo({"0012", "Magazyn", 7, "Nowak Jan", {1, 0, 0, 0, 0, 0, 0, 0}});

    oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

    const std::vector<Prawo> oczekiwane = {{"0012", "Magazyn", 5, "Nowak Jan", {1, 0, 0, 0, 0, 0, 0, 0}},
                                           {"0012", "Magazyn", 7, "Nowak Jan", {1, 0, 0, 0, 0, 0, 0, 0}}};
    EXPECT_EQ(prawa(), oczekiwane);
}

TEST_F(PrzepiszUprawnieniaTest, TwoRowsOfOneNewPairGiveOneRowWithTheLaterCodes)
{
    dodaj({.st = {QStringLiteral("001")}});
    // By now the pair exists, so this row has to update what the first one inserted: 1 becomes 2
    // and the second code becomes 3.
    dodaj({.st = {QStringLiteral("002"), QStringLiteral("003")}});

    oczekujPrzepisania(PrzepiszUprawnieniaDoMonitora());

    EXPECT_EQ(prawa(), (std::vector<Prawo>{{"0012", "Magazyn", 5, "Nowak Jan", {2, 3, 0, 0, 0, 0, 0, 0}}}));
}

TEST_F(PrzepiszUprawnieniaTest, FailedWriteRollsTheWholeCopyBack)
{
    const Prawo istniejace{"0012", "Magazyn", 5, "Nowak Jan", {9, 0, 0, 0, 0, 0, 0, 0}};
    const Prawo usuwane{"0012", "Magazyn", 8, "Nowak Jan", {1, 0, 0, 0, 0, 0, 0, 0}};
    dodajPrawo(istniejace);
    dodajPrawo(usuwane);
    // ABORT undoes just the failing statement and leaves the transaction open, so the earlier
    // update and delete vanish only if the copy itself rolls back. The condition on 666 lets the
    // other inserts through.
    installation->monitor()->execute(
        QStringLiteral("CREATE TRIGGER odmowa BEFORE INSERT ON Uprawnienia WHEN NEW.IDosoby = 666 "
                       "BEGIN SELECT RAISE(ABORT, 'zapis odrzucony'); END"));
    dodaj({.idOsoby = 5, .st = {QStringLiteral("003")}});  // an update before the failure
    dodaj({.idOsoby = 8, .idTrybu = 0});                     // a delete before it
    dodaj({.idOsoby = 666});                                 // the insert that fails
    dodaj({.idOsoby = 7});                                   // an insert after it

    oczekujBledu(PrzepiszUprawnieniaDoMonitora(), QStringLiteral("zapis odrzucony"));

    // Person 5 keeps the 9, person 8 is still there and person 7 was not added.
    EXPECT_EQ(prawa(), (std::vector<Prawo>{istniejace, usuwane}));
}

// The monitor database or the changed rows can't be read: a critical message
// with the database's reason, nothing written, nothing raised.
struct NieczytelneZrodlo {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* nazwa;
    std::function<void(kavtest::TestInstallation&)> zepsuj;
    QString przyczyna;
};

class NieczytelneZrodloTest : public PrzepiszUprawnieniaTest,
                              public ::testing::WithParamInterface<NieczytelneZrodlo> {};

TEST_P(NieczytelneZrodloTest, ShowsTheReasonAndRaisesNothing)
{
    // Has to come before the damage: one case drops the very table this row is inserted into.
    dodaj({});
    GetParam().zepsuj(*installation);

    oczekujBledu(PrzepiszUprawnieniaDoMonitora(), GetParam().przyczyna);
}

INSTANTIATE_TEST_SUITE_P(
    Zrodla, NieczytelneZrodloTest,
    ::testing::Values(
        NieczytelneZrodlo{"MonitorDatabaseMissing",
                          [](kavtest::TestInstallation& i) {
                              // ASSERT returns from the lambda alone, which is possible because
                              // the lambda returns void.
                              ASSERT_TRUE(QFile::remove(i.path(QStringLiteral("\\Monitor\\BazaMonitora.mdb"))));
                          },
                          QStringLiteral("BazaMonitora")},
        NieczytelneZrodlo{"SelectionUnreadable",
                          [](kavtest::TestInstallation& i) {
                              i.terminale()->execute(QStringLiteral("DROP TABLE OsobyWTerminalu"));
                          },
                          QStringLiteral("OsobyWTerminalu")}),
    [](const ::testing::TestParamInfo<NieczytelneZrodlo>& info) { return std::string(info.param.nazwa); });

}  // namespace
