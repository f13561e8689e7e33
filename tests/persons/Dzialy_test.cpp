// The department editor of the persons window, over the grid's department
// cell and over the detail panel's department: what Enter stores in the
// person's row, the list and ListaDzialow.txt (its bytes), Esc and the loss
// of the focus, a full list, a file that can't be written.
#include "persons/EdycjaOsobFixture.h"

#include "core/ListaDzialow.h"
#include "files/AnsiText.h"
#include "state/StanInstalacji.h"
#include "support/Wejscie.h"
#include "ui/Label.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

const QString Przekroczono = QStringLiteral("Przekroczono liczbę działów/firm.");

// The list file's bytes for `nazwy`: each quoted, CR LF, Windows-1250.
QByteArray BajtyListy(const QStringList& nazwy)
{
    QString tekst;
    for (const QString& nazwa : nazwy)
        tekst += u'"' + nazwa + QStringLiteral("\"\r\n");
    return platform::files::encodeAnsi(tekst);
}

class DzialyTest : public EdycjaOsobFixture {
protected:
    // The list file and the list read from it at start, then the window
    // with person 5 of department "Stary".
    FOsoby& otworzZLista(const QStringList& nazwy)
    {
        if (!nazwy.isEmpty())
            zapiszPlik(BajtyListy(nazwy));
        WczytajListeDzialow();
        dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .dzial = QStringLiteral("Stary")});
        return otworz();
    }

    QString plikListy() const { return installation->path(QStringLiteral("\\ListaDzialow.txt")); }
    void zapiszPlik(const QByteArray& bajty) const
    {
        QFile plik(plikListy());
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(bajty);
    }
    QByteArray bajtyPliku() const
    {
        QFile plik(plikListy());
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray("(brak)");
    }

    QStringList listaEdytora()
    {
        QStringList nazwy;
        for (int i = 0; i < okno().Combo->count(); ++i)
            nazwy << okno().Combo->itemText(i);
        return nazwy;
    }
    QStringList listaProgramu() const
    {
        QStringList nazwy;
        const auto& lista = stanInstalacji().ListaDzialow;
        for (std::size_t i = 1; i < lista.size() && !lista[i].isEmpty(); ++i)
            nazwy << lista[i];
        return nazwy;
    }

    // The editor opened over the grid's department cell or the detail
    // panel's department.
    void otworzEdytor(bool zSiatki)
    {
        FOsoby& f = okno();
        if (zSiatki) {
            klik(KDzial, 0);
        } else {
            f.WyswietlDaneOsoby();
            f.Label4_Click(1);
        }
        ASSERT_TRUE(f.Combo->isVisible());
    }

    void zatwierdz(const QString& tekst)
    {
        okno().Combo->setEditText(tekst);
        okno().Combo_KeyUp(13, 0);
    }

    QString dzial() const { return kolumna(5, QStringLiteral("Nazwadziału")).toString(); }
};

const QStringList Poczatkowa = {QStringLiteral("Kadry"), QStringLiteral("Magazyn")};
const QString Dlugi = QStringLiteral("Zakład Produkcji Nr 12 B");  // 24 characters

struct Zatwierdzenie {
    const char* opis;
    bool zSiatki;
    QString wpisany;
    QString zapisany;     // the person's department afterwards
    QString etykieta;     // the detail panel's label afterwards (panel cases)
    QStringList dodane;   // appended to the list
};

std::ostream& operator<<(std::ostream& os, const Zatwierdzenie& z)
{
    return os << z.opis;
}

class ZatwierdzenieDzialu : public DzialyTest, public ::testing::WithParamInterface<Zatwierdzenie> {};

