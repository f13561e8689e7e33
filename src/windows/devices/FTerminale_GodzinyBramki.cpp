// New hours of a time window, as the time-windows window reports them: the
// status line names the window, core/ZmianaGodzinBramki carries the change,
// and the persons grid follows the rows' announcement.

#include "devices/FTerminale.h"

#include "core/ZmianaGodzinBramki.h"
#include "ui/Label.h"

void FTerminale::ZmienGodzinyBramki(int okno, const QString& tekst)
{
    Komunikat->setText(OpisZmianyGodzinBramki(okno, tekst));
    PrzeniesGodzinyBramki(okno, tekst);
}
