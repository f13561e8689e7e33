// Taking a configuration read back from a device over, on a test
// installation: the device's parameters and zones, the file, the person
// records that rebuild the device's persons and the rights copy, the person
// work table, and each person's own row.

#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/ZnakiSterujace.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "link/OdbiorKonfiguracji.h"
#include "link/OsobaZUrzadzenia.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/OsobyTab.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/OdczytanaKonfiguracja.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Records are built from these pieces. Karta is a full 14-character card number, and Zera16 stands
// for eight pairs of hex digits, one pair for each of ST1 to ST8, so it grants nothing at any of
// them.
const QString ESC = ZnakiSterujace::ZnakESC;
const QString Karta = QStringLiteral("00000012345678");
const QString Zera16 = QString(16, u'0');

// Each test starts with a new installation that holds device 0012. A test seeds rows through the
// dodaj helpers, runs the take-over, and reads the stored result back with plain SQL instead of
// through the code under test, so an error in the product's own reading can't hide one in its
// writing.
class OdbiorKonfiguracjiTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        // The base class goes first because dodajUrzadzenie below needs its installation.
        NaInstalacji::SetUp();
        // The clock stands still because stored texts contain the time: the ID of person 45 is
        // expected as "24-03-14 10:05" followed by "45".
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 14), QTime(10, 5)));
        // Window 1 gets its hours here, and a record naming window 1 is expected to show them as
        // "08:00 - 16:30". Only the time of day matters; 1899-12-30 is the zero day of Access
        // dates.
        Bramki()[1].DataOd = QDateTime(QDate(1899, 12, 30), QTime(8, 0));
        Bramki()[1].DataDo = QDateTime(QDate(1899, 12, 30), QTime(16, 30));
        dodajUrzadzenie(QStringLiteral("0012"), IdTypuKAV, QStringLiteral("57"));
    }

    void dodajUrzadzenie(const QString& numer, int idTypu, const QString& wersja)
    {
        // The starting values differ from those the test headers carry (16 keys against 32, 5
        // against 7, 20 against 25), so a column that was left alone can be told from one that was
        // written. Strefa9 full of 'A' does the same for a zone beyond those the version has.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, WersjaDEP, IloscKluczy, IloscSchowkow, "
                           "CzasRygla, CzasSchowka, SaBramki, AktywacjaKart, Monitor, Strefa9) "
                           "VALUES (?, ?, 'KAV', 'Magazyn', ?, 16, 1, 5, 20, 0, 0, 'FLAGI', ?)"),
            {numer, idTypu, wersja, QString(48, u'A')});
    }

    KontekstKonfiguracji kontekst(const QString& numer = QStringLiteral("0012"), int idTypu = IdTypuKAV,
                                  const QString& wersja = QStringLiteral("57")) const
    {
        // The defaults repeat the row SetUp inserts. A test that changes the row's version or uses
        // another device has to pass the matching values, since the context is not read from the
        // table.
        return {numer, idTypu, wersja, QString(), false};
    }

    QVariant wartosc(const QString& sql, const QVariantList& parametry = {}) const
    {
        return installation->terminale()->scalar(sql, parametry);
    }
    QVariant urzadzenie(const QString& kolumna, const QString& numer = QStringLiteral("0012")) const
    {
        // The column name goes in as text because SQL can bind values but not names; the device
        // number is bound.
        return wartosc(QStringLiteral("SELECT %1 FROM Terminale WHERE Numer = ?").arg(kolumna), {numer});
    }
    QVariant wUrzadzeniu(long idOsoby, const QString& kolumna) const
    {
        // The person alone is looked up, not the device, so this suits only tests in which one
        // device holds that person.
        return wartosc(QStringLiteral("SELECT %1 FROM OsobyWTerminalu WHERE IdOsoby = ?").arg(kolumna),
                       {qlonglong(idOsoby)});
    }
    QVariant osoba(long idOsoby, const QString& kolumna) const
    {
        return wartosc(QStringLiteral("SELECT %1 FROM Osoby WHERE IdOsoby = ?").arg(kolumna), {qlonglong(idOsoby)});
    }
    int ile(const QString& tabela, const QString& warunek, const QVariantList& parametry = {}) const
    {
        return wartosc(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, warunek), parametry).toInt();
    }

    void dodajOsobeWUrzadzeniu(const QString& numer, long idOsoby, bool fl2)
    {
        // FL2 true marks the person as removed from the device; a take-over leaves such rows in
        // place.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, FL2) VALUES (?, ?, ?)"),
            {numer, qlonglong(idOsoby), fl2});
    }

    // The rows of the rights copy: device, person, ST1..ST8.
    QStringList kopiaPraw() const
    {
        QStringList wiersze;
        platform::db::Recordset rs;
        const auto monitor = installation->monitor();
        // The order by device and person makes the list comparable as a whole. Rows of number 9999
        // are left out, so they never need to be expected.
        rs.open(*monitor, QStringLiteral("SELECT NrKAV, NazwaKAV, IDosoby, Nazwisko, ST1, ST2, ST3, ST4, ST5, ST6, "
                                         "ST7, ST8 FROM Uprawnienia WHERE NrKAV <> '9999' ORDER BY NrKAV, IDosoby"));
        for (; !rs.eof(); rs.moveNext()) {
            // Each row becomes one text of twelve fields. A column without a value gives an empty
            // field, so a row seeded by dodajDoKopiiPraw reads "0013||99||1|0|0|0|0|0|0|0".
            QStringList pola;
            for (int i = 0; i < 12; ++i)
                pola << rs.value(i).toString();
            wiersze << pola.join(u'|');
        }
        return wiersze;
    }
    void dodajDoKopiiPraw(const QString& numer, long idOsoby)
    {
        // ST1 is 1, a value the test records give to no device other than 0012, and the two names
        // stay unset, so a seeded row can't be taken for one the take-over wrote.
        installation->monitor()->execute(QStringLiteral("INSERT INTO Uprawnienia (NrKAV, IDosoby, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8) "
                                                        "VALUES (?, ?, 1, 0, 0, 0, 0, 0, 0, 0)"),
                                         {numer, qlonglong(idOsoby)});
    }

    // Dialogs are caught here while the test runs. Most tests end by expecting no calls, because a
    // take-over reports through its result and not through messages.
    kavtest::ScopedFakeDialogs dialogs;
};

