// The person chooser of the device window: a click looks the person up in
// the view (yellow, selected beside the earlier ones) or shows the person on
// the card (white); typing searches again keeping the text; Enter chooses in
// each mode; Esc and the right button close it; the print menu waits on it.
#include "OsobyWUrzadzeniuFixture.h"

#include "files/AnsiText.h"
#include "ui/Label.h"
#include "ui/VbEvents.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using platform::ui::MsgResult;

constexpr platform::ui::VbColor Zolty = 0x00FFFF;
constexpr platform::ui::VbColor Bialy = 0xFFFFFF;

class WyborOsobyTest : public kavtest::OsobyWUrzadzeniuFixture {
protected:
    void SetUp() override
    {
        OsobyWUrzadzeniuFixture::SetUp();
        osobaWSystemie(7, QStringLiteral("Adamska Ewa"));
        osobaWSystemie(8, QStringLiteral("Kowal Jan"));
        osobaWSystemie(9, QStringLiteral("Kozak Ola"));
        osobaWSystemie(10, QStringLiteral("Lis Adam"));
        for (long id : {7, 8, 9})
            wiersz({.numer = "0012", .id = id, .nazwisko = CzytajNazwe(id)});
    }
    QString CzytajNazwe(long id) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT NazwiskoImie FROM Osoby WHERE IdOsoby = ?"), {qlonglong(id)})
            .toString();
    }
    static void kliknij(FTerminale& f, const QString& nazwa)
    {
        const int i = f.Lista->findText(nazwa);
        ASSERT_GE(i, 0) << nazwa.toStdString();
        f.Lista->setCurrentIndex(i);
        emit f.Lista->activated(i);
    }
    static QList<long> zaznaczone(FTerminale& f)
    {
        QList<long> wynik;
        const platform::db::Recordset& rs = f.Baza->recordset();
        for (const qlonglong zakladka : f.DGO->selBookmarks())
            wynik << long(rs.valueAt(rs.positionOfBookmark(zakladka), rs.fieldIndex(QStringLiteral("IdOsoby")))
                              .toLongLong());
        return wynik;
    }
    static long biezaca(FTerminale& f)
    {
        return long(f.Baza->recordset().value(QStringLiteral("IdOsoby")).toLongLong());
    }
};

TEST_F(WyborOsobyTest, AClickSelectsThePersonsRowBesideTheEarlierOnesOrShowsTheCard)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WyborAkcji_Click(0);
    ASSERT_EQ(f.KolorListy(), Bialy);
    f.DGO->clearSelBookmarks();

    kliknij(f, QStringLiteral("Kowal Jan"));
    EXPECT_EQ(f.KolorListy(), Zolty);
    EXPECT_EQ(biezaca(f), 8);
    kliknij(f, QStringLiteral("Kozak Ola"));
    EXPECT_EQ(biezaca(f), 9);
    EXPECT_EQ(zaznaczone(f), (QList<long>{8, 9}));
    EXPECT_TRUE(f.DGO->isEnabled());

    // A person without a row: white, the grid stays, the card asks for the person.
    f.WizytowkaDoPokazania = false;
    kliknij(f, QStringLiteral("Lis Adam"));
    EXPECT_EQ(f.KolorListy(), Bialy);
    EXPECT_EQ(biezaca(f), 9);
    EXPECT_EQ(zaznaczone(f), (QList<long>{8, 9}));
    EXPECT_TRUE(f.WizytowkaOsoby);
    EXPECT_TRUE(f.WizytowkaDoPokazania);
    EXPECT_EQ(f.IdOsobyDoWizytowki, 10);
    EXPECT_TRUE(f.Lista->isVisible());
}

TEST_F(WyborOsobyTest, TypingSearchesAgainAndKeepsTheTextWithTheCaretAtItsEnd)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WyborAkcji_Click(0);
    QLineEdit* pole = f.Lista->lineEdit();
    const auto lista = [&] {
        QStringList wynik;
        for (int i = 0; i < f.Lista->count(); ++i)
            wynik << f.Lista->itemText(i);
        return wynik;
    };

    QTest::keyClick(pole, 'K');
    EXPECT_EQ(lista(), (QStringList{"Kowal Jan", "Kozak Ola"}));
    QTest::keyClick(pole, Qt::Key_O);
    QTest::keyClick(pole, Qt::Key_Z);
    EXPECT_EQ(lista(), QStringList{"Kozak Ola"});
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Koz"));
    EXPECT_EQ(f.TekstSzukany, QStringLiteral("Koz"));
    EXPECT_EQ(pole->cursorPosition(), 3);
    EXPECT_FALSE(pole->hasSelectedText());
    EXPECT_TRUE(f.ZnalezionoOsobe) << "the add mode stays";

    // Keys that move or delete search nothing.
    for (const Qt::Key klawisz : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Control,
                                  Qt::Key_Alt}) {
        f.Lista_KeyUp(platform::ui::vbKeyCode(klawisz), {});
    }
    QTest::keyClick(pole, Qt::Key_Backspace);
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Ko"));
    EXPECT_EQ(lista(), QStringList{"Kozak Ola"}) << "no search since the z";
}

