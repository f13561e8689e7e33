// The persons grid's letters a step larger (2 points) or smaller (1 point):
// the header and the cells together, the columns widened and narrowed with
// the rows, within the bounds.
#include "persons/EdycjaOsobFixture.h"

#include "common/RozmiarCzcionkiSiatki.h"

#include <QHeaderView>

namespace kavtest {
namespace {

// Reads the grid's sizes afresh on each call, so a test can take values before a step and compare
// them after it. The font size comes from the header alone, so the cells' font is checked
// separately in the tests.
class CzcionkaTest : public EdycjaOsobFixture {
protected:
    double rozmiar() { return okno().DataGridOsob->horizontalHeader()->font().pointSizeF(); }
    int wysokosc() { return okno().DataGridOsob->verticalHeader()->defaultSectionSize(); }
    int szerokosc(int kolumna) { return okno().DataGridOsob->columns().widthTwips(kolumna); }
};

TEST_F(CzcionkaTest, OneLargerAndTwoSmallerStepsGiveTheFirstSizeBack)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    const double poczatkowy = rozmiar();
    const int szerokoscNazwiska = szerokosc(KNazwisko);
    const int wysokoscWiersza = wysokosc();

    f.WiekszeLitery();
    EXPECT_EQ(rozmiar(), poczatkowy + 2);
    EXPECT_EQ(f.DataGridOsob->font().pointSizeF(), poczatkowy + 2);
    EXPECT_GT(wysokosc(), wysokoscWiersza);
    // The width must grow by the same ratio as the row height; the tolerance of 1 twip allows for
    // rounding to whole numbers.
    EXPECT_NEAR(szerokosc(KNazwisko), szerokoscNazwiska * double(wysokosc()) / wysokoscWiersza, 1);
    for (int k = KId; k <= KDzialanie; ++k)
        EXPECT_GT(szerokosc(k), 840) << k;

    // A smaller step is half a larger one, so two are needed: +2 - 1 - 1 = 0.
    f.MniejszeLitery();
    f.MniejszeLitery();
    EXPECT_EQ(rozmiar(), poczatkowy);
    EXPECT_EQ(f.DataGridOsob->font().pointSizeF(), poczatkowy);
}

TEST_F(CzcionkaTest, StepsBeyondTheBoundsDoNothing)
{
    FOsoby& f = otworz();
    for (int i = 0; i < 40; ++i)
        f.MniejszeLitery();
    EXPECT_EQ(rozmiar(), NajmniejszaCzcionkaSiatki);
    const int szerokoscNazwiska = szerokosc(KNazwisko);
    // The size already sits at the lower bound, so this extra step must not narrow the columns
    // either.
    f.MniejszeLitery();
    EXPECT_EQ(szerokosc(KNazwisko), szerokoscNazwiska);

    for (int i = 0; i < 40; ++i)
        f.WiekszeLitery();
    EXPECT_EQ(rozmiar(), NajwiekszaCzcionkaSiatki);
}

}  // namespace
}  // namespace kavtest
