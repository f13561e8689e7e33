// A slot the persons window offers for a new person that another computer
// takes before the operator has saved the name: the name is not written over
// that person, the operator is told, and the list shows who holds the ID.
#include "persons/EdycjaOsobFixture.h"

#include "ui/ControlArray.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

struct Oferta {
    const char* opis;
    bool wolneMiejsce;  // a free slot was there already (else the action adds one)
};

class ZajeteMiejsceTest : public EdycjaOsobFixture, public testing::WithParamInterface<Oferta> {};

TEST_P(ZajeteMiejsceTest, TheNameIsNotSavedOverThePersonAnotherComputerPutThere)
{
    dodaj({.id = 1, .nazwisko = QStringLiteral("Administrator")});
    if (GetParam().wolneMiejsce)
        dodaj({.id = 2, .nazwisko = QStringLiteral(" "), .nowy = false, .aktywny = false});
    FOsoby& f = otworz();
    QTest::mouseClick(&f.ComAkcja(0), Qt::LeftButton);
    ASSERT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toInt(), 2);

    // Another computer takes the slot in the meantime.
    installation->terminale()->execute(QStringLiteral(
        "UPDATE Osoby SET NazwiskoImie = 'Kowalski Jan', Nowy = TRUE, Aktywny = TRUE WHERE IdOsoby = 2"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoba nie została zapisana: w tym czasie inny komputer zajął "
                                                         "to miejsce. Dodaj osobę ponownie. ID 2"));
    klik(KNazwisko, 1);
    ASSERT_TRUE(f.Text2->isVisible());
    QTest::keyClicks(f.Text2, QStringLiteral("Nowak Adam"));
    QTest::keyClick(f.Text2, Qt::Key_Return);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(kolumna(2, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(installation->terminale()->scalar(QStringLiteral("SELECT COUNT(*) FROM Osoby")).toInt(), 2);
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Kowalski Jan"));

    // Added again, the person gets a slot of its own.
    QTest::mouseClick(&f.ComAkcja(0), Qt::LeftButton);
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toInt(), 3);
    klik(KNazwisko, 2);
    ASSERT_TRUE(f.Text2->isVisible());
    QTest::keyClicks(f.Text2, QStringLiteral("Nowak Adam"));
    QTest::keyClick(f.Text2, Qt::Key_Return);
    EXPECT_EQ(kolumna(3, QStringLiteral("NazwiskoImie")).toString(), QStringLiteral("Nowak Adam"));
    EXPECT_EQ(kolumna(3, QStringLiteral("Nowy")).toBool(), true);
}

INSTANTIATE_TEST_SUITE_P(Oferty, ZajeteMiejsceTest,
                         testing::Values(Oferta{"a_new_slot", false}, Oferta{"a_free_slot", true}),
                         [](const auto& info) { return std::string(info.param.opis); });

}  // namespace
}  // namespace kavtest