TEST_P(ZatwierdzenieDzialu, StoresThePersonsDepartmentAndAddsOnlyANewName)
{
    const Zatwierdzenie& z = GetParam();
    FOsoby& f = otworzZLista(Poczatkowa);
    otworzEdytor(z.zSiatki);
    ASSERT_FALSE(f.DataGridOsob->isEnabled() && z.zSiatki);

    zatwierdz(z.wpisany);

    EXPECT_EQ(dzial(), z.zapisany);
    if (!z.zSiatki) {
        EXPECT_EQ(f.Label4(1).text(), z.etykieta);
    }
    EXPECT_EQ(listaEdytora(), Poczatkowa + z.dodane);
    EXPECT_EQ(listaProgramu(), Poczatkowa + z.dodane);
    EXPECT_EQ(bajtyPliku(), BajtyListy(Poczatkowa + z.dodane));
    EXPECT_TRUE(f.Combo->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ZSiatkiIPanelu, ZatwierdzenieDzialu,
    ::testing::Values(
        Zatwierdzenie{"grid: a listed name", true, "Magazyn", "Magazyn", {}, {}},
        Zatwierdzenie{"grid: another letter case is new", true, "magazyn", "magazyn", {}, {"magazyn"}},
        Zatwierdzenie{"grid: a trailing blank is new", true, "Kadry ", "Kadry ", {}, {"Kadry "}},
        Zatwierdzenie{"grid: a long name is cut before it is added", true, Dlugi + "XYZ", Dlugi.left(20), {},
                      {Dlugi.left(20)}},
        Zatwierdzenie{"grid: a blank text clears the department", true, "   ", "   ", {}, {}},
        Zatwierdzenie{"grid: a double quote becomes an apostrophe", true, "Firma \"Alfa\"", "Firma 'Alfa'", {},
                      {"Firma 'Alfa'"}},
        Zatwierdzenie{"panel: a listed name", false, "Magazyn", "Magazyn", "Magazyn", {}},
        Zatwierdzenie{"panel: a long name is added whole, stored cut", false, Dlugi + "XYZ", Dlugi.left(20),
                      Dlugi + "XYZ", {Dlugi + "XYZ"}},
        Zatwierdzenie{"panel: a blank text changes only the label", false, "  ", "Stary", "  ", {}},
        Zatwierdzenie{"panel: a double quote becomes an apostrophe", false, "\"Beta\" S.A.", "'Beta' S.A.",
                      "'Beta' S.A.", {"'Beta' S.A."}}),
    [](const auto& info) { return std::to_string(info.index); });

// The keys as the operator presses them: the letters typed go into the text
// field unchanged (no completion to a listed name), Enter stores.
TEST_F(DzialyTest, TypedKeysAndEnterStoreTheTextAsTyped)
{
    FOsoby& f = otworzZLista(Poczatkowa);
    otworzEdytor(true);
    f.Combo->clearEditText();
    QTest::keyClicks(f.Combo, QStringLiteral("kad"));
    QTest::keyClick(f.Combo, Qt::Key_Return);

    EXPECT_EQ(dzial(), QStringLiteral("kad"));
    EXPECT_EQ(listaEdytora(), Poczatkowa + QStringList{QStringLiteral("kad")});
    EXPECT_TRUE(f.Combo->isHidden());
}

// Esc, the loss of the focus to another control and a click on the
// window's background close the editor and store nothing.
TEST_F(DzialyTest, EscAndALossOfTheFocusStoreNothing)
{
    FOsoby& f = otworzZLista(Poczatkowa);
    const QByteArray plik = bajtyPliku();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 60000));
    const std::vector<std::pair<const char*, std::function<void()>>> zamkniecia = {
        {"Esc", [&] { QTest::keyClick(f.Combo, Qt::Key_Escape); }},
        {"the focus on a button", [&] { f.ComAkcja(0).setFocus(); }},
        {"a click on the background", [&] { Kliknij(&f, PunktTla(f)); }},

    };
    for (const auto& [opis, zamknij] : zamkniecia) {
        SCOPED_TRACE(opis);
        for (const bool zSiatki : {true, false}) {
            otworzEdytor(zSiatki);
            f.Combo->setFocus();
            f.Combo->setEditText(QStringLiteral("Nowy"));
            zamknij();
            QCoreApplication::processEvents();
            EXPECT_TRUE(f.Combo->isHidden());
            EXPECT_TRUE(f.DataGridOsob->isEnabled());
        }
    }
    EXPECT_EQ(dzial(), QStringLiteral("Stary"));
    EXPECT_EQ(listaEdytora(), Poczatkowa);
    EXPECT_EQ(bajtyPliku(), plik);
}

