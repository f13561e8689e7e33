// The CSV import of persons from the persons window: one file of lines
// (a header, leading zeros, IDs in use, new and free, dates, the rest of
// the line), the 1000-line limit, an empty separator answer, a failure in
// the middle of the file, department names added once (and a full list
// said once a run), the active flags it changes pushed to the devices, a
// quoted field's line breaks kept, and the export's person lines read back.
#include "persons/EdycjaOsobFixture.h"

#include "core/ListaDzialow.h"
#include "db/Recordset.h"
#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/Label.h"

#include <QComboBox>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

const QString Separator = QStringLiteral("Proszę wprowadzić znak separatora.");

// A person's row after the import.
struct Wiersz {
    QString NazwiskoImie;
    QString Nazwadzialu;
    QString OdKiedy;  // "yyyy-MM-dd", empty for Null
    QString DoKiedy;
    bool Nowy = false;
    bool Aktywny = false;
    QString Funkcja;
    QString Opis7;
    QString Pin;
    bool operator==(const Wiersz&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wiersz& w)
{
    return os << "'" << w.NazwiskoImie.toStdString() << "' '" << w.Nazwadzialu.toStdString() << "' "
              << w.OdKiedy.toStdString() << ".." << w.DoKiedy.toStdString() << " N" << w.Nowy << " A" << w.Aktywny
              << " '" << w.Funkcja.toStdString() << "' '" << w.Opis7.toStdString() << "' " << w.Pin.toStdString();
}

class ImportOsobTest : public EdycjaOsobFixture {
protected:
    // Runs the import of `linie` with the separator answer `separator`.
    // A failure's message is expected when `blad` is given.
    void importuj(const QStringList& linie, const QString& separator = QStringLiteral(";"),
                  const QString& blad = {})
    {
        QString tekst;
        for (const QString& linia : linie)
            tekst += linia + QStringLiteral("\r\n");
        importujTekst(tekst, separator, blad);
    }
    // The same for a file of `tekst`, as it stands.
    void importujTekst(const QString& tekst, const QString& separator = QStringLiteral(";"), const QString& blad = {})
    {
        ASSERT_TRUE(platform::files::writeAnsiFile(plik(), tekst));
        FOsoby& f = otworz();
        dialogs->expectOpenFile(plik(), QStringLiteral("*.csv"));
        dialogs->expectInput(separator, Separator);
        if (!blad.isEmpty())
            dialogs->expectMessage(MsgResult::OK, blad);
        f.ImportujOsobyZCsv();
    }

    std::optional<Wiersz> wiersz(long id) const
    {
        platform::db::Recordset rs;
        auto db = installation->terminale();
        rs.open(*db,
                QStringLiteral("SELECT NazwiskoImie, Nazwadziału, OdKiedy, DoKiedy, Nowy, Aktywny, Funkcja, Opis7, Pin "
                               "FROM Osoby WHERE IdOsoby = ?"),
                {qlonglong(id)});
        if (rs.eof())
            return std::nullopt;
        const auto dzien = [](const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(Qt::ISODate); };
        return Wiersz{rs.value(0).toString(), rs.value(1).toString(), dzien(rs.value(2)), dzien(rs.value(3)),
                      rs.value(4).toBool(),   rs.value(5).toBool(),   rs.value(6).toString(), rs.value(7).toString(),
                      rs.value(8).toString()};
    }

    QStringList listaEdytora()
    {
        QStringList nazwy;
        for (int i = 0; i < okno().Combo->count(); ++i)
            nazwy << okno().Combo->itemText(i);
        return nazwy;
    }

