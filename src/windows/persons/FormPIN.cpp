#include "persons/FormPIN.h"

#include "persons/FOsoby.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

FormPIN::FormPIN()
{
    setObjectName(QStringLiteral("FormPIN"));
    ID = new platform::ui::Label(this);
    OpisOsoby = new platform::ui::Label(this);
    platform::ui::setGeometryTwips(ID, 240, 240, 1200, 300);
    platform::ui::setGeometryTwips(OpisOsoby, 1560, 240, 3600, 300);
    platform::ui::resizeTwips(this, 5400, 1800);
}

void FormPIN::Form_Load()
{
    setWindowTitle(QStringLiteral("PIN"));
}

void FormPIN::Form_Deactivate()
{
    hide();
}

void FormPIN::hideEvent(QHideEvent* event)
{
    Form::hideEvent(event);
    // Closed, left or hidden by the log-off: the persons grid, disabled while
    // this window was opened, takes input again.
    if (platform::ui::isFormLoaded<FOsoby>())
        platform::ui::form<FOsoby>().OknoPINZamkniete();
}
