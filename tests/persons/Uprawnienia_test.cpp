// The operator rights panel of a person (the boxes from the stored bits, the
// bits from the boxes, saved only by the accept button, a failed save) and
// the opening of the PIN window.
#include "persons/OknoOsobFixture.h"

#include "persons/FormPIN.h"
#include "state/Sesja.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The rights are one number stored as text, in which box i stands for the bit worth 2 to the power
// i. Each test adds its own person through otworz(), works the panel, and compares the window's
// row with the database. Person 3 is a bystander whose rights, 3, show whether a save reached the
// wrong row.
class UprawnieniaTest : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        sesja().zaloguj(1, 255, QStringLiteral("Administrator"));
        dodaj({.id = 3, .nazwisko = QStringLiteral("Kowal Ewa"), .dostepDoProgramu = true,
               .uprawnienia = QStringLiteral("3")});
    }

    // Person `id` added with program access and `prawa`, the window's list
    // read with that person current.
    FOsoby& otworz(long id, const QVariant& prawa, bool dostep = true)
    {
        dodaj({.id = id, .nazwisko = QStringLiteral("Nowak Jan"), .dostepDoProgramu = dostep, .uprawnienia = prawa});
        FOsoby& f = okno();
        // The person was written to the database, so the list is read again before the row is
        // looked for.
        f.DatOsoby->refresh();
        EXPECT_TRUE(f.DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(id), 1));
        // find() moves the recordset directly, so the data control is told of the new current row
        // separately.
        f.DatOsoby->repositioned();
        return f;
    }

    // Returns the indexes in ascending order, so they compare directly with a sorted list of
    // expected boxes.
    static std::vector<int> zaznaczone(FOsoby& f)
    {
        std::vector<int> wynik;
        for (int i = 0; i < 8; ++i) {
            if (f.Uprawnienia(i).isChecked())
                wynik.push_back(i);
        }
        return wynik;
    }

    // Reads the stored value, not the window's row, so an edit that is not yet saved does not show
    // here.
    QVariant prawa(long id) const { return kolumna(id, QStringLiteral("Uprawnienia")); }
};

TEST_F(UprawnieniaTest, ThePanelTicksTheBoxesOfTheStoredBitsAndWritesNothing)
{
    // 37 is 1 + 4 + 32, hence boxes 0, 2 and 5. NULL ticks no box, like 0, but has to remain NULL
    // in the database.
    struct {
        QVariant zapisane;
        std::vector<int> pola;
    } const przypadki[] = {
        {QStringLiteral("37"), {0, 2, 5}},
        {QVariant(), {}},
        {QStringLiteral("255"), {0, 1, 2, 3, 4, 5, 6, 7}},
        {QStringLiteral("0"), {}},
    };
    long id = 10;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.zapisane.toString().toStdString());
        FOsoby& f = otworz(++id, p.zapisane);
        // Ticks boxes 0, 2, 4 and 6, so the panel has to clear boxes as well as tick them: for 37
        // it must clear 4 and 6 and tick 5.
        for (int i = 0; i < 8; ++i)
            f.Uprawnienia(i).setChecked(i % 2 == 0);  // left over from before
        // Shown first, so that the check for it being hidden proves the panel hid it.
        f.FrameDodajUsun->show();

        f.UprawnieniaOsob();

        EXPECT_EQ(zaznaczone(f), p.pola);
        EXPECT_EQ(f.LabelUprawnienia->text(), QStringLiteral("%1.Nowak Jan").arg(id));
        EXPECT_FALSE(f.FrameUprawnienia->isHidden());
        EXPECT_TRUE(f.FrameDodajUsun->isHidden());
        EXPECT_FALSE(f.DataGridOsob->isEnabled());
        EXPECT_FALSE(f.DatOsoby->recordset().editing());
        EXPECT_EQ(prawa(id), p.zapisane);
        f.CommandOK_Click();
        // Accepting without touching a box changes nothing; in particular NULL does not turn into
        // 0.
        EXPECT_EQ(prawa(id), p.zapisane);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(UprawnieniaTest, TheBoxesAreSummedIntoTheRowAndSavedOnlyByTheAcceptButton)
{
    // All eight boxes ticked give 1 + 2 + 4 + ... + 128 = 255, the same from 0 and from NULL;
    // clearing them all from 255 gives 0.
    struct {
        QVariant przed;
        bool zaznacz;
        QString po;
    } const przypadki[] = {
        {QStringLiteral("0"), true, QStringLiteral("255")},
        {QStringLiteral("255"), false, QStringLiteral("0")},
        {QVariant(), true, QStringLiteral("255")},
    };
    long id = 10;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.po.toStdString());
        FOsoby& f = otworz(++id, p.przed);
        f.UprawnieniaOsob();

        for (int i = 0; i < 8; ++i) {
            // Only boxes in the wrong state are clicked, since a click toggles. click() also emits
            // clicked(), which setChecked() does not.
            if (f.Uprawnienia(i).isChecked() != p.zaznacz)
                f.Uprawnienia(i).click();
        }

        // The sum is already in the window's row after the clicks, while the database still holds
        // the old value.
        EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("Uprawnienia")), p.po);
        EXPECT_EQ(prawa(id), p.przed) << "not saved before the accept button";

        f.CommandOK->click();

        EXPECT_EQ(prawa(id), p.po);
        EXPECT_TRUE(f.FrameUprawnienia->isHidden());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
    }
    EXPECT_EQ(prawa(3), QStringLiteral("3"));
}

