// The person picker: the combo narrowed while typing with the caret kept at
// the end, the card with its photo read by content, the choice of a person
// by ID and of a typed prefix holding an apostrophe, Esc and the right click;
// and the same with keys where the focus is and clicks on the shown rows.

#include "OknoPrzegladuFixture.h"

#include "events/ModelZdarzen.h"
#include "files/WinPath.h"
#include "state/StanInstalacji.h"
#include "support/Wejscie.h"
#include "ui/Label.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QListView>

namespace {

class OsobaPrzegladuTest : public kavtest::OknoPrzegladuFixture {
protected:
    static QStringList Osoby(const FPrzeglad& f)
    {
        QStringList osoby;
        for (int i = 0; i < f.ListaOsob->count(); ++i)
            osoby.append(f.ListaOsob->itemText(i));
        return osoby;
    }

    // Types `tekst` into the combo as the operator does, key by key.
    static void wpisz(FPrzeglad& f, const QString& tekst)
    {
        for (const QChar znak : tekst) {
            f.ListaOsob->setEditText(f.ListaOsob->currentText() + znak);
            f.ListaOsob_KeyUp(znak.toUpper().unicode(), Qt::NoModifier);
        }
    }
};

TEST_F(OsobaPrzegladuTest, TypingNarrowsTheListAndKeepsTheText)
{
    osoba(123, "Kowalski Jan", true, "IT");
    osoba(5, "Sokołowska Anna");
    osoba(7, "Nowak Piotr");
    osoba(8, "Kot Ewa", false);  // a free slot
    FPrzeglad& f = okno();
    zaznacz(f, 0);
    EXPECT_TRUE(f.ListaOsob->isVisibleTo(&f));
    EXPECT_TRUE(f.FrameOsoba->isVisibleTo(&f));
    EXPECT_EQ(Osoby(f), QStringList({"Kowalski Jan", "Nowak Piotr", "Sokołowska Anna"}));
    wpisz(f, "ko");
    EXPECT_EQ(Osoby(f), QStringList({"Kowalski Jan", "Sokołowska Anna"}));
    EXPECT_EQ(f.ListaOsob->currentText(), "ko");
    EXPECT_EQ(f.ListaOsob->lineEdit()->cursorPosition(), 2);
    // Keys that move or modify start no search.
    f.ListaOsob->setEditText(QStringLiteral("kox"));
    for (const int klawisz : {int(Qt::Key_Up), int(Qt::Key_Right), int(Qt::Key_Control), int(Qt::Key_End)})
        f.ListaOsob_KeyUp(klawisz, Qt::NoModifier);
    EXPECT_EQ(f.ListaOsob->count(), 2);
    f.ListaOsob_KeyUp(Qt::Key_Shift, Qt::NoModifier);  // Shift does
    EXPECT_EQ(f.ListaOsob->count(), 0);
}

TEST_F(OsobaPrzegladuTest, APersonChosenByIdAndTheCardWithItsPhoto)
{
    osoba(123, "Kowalski Jan", true, "IT", QVariant());
    QImage zdjecie(8, 8, QImage::Format_RGB32);
    zdjecie.fill(Qt::red);
    ASSERT_TRUE(zdjecie.save(platform::files::toLocalPath(stanInstalacji().FolderZdjec + "\\foto123.kav"), "PNG"));
    FPrzeglad& f = okno();
    zaznacz(f, 0);
    f.ListaOsob->setCurrentIndex(0);
    EXPECT_EQ(f.Wizytowka(0).text(), "Kowalski Jan");
    EXPECT_EQ(f.Wizytowka(1).text(), "IT");
    EXPECT_TRUE(f.Wizytowka(2).text().isEmpty());
    EXPECT_FALSE(f.Obraz->pixmap().isNull());
    f.ListaOsob_KeyUp(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(f.IdOsobySzukanej, 123);
    EXPECT_EQ(f.TekstOpcji(0).text(), "123.   Kowalski Jan");
    EXPECT_FALSE(f.ListaOsob->isVisibleTo(&f));
    EXPECT_FALSE(f.FrameOsoba->isVisibleTo(&f));
}

TEST_F(OsobaPrzegladuTest, ATypedPrefixWithAnApostropheFindsItsEvents)
{
    osoba(5, "O'Brien Sean");
    osoba(6, "Obrona Jan");
    zdarzenie({.data = "2024-03-01 08:00:00", .idOsoby = 5, .nazwisko = "O'Brien Sean", .opis = "obrien"});
    zdarzenie({.data = "2024-03-01 09:00:00", .idOsoby = 6, .nazwisko = "Obrona Jan", .opis = "obrona"});
    FPrzeglad& f = okno();
    zaznacz(f, 0);
    wpisz(f, "O'B");
    EXPECT_EQ(Osoby(f), QStringList({"O'Brien Sean"}));
    f.ListaOsob_KeyUp(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(f.IdOsobySzukanej, 0);
    EXPECT_EQ(f.TekstOpcji(0).text(), "O'B");
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 1);
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "obrien");

    // Chosen by ID, the person's events whatever name they carry.
    f.ComSelekcja_Click();
    zaznacz(f, 0, false);
    zaznacz(f, 0);
    f.ListaOsob->setCurrentIndex(1);
    f.znajdz();
    EXPECT_EQ(f.IdOsobySzukanej, 6);
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 1);
    EXPECT_EQ(f.Zdarzenia->Tekst(0, 9), "obrona");
}