    QString plik() const { return katalog.filePath(QStringLiteral("osoby.csv")); }
    QTemporaryDir katalog;
};

// One file of every kind of line (today is 2024-07-15).
TEST_F(ImportOsobTest, EachLineUpdatesOrAddsItsPerson)
{
    dodaj({.id = 12, .nazwisko = QStringLiteral("Stary"), .aktywny = false, .odKiedy = QDate(2023, 1, 1),
           .pin = QStringLiteral("000121234")});
    dodaj({.id = 30, .nazwisko = QStringLiteral(" "), .nowy = false, .aktywny = false});
    dodaj({.id = 40, .nazwisko = QStringLiteral("Czterdziesty"), .aktywny = true});
    importuj({
        QStringLiteral("ID;Nazwisko;Firma;Od;Do;Funkcja;Opis 3;Opis 4;Opis 5;Opis 6;Opis 7"),
        QStringLiteral("0012;Nowak Jan;Kadry;;2024-12-31;Kierownik;;;;;"),
        QStringLiteral("20;Nowy Adam;;2024-08-01;;;;;;;uwagi; z; średnikami"),
        QStringLiteral("30;Wolny Slot;;;;;;;;;"),
        QStringLiteral("40;Czterdziesty;;2024-01-01;2024-07-14;;;;;;"),
    });

    EXPECT_EQ(wiersz(12), (Wiersz{"Nowak Jan", "Kadry", "2023-01-01", "2024-12-31", true, true, "Kierownik", "",
                                  "000121234"}));
    EXPECT_EQ(wiersz(20), (Wiersz{"Nowy Adam", "", "2024-08-01", "", true, false, "", "uwagi; z; średnikami", ""}));
    EXPECT_EQ(wiersz(30), (Wiersz{"Wolny Slot", "", "", "", true, true, "", "", ""}));
    EXPECT_EQ(wiersz(40), (Wiersz{"Czterdziesty", "", "2024-01-01", "2024-07-14", true, false, "", "", ""}));
    EXPECT_FALSE(wiersz(0));
    EXPECT_TRUE(dialogs->verify());
    // The grid shows what was written.
    EXPECT_EQ(okno().DatOsoby->recordCount(), 4);

    // The same file again adds nobody.
    dialogs->expectOpenFile(plik());
    dialogs->expectInput(QStringLiteral(";"), Separator);
    okno().ImportujOsobyZCsv();
    EXPECT_EQ(installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM Osoby")).toInt(), 4);
}

// The first 1000 lines are imported after the message; the run then ends
// as usual.
TEST_F(ImportOsobTest, AtMost1000LinesAreImportedARun)
{
    QStringList linie;
    for (int i = 1; i <= 1200; ++i)
        linie << (i == 1000 || i == 1001 ? QStringLiteral("%1;Osoba %1;;;;;;;;;").arg(i) : QStringLiteral("x;y"));
    ASSERT_TRUE(platform::files::writeAnsiLines(plik(), linie));
    FOsoby& f = otworz();
    dialogs->expectOpenFile(plik());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Jednorazowo można iportować 1000 linii danych."));
    dialogs->expectInput(QStringLiteral(";"), Separator);

    f.ImportujOsobyZCsv();

    EXPECT_EQ(dialogs->calls()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(wiersz(1000));
    EXPECT_FALSE(wiersz(1001));
    EXPECT_EQ(f.BarOsob->maximum(), 1000);
    EXPECT_TRUE(dialogs->verify());
}

// An empty answer, or one of two characters, to the separator question.
TEST_F(ImportOsobTest, TheSeparatorIsTheAnswersFirstCharacterOrABlank)
{
    importuj({QStringLiteral("5 Pięć Kadry        ")}, QString());
    EXPECT_EQ(wiersz(5).value_or(Wiersz{}).Nazwadzialu, QStringLiteral("Kadry"));
    importuj({QStringLiteral("6|Sześć|Biuro||||||||")}, QStringLiteral("|;"));
    EXPECT_EQ(wiersz(6).value_or(Wiersz{}).NazwiskoImie, QStringLiteral("Sześć"));
    EXPECT_TRUE(dialogs->verify());
}

// A field between double quotes keeps the line breaks it holds, the line
// then taking more than one of the file's; a failure after it names the
// file's line, and the bar counts the file's lines.
TEST_F(ImportOsobTest, AQuotedFieldKeepsItsLineBreaks)
{
    importujTekst(QStringLiteral("1;\"Nowak\r\nJan\";Kadry;;;\"Kierownik\nzmiany\";;;;;\r\n"
                                 "2;Lis;;;;;;;;;\"uwagi\r\nw dwóch liniach\"\r\n"
                                 "3;Trzy;Serwis\r\n"
                                 "4;Cztery;;;;;;;;;\r\n"),
                  QStringLiteral(";"), QStringLiteral("Import przerwany w linii 6"));
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().text, QStringLiteral("Import przerwany w linii 6\r\nZa mało separatorów w linii."));
    const Wiersz jeden = wiersz(1).value_or(Wiersz{});
    EXPECT_EQ(jeden.NazwiskoImie, QStringLiteral("Nowak\r\nJan"));
    EXPECT_EQ(jeden.Nazwadzialu, QStringLiteral("Kadry"));
    EXPECT_EQ(jeden.Funkcja, QStringLiteral("Kierownik\nzmiany"));
    EXPECT_EQ(wiersz(2).value_or(Wiersz{}).Opis7, QStringLiteral("uwagi\r\nw dwóch liniach"));
    EXPECT_FALSE(wiersz(3));
    EXPECT_FALSE(wiersz(4));
    EXPECT_EQ(okno().BarOsob->maximum(), 7);
    EXPECT_EQ(okno().BarOsob->value(), 5);
}

// A line that fails stops the run there, its number in the message: the
// lines before stay written, those after are not read.
TEST_F(ImportOsobTest, AFailingLineStopsTheRunAndIsNamed)
{
    importuj({QStringLiteral("1;Jeden;;;;;;;;;"), QStringLiteral("2;Dwa;;;;;;;;;"), QStringLiteral("3;Trzy;Serwis"),
              QStringLiteral("4;Cztery;;;;;;;;;")},
             QStringLiteral(";"), QStringLiteral("Import przerwany w linii 3"));
    ASSERT_EQ(dialogs->calls().size(), 3);
    EXPECT_EQ(dialogs->calls()[2].text, QStringLiteral("Import przerwany w linii 3\r\nZa mało separatorów w linii."));
    EXPECT_EQ(dialogs->calls()[2].icon, MsgIcon::None);
    EXPECT_TRUE(wiersz(1));
    EXPECT_TRUE(wiersz(2));
    EXPECT_FALSE(wiersz(3));
    EXPECT_FALSE(wiersz(4));
    EXPECT_EQ(okno().DatOsoby->recordCount(), 2);

    // An empty line fails the same way.
    importuj({QStringLiteral("5;Pięć;;;;;;;;;"), QString(), QStringLiteral("6;Sześć;;;;;;;;;")}, QStringLiteral(";"),
             QStringLiteral("Import przerwany w linii 2"));
    EXPECT_TRUE(dialogs->verify());
    EXPECT_TRUE(wiersz(5));
    EXPECT_FALSE(wiersz(6));
}

TEST_F(ImportOsobTest, ACancelledFileDialogImportsNothing)
{
    FOsoby& f = otworz();
    dialogs->expectOpenFile(std::nullopt);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie wybrano pliku."));
    f.ImportujOsobyZCsv();
    EXPECT_TRUE(dialogs->verify());
}

// The persons exported and their lines imported again (the export's head
// is no import line): names holding ";", double quotes and line breaks come
// back as they were, trailing blanks of the export's column aside, and no
// piece of a name lands in a later field or line (no department is made of
// one, no person of a name's second line).
TEST_F(ImportOsobTest, AnExportWithSemicolonsQuotesAndLineBreaksInNamesImportsBackEqual)
{
    const QString nazwiska[] = {"Kowalski; Jan", "O\"Brien \"Bob\"", "\"Nowak\" Ewa", "Zieliński;\"Ola\"; Anna",
                                "Lis\r\n30;Anna", "Mróz\nEwa \"E\""};
    const int ile = int(std::size(nazwiska));
    for (int i = 0; i < ile; ++i)
        dodaj({.id = 21 + i, .nazwisko = nazwiska[i]});
    FOsoby& f = otworz();
    const QString eksport = katalog.filePath(QStringLiteral("eksport.csv"));
    dialogs->expectSaveFile(eksport);
    f.EksportOsob();
    const QString tekst = platform::files::readAnsiFile(eksport).value_or(QString());
    const QStringList glowa = tekst.split(QStringLiteral("\r\n")).mid(0, 4);
    ASSERT_EQ(glowa.size(), 4);
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET NazwiskoImie = 'x'"));

    importujTekst(tekst.mid(glowa.join(QStringLiteral("\r\n")).size() + 2));

    for (int i = 0; i < ile; ++i)
        EXPECT_EQ(wiersz(21 + i).value_or(Wiersz{}).NazwiskoImie.trimmed(), nazwiska[i]);
    EXPECT_FALSE(wiersz(30));
    EXPECT_TRUE(listaEdytora().isEmpty());
    EXPECT_TRUE(dialogs->verify());
}

// A new department name joins the list once; a name in another letter case
// is new; a double quote becomes an apostrophe in the person and the list.
TEST_F(ImportOsobTest, NewDepartmentsAreAddedOnce)
{
    ASSERT_TRUE(platform::files::writeAnsiLines(installation->path(QStringLiteral("\\ListaDzialow.txt")),
                                                {QStringLiteral("\"Kadry\"")}));
    WczytajListeDzialow();
    importuj({QStringLiteral("1;A;Serwis;;;;;;;;"), QStringLiteral("2;B;Kadry;;;;;;;;"), QStringLiteral("3;C;;;;;;;;;"),
              QStringLiteral("4;D;Serwis;;;;;;;;"), QStringLiteral("5;E;kadry;;;;;;;;"),
              QStringLiteral("6;F;Firma \"Alfa\";;;;;;;;")});

    const QStringList oczekiwana = {"Kadry", "Serwis", "kadry", "Firma 'Alfa'"};
    EXPECT_EQ(listaEdytora(), oczekiwana);
    EXPECT_EQ(platform::files::readAnsiLines(installation->path(QStringLiteral("\\ListaDzialow.txt"))),
              (QStringList{"\"Kadry\"", "\"Serwis\"", "\"kadry\"", "\"Firma 'Alfa'\""}));
    EXPECT_EQ(wiersz(6).value_or(Wiersz{}).Nazwadzialu, QStringLiteral("Firma 'Alfa'"));
    EXPECT_TRUE(dialogs->verify());
}

// A full list refuses the new names with one message a run; the persons
// have their names all the same.
TEST_F(ImportOsobTest, AFullListIsSaidOnceARun)
{
    QStringList pelna;
    for (int i = 1; i <= MaksLiczbaDzialow; ++i)
        pelna << QStringLiteral("\"D%1\"").arg(i);
    ASSERT_TRUE(platform::files::writeAnsiLines(installation->path(QStringLiteral("\\ListaDzialow.txt")), pelna));
    WczytajListeDzialow();
    ASSERT_TRUE(platform::files::writeAnsiLines(plik(), {QStringLiteral("1;A;Nowy1;;;;;;;;"),
                                                         QStringLiteral("2;B;Nowy2;;;;;;;;")}));
    FOsoby& f = otworz();
    dialogs->expectOpenFile(plik());
    dialogs->expectInput(QStringLiteral(";"), Separator);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Przekroczono liczbę działów/firm."));

    f.ImportujOsobyZCsv();

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 3);
    EXPECT_EQ(f.Combo->count(), MaksLiczbaDzialow);
    EXPECT_EQ(wiersz(1).value_or(Wiersz{}).Nazwadzialu, QStringLiteral("Nowy1"));
    EXPECT_EQ(wiersz(2).value_or(Wiersz{}).Nazwadzialu, QStringLiteral("Nowy2"));
}

// A person whose active flag the import changes is pushed to the devices
// once (the rows take the flag and the end, marked to be sent); a person
// whose flag stays is not.
TEST_F(ImportOsobTest, ChangedActiveFlagsArePushedToTheDevices)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .aktywny = true});
    dodaj({.id = 6, .nazwisko = QStringLiteral("Kowal Ewa"), .aktywny = true});
    dodaj(std::vector<WierszUrzadzenia>{{"0012", 5, "Nowak Jan", true}, {"0013", 5, "Nowak Jan", true},
                                        {"0012", 6, "Kowal Ewa", true}});
    importuj({QStringLiteral("5;Nowak Jan;;;2024-03-31;;;;;;"), QStringLiteral("6;Kowal Ewa;;;2024-12-31;;;;;;"),
              QStringLiteral("5;Nowak Jan;;;2024-05-31;;;;;;")});

    EXPECT_EQ(wierszeUrzadzen(), (std::vector<WierszUrzadzenia>{{"0012", 5, "Nowak Jan", false, "2024-05-31", true},
                                                                 {"0013", 5, "Nowak Jan", false, "2024-05-31", true},
                                                                 {"0012", 6, "Kowal Ewa", true, "", false}}));
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_EQ(okno().KomunikatOsob->text(), QStringLiteral("Są zmiany do przesłania."));
    EXPECT_TRUE(dialogs->verify());
}

// The import button starts this import only for the option word "BUDOWA".
TEST_F(ImportOsobTest, TheImportButtonStartsItForBudowa)
{
    opcje().OpcjaKlienta = QStringLiteral("BUDOWA");
    FOsoby& f = otworz();
    dialogs->expectOpenFile(std::nullopt);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie wybrano pliku."));
    f.CommandImport->click();
    EXPECT_TRUE(dialogs->verify());

    opcje().OpcjaKlienta = QStringLiteral("IMPORT");
    f.CommandImport->click();
    EXPECT_TRUE(dialogs->calls().size() == 2);
}

}  // namespace
}  // namespace kavtest
