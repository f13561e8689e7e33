/*
 * Turns the file layer's notice of a refused group into a message for the operator: the callback
 * builds the text at once from both strings and only queues the showing, so it returns without
 * opening a window.
 */
#include "core/GrupaInstalacji.h"

#include "core/PodajTekst.h"
#include "files/SharedAccess.h"

#include <QCoreApplication>
#include <QMetaObject>

Wiadomosc WiadomoscOGrupieInstalacji(const QString& sciezka, const QString& grupa)
{
    return {PodajTekst(962) + sciezka + QStringLiteral("\r\n") + PodajTekst(963) + grupa + QLatin1Char('.'),
            platform::ui::MsgIcon::Exclamation};
}

void ZglaszajPlikiPozaGrupaInstalacji()
{
    platform::files::setGroupRefused([](const QString& sciezka, const QString& grupa) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [wiadomosc = WiadomoscOGrupieInstalacji(sciezka, grupa)] { wiadomosc.pokaz(); }, Qt::QueuedConnection);
    });
}