TEST_F(WyborOsobyTest, EnterAddsInTheAddModeAndShowsInTheShowMode)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WyborAkcji_Click(0);
    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Lis Adam")));
    QTest::keyClick(f.Lista->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 10), 1);
    EXPECT_EQ(biezaca(f), 10) << "the grid on the added person";
    EXPECT_FALSE(f.Lista->isVisible());

    wiersz({.numer = "0020", .typ = 2, .id = 8, .nazwisko = "Kowal Jan"});
    f.WyborAkcji_Click(2);
    EXPECT_TRUE(f.TrybOsobyWSystemie);
    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowal Jan")));
    QTest::keyClick(f.Lista->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(8));
    EXPECT_EQ(f.DGO->model()->rowCount(), 2);
    EXPECT_EQ(wierszy(QStringLiteral("0012"), 8), 1) << "shown, not added";
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WyborOsobyTest, EscClosesTheChooserAndTheCardDescribesTheDevice)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    f.WyborAkcji_Click(0);
    f.OczekiwanieNaWybor = true;
    ASSERT_FALSE(f.DGO->isEnabled());
    f.Wizytowka(0).setText(QStringLiteral("karta"));

    QTest::keyClick(f.Lista->lineEdit(), Qt::Key_Escape);

    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));
    EXPECT_EQ(f.DGO->model()->rowCount(), 3);
}

TEST_F(WyborOsobyTest, TheRightButtonDeletesATrailingRowWithoutAPerson)
{
    for (const bool bezOsoby : {false, true}) {
        SCOPED_TRACE(bezOsoby);
        if (bezOsoby)
            wiersz({.numer = "0012", .id = 0, .nazwisko = "Żywy Nikt"});
        FTerminale& f = pokaz(QStringLiteral("0012"));
        f.WyborAkcji_Click(0);
        f.OczekiwanieNaWybor = true;

        QTest::mouseClick(f.Lista->lineEdit(), Qt::RightButton);

        EXPECT_FALSE(f.Lista->isVisible());
        EXPECT_TRUE(f.DGO->isEnabled());
        EXPECT_FALSE(f.OczekiwanieNaWybor);
        EXPECT_TRUE(f.Wizytowka(0).text().contains(QStringLiteral("0012")));
        EXPECT_EQ(wierszy(QStringLiteral("0012"), 0), 0);
        EXPECT_EQ(installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu")).toInt(), 3);
        EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("3"));
    }
}

// The print menu's person report waits on the chooser: a choice exports the
// person's devices; Esc or the right button end the wait with nothing done.
TEST_F(WyborOsobyTest, ThePrintMenuWaitsForAChoiceAndEndsWithoutOne)
{
    FTerminale& f = pokaz(QStringLiteral("0012"));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("osoba.csv"));
    dialogs->expectSaveFile(plik);
    f.Przycisk_Click(0);  // the export menu
    QTimer::singleShot(0, &f, [&] {
        EXPECT_TRUE(f.Lista->isVisible());
        EXPECT_TRUE(f.OczekiwanieNaWybor);
        f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowal Jan")));
        f.Lista_KeyUp(13, {});
    });
    QTest::mouseClick(&f.Wydruk(2), Qt::LeftButton);
    EXPECT_FALSE(f.OczekiwanieNaWybor);
    EXPECT_EQ(f.Widok, WidokOsob::Osoby(8));
    QFile csv(plik);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(platform::files::decodeAnsi(csv.readAll()).contains(QStringLiteral("0012;8;Kowal Jan;")));

    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc);
        const int okien = int(dialogs->calls().size());
        f.PokazOsobyUrzadzenia(QStringLiteral("0012"));
        f.Przycisk_Click(0);
        QTimer::singleShot(0, &f, [&] {
            esc ? f.Lista_KeyDown(27, {}) : f.Lista_MouseDown(Qt::RightButton, {});
        });
        QTest::mouseClick(&f.Wydruk(2), Qt::LeftButton);
        EXPECT_FALSE(f.OczekiwanieNaWybor);
        EXPECT_FALSE(f.Lista->isVisible());
        EXPECT_EQ(int(dialogs->calls().size()), okien) << "nothing exported";
    }
}

}  // namespace