TEST_F(UprawnieniaTest, APersonWithoutProgramAccessGetsOnlyTheMessage)
{
    FOsoby& f = otworz(5, QStringLiteral("37"), false);
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nowak Jan\rnie ma dostępu do programu."));

    f.UprawnieniaOsob();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constLast().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(f.FrameUprawnienia->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    // An empty label shows that the refusal comes before the panel is filled in.
    EXPECT_TRUE(f.LabelUprawnienia->text().isEmpty());
}

// The database refuses the save: its description, the row edit cancelled,
// the panel closed, the stored rights as they were.
TEST_F(UprawnieniaTest, AFailedSaveIsShownAndClosesThePanelWithTheStoredRightsKept)
{
    FOsoby& f = otworz(5, QStringLiteral("37"));
    // Created after otworz() has added the person. It aborts every UPDATE of the table, and its
    // text is what the message box has to show.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON Osoby BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    f.UprawnieniaOsob();
    // Would make the rights 37 + 128 = 165, so finding 37 afterwards in both the database and the
    // row shows that the edit was dropped.
    f.Uprawnienia(7).click();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));

    f.CommandOK_Click();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(prawa(5), QStringLiteral("37"));
    EXPECT_FALSE(f.DatOsoby->recordset().editing());
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("Uprawnienia")), QStringLiteral("37"));
    EXPECT_TRUE(f.FrameUprawnienia->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

// Another action moved the list meanwhile: the boxes still edit the person
// the panel was opened for.
TEST_F(UprawnieniaTest, ThePanelKeepsEditingItsPersonWhenTheListMoved)
{
    FOsoby& f = otworz(5, QStringLiteral("1"));
    f.UprawnieniaOsob();
    ASSERT_TRUE(f.DatOsoby->moveToPosition(1));  // person 3

    // Adds 16 to the 1 of person 5, giving 17. Had the click followed the current row, person 3
    // would have gone from 3 to 19.
    f.Uprawnienia(4).click();
    f.CommandOK_Click();

    EXPECT_EQ(prawa(5), QStringLiteral("17"));
    EXPECT_EQ(prawa(3), QStringLiteral("3"));
}

TEST_F(UprawnieniaTest, ThePinWindowOpensForThePersonOfTheCurrentRow)
{
    FOsoby& f = otworz(5, QVariant());

    f.WpiszPIN();

    FormPIN& pin = platform::ui::form<FormPIN>();
    EXPECT_EQ(pin.ID->text(), QStringLiteral("5"));
    EXPECT_EQ(pin.OpisOsoby->text(), QStringLiteral("Nowak Jan"));
    EXPECT_TRUE(pin.isVisible());
    EXPECT_FALSE(f.DataGridOsob->isEnabled());
    EXPECT_EQ(f.DataGridOsob->currentColumn(), 1);
    EXPECT_TRUE(dialogs->calls().isEmpty());

    // The list was disabled while the PIN window was open; closing that window is what enables it
    // again.
    pin.close();

    EXPECT_FALSE(pin.isVisible());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_F(UprawnieniaTest, WithoutACurrentRowThePinWindowAndThePanelOnlySaySo)
{
    // Removes person 3 from SetUp() as well, so the refreshed list has no row that could be
    // current.
    installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
    FOsoby& f = okno();
    f.DatOsoby->refresh();
    // Queued twice, once for each of the two calls below; verify() then checks that both messages
    // came.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie została wybrana żadna osoba."));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie została wybrana żadna osoba."));

    f.WpiszPIN();
    f.UprawnieniaOsob();

    ASSERT_TRUE(dialogs->verify());
    for (const DialogCall& c : dialogs->calls())
        EXPECT_EQ(c.icon, MsgIcon::Exclamation);
    EXPECT_FALSE(platform::ui::isFormLoaded<FormPIN>());
    EXPECT_TRUE(f.FrameUprawnienia->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

}  // namespace
}  // namespace kavtest
