/*
 * Prepares windows for pictures and saves them as PNG files, as environment variables ask.
 * PlikZrzutu comes first: when a picture is wanted it switches measuring and language for the
 * whole process, otherwise it changes nothing. Both save functions run the event loop for half a
 * second before the capture, so that pending layout and painting get done.
 */
#include "support/Zrzut.h"

#include "core/DataJezyka.h"
#include "state/Opcje.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace kavtest {

namespace {

// The language the picture is drawn in: KAV_ZRZUT_JEZYK pl, en or de
// (Polish when unset).
void UstawJezykZrzutu()
{
    // An unset or unknown value leaves BazaJezyka as it was.
    const QString jezyk = qEnvironmentVariable("KAV_ZRZUT_JEZYK").toLower();
    if (jezyk == QLatin1String("en"))
        opcje().BazaJezyka = 2000;
    else if (jezyk == QLatin1String("de"))
        opcje().BazaJezyka = 3000;
    else if (jezyk == QLatin1String("pl"))
        opcje().BazaJezyka = 1000;
    // Qt's own texts (standard buttons, dialogs) in the same language.
    UstawJezykInterfejsu();
}

}  // namespace

QString PlikZrzutu()
{
    const QString plik = qEnvironmentVariable("KAV_ZRZUT");
    if (plik.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QString();
    platform::ui::setTwipsPerPixelOverride(0);
    UstawJezykZrzutu();
    return plik;
}

void PokazOknoGlowne(QWidget& glowne, QSize ekran)
{
    glowne.setWindowTitle(QStringLiteral("KAV-KONFIG"));
    // The default QSize is (-1, -1), which counts as empty and selects the primary screen.
    glowne.setGeometry(ekran.isEmpty() ? QGuiApplication::primaryScreen()->geometry() : QRect(QPoint(0, 0), ekran));
    glowne.show();
}

QImage Portret(QSize rozmiar)
{
    QImage obraz(rozmiar, QImage::Format_RGB32);
    obraz.fill(QColor(214, 226, 240));
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on 240 x 300, scaled to the size asked for.
    p.scale(rozmiar.width() / 240.0, rozmiar.height() / 300.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 78, 120));
    // Reaches down to 400 on a ground 300 high, so only its upper half shows, as shoulders.
    p.drawEllipse(QRect(30, 200, 180, 200));
    p.setBrush(QColor(236, 196, 166));
    // In a picture of 120 x 150 the scale is 0.5, so this lands at (35, 30), 50 x 65 large. Later
    // shapes cover earlier ones.
    p.drawEllipse(QRect(70, 60, 100, 130));
    p.setBrush(QColor(96, 62, 40));
    // Angles are in sixteenths of a degree, so this fills the ellipse's upper half, from 0 to 180
    // degrees.
    p.drawChord(QRect(64, 48, 112, 90), 0, 180 * 16);
    return obraz;
}

bool ZapiszZrzut(QWidget& okno, const QString& plik)
{
    QTest::qWait(500);
    // grab() renders the widget itself, so windows lying over it don't appear.
    return okno.grab().save(plik, "PNG");
}

bool ZapiszZrzutEkranu(const QRect& obszar, const QString& plik)
{
    QTest::qWait(500);
    QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran && ekran->grabWindow(0, obszar.x(), obszar.y(), obszar.width(), obszar.height()).save(plik, "PNG");
}

}  // namespace kavtest
