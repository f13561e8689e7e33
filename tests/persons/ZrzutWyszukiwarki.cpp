// A picture of the person finder over the persons window, a name typed and
// the clicked person's photo in the frame, for a person to look at
// (scripts/screenshot.sh persons-finder, in the language KAV_ZRZUT_JEZYK names).
#include "persons/OknoOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QComboBox>

namespace kavtest {
namespace {

class ZrzutWyszukiwarki : public OknoOsobFixture {};

TEST_F(ZrzutWyszukiwarki, FinderWithAPhoto)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    const QSize ekran(1280, 1024);
    platform::ui::setScreenSizeOverride(ekran);
    const char* nazwiska[] = {"Adamska Ewa", "Kowalska Anna", "Kowalski Piotr", "Nowak Jan", "Skalski Marek",
                              "Wiśniewska Zofia", "Żak Łucja"};
    long id = 1;
    for (const char* nazwisko : nazwiska)
        dodaj({.id = id++, .nazwisko = QString::fromUtf8(nazwisko), .dzial = QStringLiteral("Magazyn")});
    ASSERT_TRUE(Portret({240, 300}).save(PlikZdjeciaOsoby(2), "JPG"));

    platform::ui::MdiMainWindow glowne;
    PokazOknoGlowne(glowne, ekran);
    FOsoby& f = oknoZMenu();
    f.ComAkcja_Click(2);
    f.Lista->setEditText(QStringLiteral("ska"));
    f.Lista_KeyUp(65, 0);
    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowalska Anna")));
    f.Lista_Click();
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
