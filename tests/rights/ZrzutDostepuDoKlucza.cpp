// A picture of the key list window listing the persons who may take one
// position's key, for a person to look at (scripts/screenshot.sh key-access).
#include "rights/OknoDostepuDoKluczaFixture.h"
#include "support/Zrzut.h"

namespace kavtest {
namespace {

class ZrzutDostepuDoKlucza : public OknoDostepuDoKluczaFixture {};

TEST_F(ZrzutDostepuDoKlucza, APositionsPersons)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    platform::ui::setTwipsPerPixelOverride(0);
    osoba(Numer, 17, QStringLiteral("Żak Łucja"), {QStringLiteral("005"), QStringLiteral("012")});
    osoba(Numer, 1205, QStringLiteral("Kowalski Piotr"), {QStringLiteral("200")});
    osoba(Numer, 2, QStringLiteral("Adamska Ewa"), {QStringLiteral("203"), QStringLiteral("201")});
    osoba(Numer, 31, QStringLiteral("Wiśniewski Grzegorz Aleksander Maria"), {QStringLiteral("001"),
          QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("005"), QStringLiteral("050")});

    FDostepDoKlucza& w = wypelnione();
    kliknij(w, QStringLiteral("005"));
    wybierz(w, 2);
    ASSERT_TRUE(w.UsunKlucz->isVisible());
    ASSERT_TRUE(ZapiszZrzut(w, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
