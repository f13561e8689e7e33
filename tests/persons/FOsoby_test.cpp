#include "persons/OknoOsobFixture.h"

#include "ui/DataControl.h"

namespace kavtest {
namespace {

using FOsobyTest = OknoOsobFixture;

TEST_F(FOsobyTest, LoadsShowingThePersonsInUse)
{
    dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam")});
    dodaj({.id = 3, .nazwisko = QStringLiteral("wolne"), .nowy = false});
    FOsoby& f = okno();
    f.DatOsoby->refresh();
    ASSERT_EQ(f.DatOsoby->recordCount(), 2);
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toInt(), 1);
}

}  // namespace
}  // namespace kavtest
