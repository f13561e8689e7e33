#include "core/ListaDzialow.h"

#include "core/Instalacja.h"
#include "files/SequentialFile.h"
#include "state/StanInstalacji.h"
#include "ui/DialogService.h"

void WczytajListeDzialow()
{
    StanInstalacji& o = stanInstalacji();
    for (QString& dzial : o.ListaDzialow)
        dzial.clear();

    platform::files::SequentialReader plik;
    if (!plik.open(SciezkaWBazie(QStringLiteral("\\ListaDzialow.txt"))))
        return;
    for (int i = 1;; ++i) {
        if (plik.atEnd())
            return;
        if (i > MaksLiczbaDzialow) {
            platform::ui::dialogs().messageBox(QStringLiteral("Przekroczono liczbę działów/firm."),
                                               platform::ui::MsgButtons::OK,
                                               platform::ui::MsgIcon::Critical);
            return;
        }
        QString dzial;
        if (!plik.read(dzial) || dzial.trimmed().isEmpty())
            return;
        o.ListaDzialow[i] = dzial;
    }
}

QStringList CzytajPozycjeListyDzialow()
{
    QStringList pozycje;
    platform::files::SequentialReader plik;
    if (!plik.open(SciezkaWBazie(QStringLiteral("\\ListaDzialow.txt"))))
        return pozycje;
    QString pozycja;
    while (!plik.atEnd() && plik.read(pozycja))
        pozycje.append(pozycja);
    return pozycje;
}