// --- The device's parameters, zones and persons, and the file ---

TEST_F(OdbiorKonfiguracjiTest, TakesTheFileOver)
{
    // Version 41 has 8 zones, which decides that the ninth line after the header belongs to the
    // persons. The row is changed here and the context below is given "41" too, so that both say
    // the same.
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET WersjaDEP = '41' WHERE Numer = '0012'"));
    // The device is made current while its row still has 16 keys. Finding 32 in
    // biezaceUrzadzenie() later therefore proves a reload and not a late first load.
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    // Three rows for three outcomes: a person in use on this device, who goes; a removed one on
    // this device, who stays; and person 7 again on another device, who stays.
    dodajOsobeWUrzadzeniu(QStringLiteral("0012"), 7, false);
    dodajOsobeWUrzadzeniu(QStringLiteral("0012"), 8, true);
    dodajOsobeWUrzadzeniu(QStringLiteral("0013"), 7, false);
    // The header gives 32 keys from "032", a bolt time of 7 from "07", a time of 25 from "25" and
    // gates from the closing "1". No field reads 005 for the expected IloscSchowkow of 5; "002"
    // and "003" add up to it.
    QStringList linie{QStringLiteral("0012" "032" "002" "003" "035" " " "07" "25" "1")};
    for (int k = 1; k <= 8; ++k)
        linie << QStringLiteral("0012%1").arg(k, 3, 10, QLatin1Char('0'));
    // The person line has no ESC of its own, yet the buffer is expected to begin with one: for
    // this device the reader puts it before the text that follows the device number.
    linie << QStringLiteral("0012") + QString(20, u'7');
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(installation->folder(), QStringLiteral("0012"), linie));

    const KontekstKonfiguracji k = kontekst(QStringLiteral("0012"), IdTypuKAV, "41");
    const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(k);
    ASSERT_TRUE(konfiguracja);
    EXPECT_EQ(konfiguracja->buforOsob, ESC + QString(20, u'7'));

    const WynikOdbioru wynik = OdbierzKonfiguracje(*konfiguracja, {k, false}, [](int) {});

    EXPECT_FALSE(wynik.blad);
    // The file goes once everything is stored. Reading alone doesn't remove it, which is what lets
    // a failed take-over be repeated.
    EXPECT_FALSE(QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0012"))));
    EXPECT_EQ(urzadzenie(QStringLiteral("IloscKluczy")).toInt(), 32);
    EXPECT_EQ(urzadzenie(QStringLiteral("IloscSchowkow")).toInt(), 5);
    EXPECT_EQ(urzadzenie(QStringLiteral("CzasRygla")).toInt(), 7);
    EXPECT_EQ(urzadzenie(QStringLiteral("CzasSchowka")).toInt(), 25);
    EXPECT_TRUE(urzadzenie(QStringLiteral("SaBramki")).toBool());
    EXPECT_EQ(biezaceUrzadzenie().Dane().IloscKluczy, 32) << "the current device is loaded anew";
    for (int k = 1; k <= 8; ++k) {
        QString strefa(48, u'0');
        // A zone is 48 hex digits of four positions each, the lowest position in the lowest bit.
        // Zone k was given position k, so for k = 6 the digit at index 5 / 4 = 1 is "1248"[5 % 4]
        // = '2', and the zone reads "02" followed by zeros.
        strefa[(k - 1) / 4] = QLatin1Char("1248"[(k - 1) % 4]);
        EXPECT_EQ(urzadzenie(QStringLiteral("Strefa%1").arg(k)).toString(), strefa) << k;
    }
    EXPECT_EQ(urzadzenie(QStringLiteral("Strefa9")).toString(), QString(48, u'A')) << "version 41 has 8 zones";
    // The monitor database has its own Terminale table, so the zones have to arrive there as well.
    EXPECT_EQ(installation->monitor()
                  ->scalar(QStringLiteral("SELECT Strefa1 FROM Terminale WHERE numer = '0012'"))
                  .toString(),
              "1" + QString(47, u'0'));
    // The device's persons go; removed ones and other devices' stay.
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0012' AND FL2 = FALSE AND IdOsoby = 7")), 0);
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0012' AND FL2 = TRUE")), 1);
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0013'")), 1);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The reader gives no configuration when the file is absent, so there is nothing to pass on to the
// take-over. The seeded person and the 16 keys show that the attempt to read writes nothing
// itself.
TEST_F(OdbiorKonfiguracjiTest, WithoutTheFileNothingChanges)
{
    dodajOsobeWUrzadzeniu(QStringLiteral("0012"), 7, false);

    EXPECT_FALSE(CzytajOdczytanaKonfiguracje(kontekst()));

    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0012'")), 1);
    EXPECT_EQ(urzadzenie(QStringLiteral("IloscKluczy")).toInt(), 16);
}

TEST_F(OdbiorKonfiguracjiTest, ADeviceWithoutARowGetsNothingAndNoMessage)
{
    // The file has a header and a single zone line, fewer than version 57 has zones. It is still
    // read, and the person buffer comes out empty, without even an ESC.
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(
        installation->folder(), QStringLiteral("0077"),
        {QStringLiteral("0077" "032" "002" "003" "035" " " "07" "25" "1"), QStringLiteral("0077001")}));

    const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(kontekst(QStringLiteral("0077")));
    ASSERT_TRUE(konfiguracja);
    EXPECT_EQ(konfiguracja->buforOsob, QString());

    const WynikOdbioru wynik = OdbierzKonfiguracje(*konfiguracja, {kontekst(QStringLiteral("0077")), false}, [](int) {});

    EXPECT_FALSE(wynik.blad);
    // The take-over updates rows and doesn't create them: a number unknown to Terminale stays
    // unknown in both databases, and that counts as no failure.
    EXPECT_EQ(ile(QStringLiteral("Terminale"), QStringLiteral("Numer = '0077'")), 0);
    EXPECT_EQ(installation->monitor()->scalar(QStringLiteral("SELECT COUNT(*) FROM Terminale WHERE numer = '0077'")).toInt(), 0);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The version decides how the header line is read, and the type in the device's row decides which
// part of it is written. The table takes one line through both, so a column keeps its starting
// value if either step leaves it out.
TEST_F(OdbiorKonfiguracjiTest, TheHeaderWritesByTheRowsType)
{
    struct Przypadek {
        const char* nazwa;
        int idTypu;
        QString wersja;
        QString linia;
        // IloscKluczy, IloscSchowkow, CzasRygla, CzasSchowka, SaBramki, AktywacjaKart, Monitor
        QVariantList kolumny;
    };
    // The last "1" is card activation, which is taken at version 57 and ignored at 56. The same
    // line read as version 61 yields nothing, so every column keeps its old value.
    const QString dlugi = QStringLiteral("0012" "032" "002" "003" "035" " " "07" "25" "1" "1");
    // In the short form "0012x07301" the character after the number is passed over, then come 07,
    // 30 and 1 for the two times and the gates. For TROM the times and gates come from the panel
    // part behind the long form: "10110001" goes to Monitor, five characters are passed over, and
    // 03, 15 and 1 follow.
    const Przypadek przypadki[] = {
        {"KAV long form", IdTypuKAV, "57", dlugi, {32, 5, 7, 25, true, true, "FLAGI"}},
        {"KAV below 57: card activation kept", IdTypuKAV, "56", dlugi, {32, 5, 7, 25, true, false, "FLAGI"}},
        {"KAV short form A: counts kept", IdTypuKAV, "A0", "0012x07301", {16, 1, 7, 30, true, false, "FLAGI"}},
        {"KAV header read as nothing", IdTypuKAV, "61", dlugi, {16, 1, 5, 20, false, false, "FLAGI"}},
        {"TROM panel part", IdTypuTROM, "57", dlugi + "10110001" "xxxxx" "03" "15" "1",
         {16, 1, 3, 15, true, false, "10110001"}},
        {"BEL writes nothing", IdTypuBEL, "57", dlugi, {16, 1, 5, 20, false, false, "FLAGI"}},
    };
    const QStringList nazwy = {"IloscKluczy", "IloscSchowkow", "CzasRygla", "CzasSchowka",
                               "SaBramki",    "AktywacjaKart", "Monitor"};
    for (const Przypadek& p : przypadki) {
        // The position in the table is part of the number, so cases of the same type don't share a
        // row. It is worked out from the element's address, which requires the loop variable to
        // stay a reference; with a copy the subtraction would be meaningless.
        const QString numer = QStringLiteral("0%1").arg(p.idTypu * 100 + int(&p - przypadki));
        dodajUrzadzenie(numer, p.idTypu, p.wersja);

        // The type is not passed in. The function has only the number to go by, so the row must be
        // inserted before this call.
        ZapiszNaglowekKonfiguracji(BazaTerminale(), numer, CzytajNaglowekKonfiguracji(p.linia, p.wersja));

        for (int i = 0; i < nazwy.size(); ++i)
            EXPECT_EQ(urzadzenie(nazwy[i], numer).toString(), p.kolumny[i].toString()) << p.nazwa << " " << nazwy[i].toStdString();
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// --- Person records ---

// The take-over of a file holding only the person records of `bufor`.
WynikOdbioru Zapisz(const QString& bufor, const KontekstKonfiguracji& k, bool pinIKarta = false)
{
    // Without a header and zones the device's parameters stay as they are, and a test sees only
    // the effect of the records. The device must already have its row, from which the "Magazyn" in
    // the stored rows comes.
    return OdbierzKonfiguracje({std::nullopt, {}, bufor, {}}, {k, pinIKarta}, [](int) {});
}

// A record is an ESC, the person's id, 14 characters of card, 4 of PIN, the mode digit, two window
// digits, two hex digits for the days, 16 for ST1 to ST8 and the language digit. Three records
// cover a full one, a blocked one and one without a mode.
TEST_F(OdbiorKonfiguracjiTest, RecordsRebuildTheDeviceRowsTheRightsCopyAndThePersons)
{
    // Person 99 is in none of the records. The row of device 0012 must vanish when its copy is
    // rebuilt, and the same person's row at 0013 must survive.
    dodajDoKopiiPraw(QStringLiteral("0012"), 99);
    dodajDoKopiiPraw(QStringLiteral("0013"), 99);
    // Mode digit 5 is 4 for blocked plus 1 for PIN, and 8 leaves no mode at all. The third record
    // also lacks its language digit, which is no error.
    const QString bufor =
        ESC + "0045" + Karta + "4321" + "2" "1" "9" "03" "0102C80000000000" "2" +  // KARTA, windows 1 and 9
        ESC + "0046" + Karta + "1111" + "5" "0" "0" "00" + Zera16 + "0" +           // PIN, blocked
        ESC + "0047" + Karta + "2222" + "8" "0" "0" "00" + Zera16;                  // mode 0

    const WynikOdbioru wynik = Zapisz(bufor, kontekst());

    // A record without a mode is counted as read and not as faulty, although it makes no device
    // row.
    EXPECT_EQ(wynik.rekordy, 3);
    EXPECT_EQ(wynik.bledne, 0);

    // Hex C8 in the third pair becomes "200" in ST3, and a pair of zeros becomes three blanks, not
    // "000". Day byte 03 has its two lowest bits set and goes with Pn and Wt being false, so a set
    // bit takes a day away. Window 9 shows the word "Nadzór" instead of hours.
    const struct {
        const char* kolumna;
        QVariant wartosc;
    } kolumny45[] = {
        {"IdTerm", "0012"},
        {"Typ", 1},
        {"Nazwa", "Magazyn"},
        {"Nazwisko", "Użytkownik (45)"},
        {"ID", "24-03-14 10:0545"},
        {"DataUtworzenia", " KAV24-03-14 10:05"},
        {"FL1", false},
        {"FL2", false},
        {"Wyslany", true},
        {"Aktywny", true},
        {"TrybDostepu", "KARTA"},
        {"IdTrybu", 2},
        {"IdBramki", 1},
        {"OdDoGodziny", "08:00 - 16:30"},
        {"IdBramkiB", 9},
        {"OdDoGodzinyB", "Nadzór"},
        {"Pn", false},
        {"Wt", false},
        {"Sr", true},
        {"Nd", true},
        {"ST1", "001"},
        {"ST3", "200"},
        {"ST4", "   "},
        {"DoKiedy", QVariant()},
    };
    for (const auto& k : kolumny45)
        EXPECT_EQ(wUrzadzeniu(45, k.kolumna), k.wartosc) << k.kolumna;
    EXPECT_EQ(wUrzadzeniu(46, "TrybDostepu").toString(), "PIN");
    EXPECT_FALSE(wUrzadzeniu(46, "Aktywny").toBool());
    // Window 0 means no window, stored as twelve blanks and not as an empty text.
    EXPECT_EQ(wUrzadzeniu(46, "OdDoGodziny").toString(), QString(12, u' '));
    EXPECT_EQ(ile("OsobyWTerminalu", "IdOsoby = 47"), 0);

    // The same rights are plain numbers here: 01, 02 and C8 give 1, 2 and 200, and none is 0,
    // where the device row has blanks. Person 47 is missing, because a record without a mode gets
    // no row here either.
    EXPECT_EQ(kopiaPraw(), QStringList({"0012|Magazyn|45|Użytkownik (45)|1|2|200|0|0|0|0|0",
                                        "0012|Magazyn|46|Użytkownik (46)|0|0|0|0|0|0|0|0", "0013||99||1|0|0|0|0|0|0|0"}));

    // Every record fills its work-table entry; a mode also makes the person.
    const WpisOsobyTab* wpis47 = osobyTab().wpis(47);
    ASSERT_TRUE(wpis47);
    // The stored PIN is the id in five digits followed by the four of the record: 00047 and 2222.
    EXPECT_EQ(wpis47->Pin.tekst(), "000472222");
    EXPECT_EQ(wpis47->Karta.tekst(), Karta);
    EXPECT_EQ(osobyTab().wpis(45)->KodJezyka, 2);
    // The work table holds the language padded with blanks to 15 characters. The person's row gets
    // it without the padding, as the check on Osoby below shows.
    EXPECT_EQ(osobyTab().wpis(45)->Jezyk.tekst(), "Angielski      ");
    EXPECT_EQ(ile("Osoby", "IdOsoby IN (45, 46)"), 2);
    EXPECT_EQ(ile("Osoby", "IdOsoby = 47"), 0);
    EXPECT_EQ(osoba(45, "Jezyk").toString(), "Angielski");
    EXPECT_EQ(osoba(46, "Jezyk").toString(), "Polski");
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// An empty buffer means that the device has no persons, not that there is nothing to do. Its old
// rights must go, or the copy would list people the device no longer knows; other devices keep
// theirs.
TEST_F(OdbiorKonfiguracjiTest, AnEmptyBufferEmptiesTheDevicesRightsCopy)
{
    dodajDoKopiiPraw(QStringLiteral("0012"), 99);
    dodajDoKopiiPraw(QStringLiteral("0013"), 99);

    const WynikOdbioru wynik = Zapisz(QString(), kontekst());

    EXPECT_EQ(wynik.rekordy, 0);
    EXPECT_EQ(wynik.bledne, 0);
    EXPECT_EQ(kopiaPraw(), QStringList({"0013||99||1|0|0|0|0|0|0|0"}));
}

// The work table ends at id 64000, and the person's row is written from the work table, so a
// higher id gets neither. The device row and the rights copy don't depend on it, and the record
// counts as good.
TEST_F(OdbiorKonfiguracjiTest, AnIdAbove64000GetsItsDeviceRowsButNoPersonRow)
{
    dodajUrzadzenie(QStringLiteral("3100"), IdTypuKAV, QStringLiteral("60"));

    // Ids take five digits here, against four in the records of device 0012. The record also stops
    // after the mode digit; the fields it lacks count as zero, which gives eight rights of 0.
    const WynikOdbioru wynik =
        Zapisz(ESC + "65000" + Karta + "4321" + "1", kontekst(QStringLiteral("3100"), IdTypuKAV, "60"));

    EXPECT_EQ(wynik.bledne, 0);
    EXPECT_EQ(ile("OsobyWTerminalu", "IdOsoby = 65000 AND IdTerm = '3100'"), 1);
    EXPECT_EQ(kopiaPraw(), QStringList({"3100|Magazyn|65000|Użytkownik (65000)|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(ile("Osoby", "IdOsoby = 65000"), 0);
    EXPECT_FALSE(osobyTab().wpis(65000));
}

// A record carries no name, department or function. They come from the person's work-table entry
// if something filled it earlier; otherwise the name would be "Użytkownik (45)".
TEST_F(OdbiorKonfiguracjiTest, TheNameDepartmentAndFunctionComeFromWhatAnImportLeft)
{
    // doZapisu gives a pointer into the work table itself, so these assignments are what the
    // take-over finds. It is null for ids outside the table, which 45 is not.
    WpisOsobyTab* wpis = osobyTab().doZapisu(45);
    wpis->Nazwisko = QStringLiteral("Kowalski Jan");
    wpis->Dzial = QStringLiteral("Kadry");
    wpis->Funkcja = QStringLiteral("Kierowca");
    wpis->KodJezyka = 3;

    // The language digit is no digit: the entry keeps its code.
    Zapisz(ESC + "0045" + Karta + "4321" + "1" "0" "0" "00" + Zera16 + "x", kontekst());

    EXPECT_EQ(osoba(45, "NazwiskoImie").toString(), "Kowalski Jan");
    EXPECT_EQ(osoba(45, "Nazwadziału").toString(), "Kadry");
    EXPECT_EQ(osoba(45, "funkcja").toString(), "Kierowca");
    // Code 3 can only come from the entry, since the record ends in "x". The language name
    // "Litewski" is then derived from that code.
    EXPECT_EQ(osoba(45, "KodJezyka").toInt(), 3);
    EXPECT_EQ(osoba(45, "Jezyk").toString(), "Litewski");
    EXPECT_EQ(wUrzadzeniu(45, "Nazwisko").toString(), "Kowalski Jan");
}

// A record whose rows can't be written is counted, and the take-over goes on to the next one. Each
// case breaks a different table and expects the same count, whichever of the writes fails.
TEST_F(OdbiorKonfiguracjiTest, RecordsWhoseRowsFailAreCounted)
{
    // The third record has mode 0 and so writes no rows that could fail. That is why 2 of the 3
    // records are expected as faulty in every case.
    const QString bufor = ESC + "0045" + Karta + "4321" + "1" + ESC + "0046" + Karta + "4321" + "2" + ESC + "0047" +
                          Karta + "4321" + "0";
    const struct {
        const char* nazwa;
        std::function<void(kavtest::TestInstallation&)> psuj;
    } przypadki[] = {
        {"the monitor database is missing",
         [](kavtest::TestInstallation& i) { QFile::remove(i.path(QStringLiteral("\\Monitor\\BazaMonitora.mdb"))); }},
        {"the persons can't be read",
         [](kavtest::TestInstallation& i) { i.terminale()->execute(QStringLiteral("DROP TABLE Osoby")); }},
        {"the device rows are refused",
         [](kavtest::TestInstallation& i) {
             // ABORT undoes only the refused statement and leaves the transaction open, so the
             // remaining records can still be handled. ROLLBACK would end the whole take-over
             // instead.
             i.terminale()->execute(QStringLiteral("CREATE TRIGGER odmowa BEFORE INSERT ON OsobyWTerminalu "
                                                   "BEGIN SELECT RAISE(ABORT, 'odmowa'); END"));
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case ruins its installation, so the next needs a new one. Calling the pair in this
        // order keeps the framework's own SetUp before the test and TearDown after it balanced.
        TearDown();
        SetUp();
        p.psuj(*installation);

        const WynikOdbioru wynik = Zapisz(bufor, kontekst());

        // Faulty records are no failure of the take-over: blad stays empty and only the count
        // tells of them.
        EXPECT_FALSE(wynik.blad);
        EXPECT_EQ(wynik.rekordy, 3);
        EXPECT_EQ(wynik.bledne, 2);
        EXPECT_TRUE(dialogs->calls().isEmpty());
    }
}

// --- Whole or not at all ---

TEST_F(OdbiorKonfiguracjiTest, AFailureBeyondARecordTakesNothingOverAndKeepsTheFile)
{
    dodajOsobeWUrzadzeniu(QStringLiteral("0012"), 7, false);
    dodajDoKopiiPraw(QStringLiteral("0012"), 7);
    // The failure is placed at the third zone so that the header and two zones have their turn
    // before it. If they weren't rolled back, 32 keys or a new Strefa1 would remain.
    const QStringList linie = {QStringLiteral("0012" "032" "002" "003" "035" " " "07" "25" "1"), QStringLiteral("0012001"),
                               QStringLiteral("0012002"), QStringLiteral("0012003")};
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(installation->folder(), QStringLiteral("0012"), linie));
    // The third zone can't be written.
    installation->terminale()->execute(QStringLiteral("CREATE TRIGGER odmowa BEFORE UPDATE OF Strefa3 ON Terminale "
                                                      "BEGIN SELECT RAISE(ABORT, 'strefa zablokowana'); END"));
    // The old value is remembered, not assumed, because the inserted row doesn't set Strefa1.
    const QVariant strefa1 = urzadzenie(QStringLiteral("Strefa1"));
    const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(kontekst());
    ASSERT_TRUE(konfiguracja);

    const WynikOdbioru wynik = OdbierzKonfiguracje(*konfiguracja, {kontekst(), false}, [](int) {});

    ASSERT_TRUE(wynik.blad);
    // The database's own text reaches the caller through blad, which is the only place it is told,
    // as no dialog appears.
    EXPECT_TRUE(wynik.blad->contains("strefa zablokowana"));
    // The device is as it was: its person, parameters, zones and rights copy, and the file to take over again.
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0012' AND IdOsoby = 7")), 1);
    EXPECT_EQ(urzadzenie(QStringLiteral("IloscKluczy")).toInt(), 16);
    EXPECT_EQ(urzadzenie(QStringLiteral("Strefa1")), strefa1);
    EXPECT_EQ(kopiaPraw(), QStringList({"0012||7||1|0|0|0|0|0|0|0"}));
    EXPECT_TRUE(QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0012"))));
    EXPECT_TRUE(dialogs->calls().isEmpty());

    installation->terminale()->execute(QStringLiteral("DROP TRIGGER odmowa"));
    // The same configuration object serves a second time: the failed attempt didn't use it up. The
    // file names no persons, so person 7 is gone after this one.
    EXPECT_FALSE(OdbierzKonfiguracje(*konfiguracja, {kontekst(), false}, [](int) {}).blad);
    EXPECT_EQ(urzadzenie(QStringLiteral("IloscKluczy")).toInt(), 32);
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0012'")), 0);
    EXPECT_FALSE(QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0012"))));
}

// A take-over rolled back at its second record: nothing of it is stored,
// and the person work table is as it was, its entries neither filled nor
// changed; one that is stored puts its entries in place.
TEST_F(OdbiorKonfiguracjiTest, ATakeOverRolledBackLeavesThePersonWorkTableAsItWas)
{
    // The entry starts with a card and a PIN that differ from those in the record, and without a
    // language code, so a change to any of the three would show.
    WpisOsobyTab* wpis = osobyTab().doZapisu(45);
    wpis->Nazwisko = QStringLiteral("Kowalski Jan");
    wpis->Karta = QStringLiteral("STARA");
    wpis->Pin = QStringLiteral("000451111");
    // ROLLBACK ends the whole transaction, unlike ABORT, which would only make record 46 a faulty
    // one. It strikes at the second record, so person 45 has already been handled by then and must
    // be undone.
    installation->terminale()->execute(
        QStringLiteral("CREATE TRIGGER przerwij BEFORE INSERT ON OsobyWTerminalu WHEN NEW.IdOsoby = 46 "
                       "BEGIN SELECT RAISE(ROLLBACK, 'przerwane'); END"));
    const QString bufor = ESC + "0045" + Karta + "4321" + "1" "0" "0" "00" + Zera16 + "2" + ESC + "0046" + Karta +
                          "1111" + "1" "0" "0" "00" + Zera16 + "0";

    const WynikOdbioru wynik = Zapisz(bufor, kontekst());

    ASSERT_TRUE(wynik.blad);
    EXPECT_EQ(ile("Osoby", "IdOsoby IN (45, 46)"), 0);
    EXPECT_EQ(ile("OsobyWTerminalu", "IdOsoby IN (45, 46)"), 0);
    ASSERT_TRUE(osobyTab().wpis(45));
    // The card is padded to the field's 14 characters, five letters and nine blanks. It is still
    // the old text, although the record with the new card was handled before the break.
    EXPECT_EQ(osobyTab().wpis(45)->Karta.tekst(), "STARA         ");
    EXPECT_EQ(osobyTab().wpis(45)->Pin.tekst(), "000451111");
    // The first record carried language 2, so a code present here would mean that the entry was
    // filled before the take-over was stored.
    EXPECT_FALSE(osobyTab().wpis(45)->KodJezyka.has_value());
    EXPECT_FALSE(osobyTab().wpis(46));

    installation->terminale()->execute(QStringLiteral("DROP TRIGGER przerwij"));
    EXPECT_FALSE(Zapisz(bufor, kontekst()).blad);
    EXPECT_EQ(osobyTab().wpis(45)->Karta.tekst(), Karta);
    // The id in five digits and the new PIN 4321 replace the old 000451111, while the name, which
    // no record carries, stays.
    EXPECT_EQ(osobyTab().wpis(45)->Pin.tekst(), "000454321");
    EXPECT_EQ(osobyTab().wpis(45)->Nazwisko.tekst().trimmed(), "Kowalski Jan");
    EXPECT_EQ(osobyTab().wpis(46)->Pin.tekst(), "000461111");
}

// The progress is told while the take-over holds the write lock: the first
// record, then at most one every 50 ms of the program's clock (here moved
// on 3 ms at every reading).
TEST_F(OdbiorKonfiguracjiTest, TheProgressIsToldAtMostEvery50Milliseconds)
{
    // Sixty records with ids 0100 to 0159 are enough for more than one notice: even a single clock
    // reading per record adds up to about 180 ms.
    QString bufor;
    for (int id = 100; id < 160; ++id)
        bufor += ESC + QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')) + Karta + "4321" + "1" "0" "0" "00" + Zera16 + "0";
    platform::time::setFixedTime(QDateTime(QDate(2024, 3, 14), QTime(10, 5)), 3);
    std::vector<std::pair<int, QDateTime>> powiadomienia;

    const WynikOdbioru wynik = OdbierzKonfiguracje({std::nullopt, {}, bufor, {}}, {kontekst(), false}, [&](int rekord) {
        // Reading the time here moves the clock on as well. At 3 ms a reading, 17 readings (51 ms)
        // are the fewest that can lie between two notices.
        powiadomienia.emplace_back(rekord, platform::time::now());
    });

    EXPECT_EQ(wynik.rekordy, 60);
    // Without this check a take-over that told only its first record would pass, as the loop below
    // would have nothing to compare.
    ASSERT_GE(powiadomienia.size(), 2u);
    EXPECT_EQ(powiadomienia.front().first, 1);
    for (std::size_t i = 1; i < powiadomienia.size(); ++i) {
        EXPECT_GT(powiadomienia[i].first, powiadomienia[i - 1].first);
        EXPECT_GE(powiadomienia[i - 1].second.msecsTo(powiadomienia[i].second), 50) << powiadomienia[i].first;
    }
}

// A missing monitor database spoils only the rights copy, not the persons in the main database.
// The file must then stay, because it is the only source from which the copy can be completed
// later.
TEST_F(OdbiorKonfiguracjiTest, TheFileStaysUntilTheRightsCopyIsStoredAndATakeOverAgainCompletesIt)
{
    const QString rekord45 = QStringLiteral("0045") + Karta + "4321" + "1" "0" "0" "00" + Zera16 + "0";
    // A device from 400 on: its person lines are the records themselves.
    dodajUrzadzenie(QStringLiteral("0412"), IdTypuKAV, QStringLiteral("57"));
    // Version 57: 16 zone lines, the first holding position 1.
    QStringList linie = {QStringLiteral("0412" "032" "002" "003" "035" " " "07" "25" "1"), QStringLiteral("0412001")};
    // Lines with just the device number are empty zones. They are needed to fill up the 16, since
    // the reader tells zones from persons by counting, and the record has to be the 17th line
    // after the header.
    for (int k = 2; k <= 16; ++k)
        linie << QStringLiteral("0412");
    linie << QStringLiteral("0412") + ESC + rekord45;
    ASSERT_TRUE(kavtest::zapiszOdczytanaKonfiguracje(installation->folder(), QStringLiteral("0412"), linie));
    const KontekstKonfiguracji k = kontekst(QStringLiteral("0412"));
    const QString monitor = installation->path(QStringLiteral("\\Monitor\\BazaMonitora.mdb"));
    const QString odlozony = monitor + QStringLiteral(".odlozony");
    // The database is moved aside and not deleted, since the second half of the test needs it
    // back.
    ASSERT_TRUE(QFile::rename(monitor, odlozony));
    const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(k);
    ASSERT_TRUE(konfiguracja);

    const WynikOdbioru wynik = OdbierzKonfiguracje(*konfiguracja, {k, false}, [](int) {});

    EXPECT_FALSE(wynik.blad);
    // The record counts as faulty because its rights couldn't be stored, yet its device row is
    // kept. It is this count, with blad empty, that goes with the file staying.
    EXPECT_EQ(wynik.bledne, 1);
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0412' AND IdOsoby = 45")), 1);
    EXPECT_TRUE(QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0412"))));

    ASSERT_TRUE(QFile::rename(odlozony, monitor));
    // The configuration is read from the file once more, which also shows that the file is still
    // complete and not merely present.
    const WynikOdbioru ponownie = OdbierzKonfiguracje(*CzytajOdczytanaKonfiguracje(k), {k, false}, [](int) {});

    EXPECT_FALSE(ponownie.blad);
    EXPECT_EQ(ponownie.bledne, 0);
    // Exactly one row after two take-overs: the rows of the first are replaced, not added to.
    EXPECT_EQ(ile(QStringLiteral("OsobyWTerminalu"), QStringLiteral("IdTerm = '0412' AND IdOsoby = 45")), 1);
    EXPECT_EQ(ile(QStringLiteral("Osoby"), QStringLiteral("IdOsoby = 45")), 1);
    EXPECT_EQ(kopiaPraw(), QStringList({"0412|Magazyn|45|Użytkownik (45)|0|0|0|0|0|0|0|0"}));
    // The zone copy in the monitor database was missed the first time too, and is made up for
    // along with the rights.
    EXPECT_EQ(installation->monitor()->scalar(QStringLiteral("SELECT Strefa1 FROM Terminale WHERE numer = '0412'")).toString(),
              "1" + QString(47, u'0'));
    EXPECT_FALSE(QFile::exists(kavtest::plikOdczytanejKonfiguracji(installation->folder(), QStringLiteral("0412"))));
}

// The same mode number has a different meaning for each device type, so the type is part of the
// question. A mode without a name is shown as its number, as 5 and 7 are for BEL, while language
// codes 8 and 9 fall back to "Polski".
TEST(TekstyWierszaOsobyTest, AccessModesAndLanguages)
{
    // This test has no fixture to prepare the program's state, so it resets it itself.
    resetProgramState();
    const struct {
        int idTypu;
        int idTrybu;
        QString tekst;
    } tryby[] = {{IdTypuKAV, 0, "-------------"}, {IdTypuKAV, 3, "KARTA + PIN"}, {IdTypuTROM, 2, "KARTA"},
                 {IdTypuBEL, 1, "PIN"},           {IdTypuBEL, 4, "GSM"},         {IdTypuBEL, 5, "5"},
                 {IdTypuBEL, 7, "7"}};
    for (const auto& t : tryby)
        EXPECT_EQ(TekstTrybuDostepu(t.idTypu, t.idTrybu), t.tekst) << t.idTypu << " " << t.idTrybu;

    const struct {
        int kod;
        QString nazwa;
    } jezyki[] = {{0, "Polski"}, {2, "Angielski"}, {7, "Portugalski"}, {8, "Polski"}, {9, "Polski"}};
    for (const auto& j : jezyki)
        EXPECT_EQ(NazwaJezyka(j.kod), j.nazwa) << j.kod;
}

// --- A person's own row ---

struct PrzypadekOsoby {
    // The name becomes part of the test's name, so it must be unique and consist of letters,
    // digits and underscores only.
    const char* nazwa;
    std::optional<bool> nowyPrzed;  // no row, a free slot (false) or a person in use (true)
    bool pinIKarta = false;
    int idTypu = IdTypuKAV;
    QString wersja = QStringLiteral("57");
    int dlugoscPrefiksu = 2;
    QString opcjaWUL = QStringLiteral(" ");
    // NazwiskoImie, Nazwadziału, funkcja, Nowy, Pin, Karta, Aktywny, KodJezyka, Jezyk
    QVariantList kolumny;
};

// Building on the fixture gives each case its own installation, so a row written for person 7 in
// one case can't be found by the next.
class OsobaZUrzadzeniaTest : public OdbiorKonfiguracjiTest,
                             public ::testing::WithParamInterface<PrzypadekOsoby> {};

// What happens to a person's row depends on three things: whether the row is absent, free or in
// use; for one in use, the answer about PIN and card; and the type and version, which decide on
// the language.
TEST_P(OsobaZUrzadzeniaTest, WritesTheRowByWhatItWas)
{
    const PrzypadekOsoby& p = GetParam();
    opcje().DlugoscPrefiksuKarty = std::uint8_t(p.dlugoscPrefiksu);
    opcje().OpcjaWUL = p.opcjaWUL;
    // This asks whether there is a value, not whether it is true: a free slot (false) must insert
    // its row as well.
    if (p.nowyPrzed) {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, funkcja, Nowy, Pin, Karta, "
                           "Aktywny, KodJezyka, Jezyk) VALUES (7, 'Stary Adam', 'Kadry', 'Portier', ?, '000070000', "
                           "'STARA', TRUE, 0, 'Polski')"),
            {*p.nowyPrzed});
    }
    // The entry stands for what a device record would have left. The card begins with the letters
    // "AB", so a prefix of 2 that was cut off can be seen at once: "345678901234" remains.
    WpisOsobyTab* wpis = osobyTab().doZapisu(7);
    wpis->Karta = QStringLiteral("AB345678901234");
    wpis->Pin = QStringLiteral("000074321");
    wpis->KodJezyka = 2;
    wpis->Jezyk = QStringLiteral("Angielski");

    // A blocked record: only a person in use takes the block into the row.
    EXPECT_TRUE(ZapiszOsobeZUrzadzenia(7, false, {p.pinIKarta, p.idTypu, p.wersja}, osobyTab()));

    const QStringList nazwy = {"NazwiskoImie", "Nazwadziału", "funkcja", "Nowy",     "Pin",
                               "Karta",        "Aktywny",     "KodJezyka", "Jezyk"};
    // One row in each case: a free slot or a person in use is updated, and only an unknown person
    // is added.
    ASSERT_EQ(ile("Osoby", "IdOsoby = 7"), 1);
    for (int i = 0; i < nazwy.size(); ++i)
        EXPECT_EQ(osoba(7, nazwy[i]).toString(), p.kolumny[i].toString()) << nazwy[i].toStdString();
}

// These are the values inserted above, with Nowy true. They are expected when the answer is no:
// the row keeps even its old PIN and card.
const QVariantList Niezmieniona = {"Stary Adam", "Kadry", "Portier", true, "000070000", "STARA", true, 0, "Polski"};
// A new person gets a made-up name, a single blank for department and function, and Aktywny true
// although the record was blocked. The language comes from the device whatever its version.
const QVariantList ZUrzadzenia = {"Użytkownik (7)", " ", " ", true, "000074321", "345678901234", true, 2, "Angielski"};

// The cases for a person in use go in pairs around a limit: version 57 keeps the old language and
// 58 takes the new one, "A0" counts as below 58, and BEL takes it even at 43. Under WUL only a
// person in use keeps the whole card. A prefix of 20 exceeds the 14 characters and leaves an empty
// card.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OsobaZUrzadzeniaTest,
    ::testing::Values(
        PrzypadekOsoby{"unknown_person", {}, false, IdTypuKAV, "57", 2, " ", ZUrzadzenia},
        PrzypadekOsoby{"unknown_person_under_WUL_loses_the_prefix", {}, true, IdTypuKAV, "57", 2, "WUL", ZUrzadzenia},
        PrzypadekOsoby{"free_slot_whatever_the_answer", false, false, IdTypuKAV, "57", 2, " ", ZUrzadzenia},
        PrzypadekOsoby{"in_use_answer_no", true, false, IdTypuKAV, "58", 2, " ", Niezmieniona},
        PrzypadekOsoby{"in_use_yes_version_57", true, true, IdTypuKAV, "57", 2, " ",
                       {"Stary Adam", "Kadry", "Portier", true, "000074321", "345678901234", false, 0, "Polski"}},
        PrzypadekOsoby{"in_use_yes_version_58_takes_the_language", true, true, IdTypuKAV, "58", 2, " ",
                       {"Stary Adam", "Kadry", "Portier", true, "000074321", "345678901234", false, 2, "Angielski"}},
        PrzypadekOsoby{"in_use_yes_bel_takes_the_language", true, true, IdTypuBEL, "43", 2, " ",
                       {"Stary Adam", "Kadry", "Portier", true, "000074321", "345678901234", false, 2, "Angielski"}},
        PrzypadekOsoby{"in_use_yes_A0_is_below_58", true, true, IdTypuKAV, "A0", 2, " ",
                       {"Stary Adam", "Kadry", "Portier", true, "000074321", "345678901234", false, 0, "Polski"}},
        PrzypadekOsoby{"in_use_under_WUL_keeps_all_14", true, true, IdTypuKAV, "57", 2, "WUL",
                       {"Stary Adam", "Kadry", "Portier", true, "000074321", "AB345678901234", false, 0, "Polski"}},
        PrzypadekOsoby{"no_prefix_keeps_all_14", {}, false, IdTypuKAV, "57", 0, " ",
                       {"Użytkownik (7)", " ", " ", true, "000074321", "AB345678901234", true, 2, "Angielski"}},
        PrzypadekOsoby{"a_prefix_longer_than_the_card", {}, false, IdTypuKAV, "57", 20, " ",
                       {"Użytkownik (7)", " ", " ", true, "000074321", "", true, 2, "Angielski"}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(OdbiorKonfiguracjiTest, IdsOutsideTheWorkTableWriteNoPersonRow)
{
    // 0 lies just below the first id and 64001 just above the last. The write still returns true:
    // an id without an entry is nothing to store, not a failure, so the record isn't counted as
    // faulty.
    for (const long id : {0L, 64001L, 99999L}) {
        EXPECT_FALSE(osobyTab().doZapisu(id)) << id;
        EXPECT_TRUE(ZapiszOsobeZUrzadzenia(id, true, {true, IdTypuKAV, "57"}, osobyTab())) << id;
    }
    // Person 1 is left out of the count, so a row with that id doesn't matter here.
    EXPECT_EQ(ile("Osoby", "IdOsoby <> 1"), 0);
}

}  // namespace