// Over the grid the editor disables the grid: a click on it is a click on
// the window, which closes the editor and gives the grid back. A disabled
// button of the panel is the panel's: a click on it leaves the editor open.
TEST_F(DzialyTest, AClickOnTheDisabledGridClosesTheEditor)
{
    FOsoby& f = otworzZLista(Poczatkowa);
    ASSERT_TRUE(Aktywuj(f));
    otworzEdytor(true);
    ASSERT_FALSE(f.DataGridOsob->isEnabled());
    ASSERT_FALSE(f.ComAkcja(15).isEnabled());
    Kliknij(&f.ComAkcja(15));
    ASSERT_TRUE(f.Combo->isVisible());

    Kliknij(f.DataGridOsob->viewport(), {5, 5});

    EXPECT_TRUE(f.Combo->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_EQ(dzial(), QStringLiteral("Stary"));
}

// Without a file the list is empty; the first name makes the file.
TEST_F(DzialyTest, TheFirstNameMakesTheFile)
{
    FOsoby& f = otworzZLista({});
    EXPECT_EQ(f.Combo->count(), 0);
    otworzEdytor(true);
    zatwierdz(QStringLiteral("Księgowość"));

    EXPECT_EQ(bajtyPliku(), QByteArray("\"Ksi\xEAgowo\x9C\xE6\"\r\n"));
    EXPECT_EQ(listaProgramu(), QStringList{QStringLiteral("Księgowość")});
    EXPECT_EQ(dzial(), QStringLiteral("Księgowość"));
}

// A 256th name is refused: the message, list and file as they were; the
// person has the name all the same.
TEST_F(DzialyTest, AFullListRefusesANewNameAndThePersonKeepsIt)
{
    QStringList pelna;
    for (int i = 1; i <= MaksLiczbaDzialow; ++i)
        pelna << QStringLiteral("Dział %1").arg(i);
    for (const bool zSiatki : {true, false}) {
        SCOPED_TRACE(zSiatki ? "grid" : "panel");
        otworzZLista(pelna);
        otworzEdytor(zSiatki);
        dialogs->expectMessage(MsgResult::OK, Przekroczono);

        zatwierdz(QStringLiteral("Dział 256"));

        ASSERT_TRUE(dialogs->verify());
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
        EXPECT_EQ(dzial(), QStringLiteral("Dział 256"));
        EXPECT_EQ(listaEdytora(), pelna);
        EXPECT_EQ(listaProgramu(), pelna);
        EXPECT_EQ(bajtyPliku(), BajtyListy(pelna));
        platform::ui::unloadForm<FOsoby>();
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
    }
}

// A file that can't be written: the message; the name is listed and the
// person has it.
TEST_F(DzialyTest, AFileThatCantBeWrittenIsReportedAndTheNameStaysListed)
{
    FOsoby& f = otworzZLista(Poczatkowa);
    ASSERT_TRUE(QFile::remove(plikListy()));
    ASSERT_TRUE(QDir().mkdir(plikListy()));
    otworzEdytor(false);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać listy działów/firm."));

    zatwierdz(QStringLiteral("Serwis"));

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_EQ(dzial(), QStringLiteral("Serwis"));
    EXPECT_EQ(listaEdytora(), Poczatkowa + QStringList{QStringLiteral("Serwis")});
    EXPECT_TRUE(f.Combo->isHidden());
}

}  // namespace
}  // namespace kavtest
