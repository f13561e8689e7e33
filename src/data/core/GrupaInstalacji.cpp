#include "core/GrupaInstalacji.h"

#include "files/SharedAccess.h"

#include <QCoreApplication>
#include <QMetaObject>

Wiadomosc WiadomoscOGrupieInstalacji(const QString& sciezka, const QString& grupa)
{
    return {QStringLiteral("Nie można nadać grupy instalacji (") + grupa + QStringLiteral(") plikowi lub folderowi ")
                + sciezka
                + QStringLiteral(": bieżący użytkownik systemu do niej nie należy.\r\n"
                                 "Zapis się udał, ale inni operatorzy i program odczytu mogą nie mieć do niego "
                                 "dostępu. Administrator powinien dodać tego użytkownika do grupy ")
                + grupa + QLatin1Char('.'),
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