TEST_F(OsobaPrzegladuTest, EscAndTheRightClickUntickThePersonOption)
{
    osoba(123, "Kowalski Jan");
    FPrzeglad& f = okno();
    for (const bool prawy : {false, true}) {
        zaznacz(f, 0);
        f.ListaOsob->setCurrentIndex(0);
        f.znajdz();
        zaznacz(f, 0, false);
        zaznacz(f, 0);
        if (prawy)
            f.ListaOsob_MouseDown(Qt::RightButton);
        else
            f.ListaOsob_KeyDown(Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(f.ListaOsob->isVisibleTo(&f));
        EXPECT_FALSE(f.FrameOsoba->isVisibleTo(&f));
        EXPECT_FALSE(f.Opcja(0).isChecked());
        EXPECT_EQ(f.IdOsobySzukanej, 0);
        EXPECT_TRUE(f.TekstOpcji(0).text().isEmpty());
    }
}

// The picker as a person uses it: the option ticked with the mouse, a name
// typed where the focus is, a row reached with the arrows and taken with
// Enter; ticked again and closed with Esc.
TEST_F(OsobaPrzegladuTest, TypingTheArrowsEnterAndEscWhereTheFocusIs)
{
    osoba(123, "Kowalski Jan", true, "IT");
    osoba(5, "Sokołowska Anna");
    osoba(7, "Nowak Piotr");
    FPrzeglad& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    kavtest::Kliknij(&f.Opcja(0));
    ASSERT_EQ(kavtest::Fokus(), f.ListaOsob) << "the picker opens with the focus";

    kavtest::Pisz(QStringLiteral("ko"));
    EXPECT_EQ(Osoby(f), QStringList({"Kowalski Jan", "Sokołowska Anna"}));
    EXPECT_EQ(f.ListaOsob->currentText(), "ko");
    kavtest::Nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.Wizytowka(0).text(), "Kowalski Jan") << "the card follows the row reached";
    EXPECT_EQ(Osoby(f).size(), 2) << "the arrows search nothing";
    kavtest::Nacisnij(Qt::Key_Return);
    EXPECT_EQ(f.IdOsobySzukanej, 123);
    EXPECT_EQ(f.TekstOpcji(0).text(), "123.   Kowalski Jan");
    EXPECT_FALSE(f.ListaOsob->isVisible());
    EXPECT_FALSE(f.ListaOsob->rows()->isVisible());

    kavtest::Kliknij(&f.Opcja(0));
    kavtest::Kliknij(&f.Opcja(0));
    ASSERT_TRUE(f.ListaOsob->isVisible());
    kavtest::Nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(f.ListaOsob->isVisible());
    EXPECT_FALSE(f.Opcja(0).isChecked());
    EXPECT_EQ(f.IdOsobySzukanej, 0);
}

// A double click on a row takes that person, as Enter does; the right
// button on the list closes the picker without a menu.
TEST_F(OsobaPrzegladuTest, ADoubleClickOnARowTakesThePersonAsEnterDoes)
{
    osoba(123, "Kowalski Jan");
    osoba(7, "Nowak Piotr");
    FPrzeglad& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    kavtest::Kliknij(&f.Opcja(0));
    QListView* wiersze = f.ListaOsob->rows();
    ASSERT_TRUE(wiersze->isVisible());
    const QPoint nowak = wiersze->visualRect(wiersze->model()->index(1, 0)).center();

    kavtest::KliknijDwukrotnie(wiersze->viewport(), nowak);

    EXPECT_EQ(f.IdOsobySzukanej, 7);
    EXPECT_EQ(f.TekstOpcji(0).text(), "7.   Nowak Piotr");
    EXPECT_TRUE(f.Opcja(0).isChecked());
    EXPECT_FALSE(f.ListaOsob->isVisible());
    EXPECT_FALSE(f.FrameOsoba->isVisible());

    kavtest::Kliknij(&f.Opcja(0));
    kavtest::Kliknij(&f.Opcja(0));
    kavtest::Kliknij(wiersze->viewport(), nowak, Qt::RightButton);
    EXPECT_FALSE(f.ListaOsob->isVisible());
    EXPECT_FALSE(f.Opcja(0).isChecked());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(OsobaPrzegladuTest, AClickOnTheCardHidesIt)
{
    osoba(123, "Kowalski Jan");
    FPrzeglad& f = okno();
    zaznacz(f, 0);
    f.ZnajdzOsobe(123);
    EXPECT_TRUE(f.FrameOsoba->isVisibleTo(&f));
    f.FrameOsoba_Click();
    EXPECT_FALSE(f.FrameOsoba->isVisibleTo(&f));
    f.ZnajdzOsobe(999);  // nobody in use
    EXPECT_TRUE(f.Wizytowka(0).text().isEmpty());
    EXPECT_FALSE(f.FrameOsoba->isVisibleTo(&f));
}

}  // namespace
