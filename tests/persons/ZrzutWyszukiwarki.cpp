// A picture of the person finder over the persons window, a name typed and
// the clicked person's photo in the frame, for a person to look at
// (scripts/screenshot.sh persons-finder, in the language KAV_ZRZUT_JEZYK names).
#include "persons/OknoOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>

namespace kavtest {
namespace {

class ZrzutWyszukiwarki : public OknoOsobFixture {};

// A portrait drawn for the picture: a head and shoulders on a light ground.
QImage Portret()
{
    QImage obraz(240, 300, QImage::Format_RGB32);
    obraz.fill(QColor(214, 226, 240));
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 78, 120));
    p.drawEllipse(QRect(30, 200, 180, 200));
    p.setBrush(QColor(236, 196, 166));
    p.drawEllipse(QRect(70, 60, 100, 130));
    p.setBrush(QColor(96, 62, 40));
    p.drawChord(QRect(64, 48, 112, 90), 0, 180 * 16);
    return obraz;
}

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
    ASSERT_TRUE(Portret().save(PlikZdjeciaOsoby(2), "JPG"));

    platform::ui::MdiMainWindow glowne;
    glowne.setWindowTitle(QStringLiteral("KAV-KONFIG"));
    glowne.setGeometry(QRect(QPoint(0, 0), ekran));
    glowne.show();
    FOsoby& f = okno();
    f.UlozOknoOsob();
    f.showMaximizedInPlace();
    f.zOrderFront();
    f.ComAkcja_Click(2);
    f.Lista->setEditText(QStringLiteral("ska"));
    f.Lista_KeyUp(65, 0);
    f.Lista->setCurrentIndex(f.Lista->findText(QStringLiteral("Kowalska Anna")));
    f.Lista_Click();
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
