#include "support/Zrzut.h"

#include "core/DataJezyka.h"
#include "state/Opcje.h"
#include "ui/Twips.h"

#include <QGuiApplication>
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

bool ZapiszZrzut(QWidget& okno, const QString& plik)
{
    QTest::qWait(500);
    return okno.grab().save(plik, "PNG");
}

bool ZapiszZrzutEkranu(const QRect& obszar, const QString& plik)
{
    QTest::qWait(500);
    QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran && ekran->grabWindow(0, obszar.x(), obszar.y(), obszar.width(), obszar.height()).save(plik, "PNG");
}

}  // namespace kavtest
