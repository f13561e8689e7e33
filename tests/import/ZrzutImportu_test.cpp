// A picture of the import window in the main window after a 3.8x source was
// listed, for a person to look at (scripts/screenshot.sh import-listing).
#include "import/ImportFixture.h"

#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

namespace kavtest {
namespace {

class ZrzutImportu : public ImportFixture {};

TEST_F(ZrzutImportu, AfterAListing)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    const QString zrodlo = zrodlo38x({
        {1, QStringLiteral("Adamska Ewa"), QStringLiteral("00001234567890"), QStringLiteral("000011234")},
        {2, QStringLiteral("Kowalski Piotr"), QStringLiteral("00000012345678"), QStringLiteral("000025555")},
        {5, QStringLiteral("Nowak Jan"), QStringLiteral("0000123456789"), QStringLiteral("000059876")},
        {17, QStringLiteral("Żak Łucja"), QStringLiteral("00009999999999"), QStringLiteral("000170000")},
        {23, QStringLiteral("Wiśniewska Zofia Maria"), QStringLiteral("00004711081500"), QStringLiteral("000231111")},
    });
    platform::ui::MdiMainWindow glowne;
    glowne.setWindowTitle(QStringLiteral("KAV-KONFIG"));
    glowne.setGeometry(QRect(0, 0, 1280, 1024));
    glowne.show();
    FormImport& f = okno();
    f.PokazOkno();
    otworz(zrodlo);
    f.Komenda_Click(1);
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
