/*
 * Turns the number in opcje().BazaJezyka into a QLocale and writes dates and times with it. The
 * option is read at each call, so a new choice shows in the next text, while setInterfaceLocale
 * learns of it only when UstawJezykInterfejsu runs.
 */
#include "core/DataJezyka.h"

#include "state/Opcje.h"
#include "ui/InterfaceLocale.h"

namespace {

// A locale's time format without its time-zone letters ("HH:mm:ss t"):
// the zone of a bare time of day would be made up.
QString BezStrefyCzasowej(const QString& format)
{
    QString wynik;
    bool wCudzyslowie = false;
    for (const QChar znak : format) {
        if (znak == QLatin1Char('\''))
            wCudzyslowie = !wCudzyslowie;
        // Quoted text is literal, so a "t" inside it stays. "HH:mm:ss t" becomes "HH:mm:ss ", and
        // the trim at the end drops the blank left over.
        if (!wCudzyslowie && znak == QLatin1Char('t'))
            continue;
        wynik += znak;
    }
    return wynik.trimmed();
}

}  // namespace

QLocale LocaleJezyka(int bazaJezyka)
{
    switch (bazaJezyka) {
    case 2000:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 3000:
        return QLocale(QLocale::German, QLocale::Germany);
    default:
        return QLocale(QLocale::Polish, QLocale::Poland);
    }
}

QLocale LocaleJezyka()
{
    return LocaleJezyka(opcje().BazaJezyka);
}

void UstawJezykInterfejsu()
{
    platform::ui::setInterfaceLocale(LocaleJezyka());
}

QString DataDlugaJezyka(const QDate& data)
{
    return LocaleJezyka().toString(data, QLocale::LongFormat);
}

QString CzasDlugiJezyka(const QTime& czas)
{
    const QLocale locale = LocaleJezyka();
    return locale.toString(czas, BezStrefyCzasowej(locale.timeFormat(QLocale::LongFormat)));
}
