/*
 * Keeps seven door flag bits in the first character of a device's Monitor text. Switching the
 * always-open mode decodes the flags from a copy of the current device, changes one bit and
 * encodes them again. The row is stored first; then the copy becomes the current device and the
 * change marks are raised.
 */
#include "link/FlagiDrzwi.h"

#include "core/KodStrefy.h"
#include "files/AnsiText.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Terminale.h"

namespace {

constexpr int KodBezFlag = 48;  // "0"
constexpr int WszystkieFlagi = 127;

}  // namespace

int FlagiDrzwi(const QString& monitor)
{
    if (monitor.isEmpty())
        return 0;
    // The unsigned cast keeps codes above 127 from turning negative. Example: "p" has code 112, so
    // 112 - 48 = 64, the always-open bit alone.
    const int flagi = int(quint8(platform::files::encodeAnsi(monitor.left(1)).at(0))) - KodBezFlag;
    return flagi >= 0 && flagi <= WszystkieFlagi ? flagi : 0;
}

QString MonitorZFlagami(const QString& monitor, int flagi)
{
    const QString znak = platform::files::decodeAnsi(QByteArray(1, char(KodBezFlag + (flagi & WszystkieFlagi))));
    return znak + (monitor.isEmpty() ? PustyKodStrefy() : monitor).mid(1);
}

bool UstawZawszeOtwarte(bool zawszeOtwarte)
{
    BiezaceUrzadzenie& biezace = biezaceUrzadzenie();
    const QString numer = biezace.Numer();
    if (numer.isEmpty())
        return false;
    Urzadzenie dane = biezace.Dane();
    // Clearing the bit first lets both directions start from the other flags.
    const int inne = FlagiDrzwi(dane.Monitor) & ~FlagaZawszeOtwarte;
    const QString monitor = MonitorZFlagami(dane.Monitor, zawszeOtwarte ? inne | FlagaZawszeOtwarte : inne);
    if (!ZapiszMonitorDoAktualizacji(numer, monitor))
        return false;

    dane.Monitor = monitor;
    dane.MonitorPusty = false;
    dane.DoAktualizacji = QStringLiteral("T");
    biezace.wybierz(numer, dane);
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    zmiany.ZmianaListyUrzadzen = true;
    zmiany.ParametryDoWyslania = true;
    return true;
}
