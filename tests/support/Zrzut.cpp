#include "support/Zrzut.h"

#include "ui/Twips.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace kavtest {

QString PlikZrzutu()
{
    const QString plik = qEnvironmentVariable("KAV_ZRZUT");
    if (plik.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QString();
    platform::ui::setTwipsPerPixelOverride(0);
    return plik;
}

bool ZapiszZrzut(QWidget& okno, const QString& plik)
{
    QTest::qWait(500);
    return okno.grab().save(plik, "PNG");
}

}  // namespace kavtest
