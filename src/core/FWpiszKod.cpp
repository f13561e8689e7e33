/*
 * Makes the login window an MDI child and titles it with text 706, without '&' marks.
 */
#include "core/FWpiszKod.h"

#include "core/PodajTekst.h"
#include "platform/ui/Twips.h"

FWpiszKod::FWpiszKod()
{
    setObjectName(QStringLiteral("FWpiszKod"));
    setMdiChild(true);
    platform::ui::resizeTwips(this, 5400, 3000);
}

void FWpiszKod::Form_Load()
{
    setWindowTitle(PodajTekst(706).remove(QLatin1Char('&')));
}
