#include "devices/FTerminale.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/FStart.h"
#include "core/Instalacja.h"
#include "core/ObrazyZasobow.h"
#include "core/PodajTekst.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Label.h"

#include <QFileInfo>

FTerminale::FTerminale()
{
    setObjectName(QStringLiteral("FTerminale"));
    setMdiChild(true);
}

void FTerminale::Form_Load()
{
    setWindowIcon(IkonaZasobu(110));

    // The lock file decides alone: while any program has the event database
    // open, the databases are used as they are.
    if (!QFileInfo::exists(SciezkaWBazie(QStringLiteral("\\bazy\\zdarzenia.ldb")))) {
        if (platform::ui::isFormLoaded<FStart>())
            platform::ui::form<FStart>().LabelStartu->setText(PodajTekst(978));
        AktualizujStrukturyBaz();
    }

    setWindowTitle(PodajTekst(744));
}
