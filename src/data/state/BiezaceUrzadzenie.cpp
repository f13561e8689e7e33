/*
 * Holds the one shared device selection: its number, the values of its row and a COM port number
 * derived from them. wybierz() and przywroc() replace the selection and emit zmienione(), while
 * ZapamietajStrefe() changes a zone text without a signal.
 */
#include "state/BiezaceUrzadzenie.h"

#include "reguly/LiczbaZPoczatku.h"

void BiezaceUrzadzenie::wybierz(const QString& numer, const std::optional<Urzadzenie>& dane)
{
    numer_ = numer;
    if (dane) {
        dane_ = *dane;
        // A device on LAN, or one whose port is no byte, keeps the port known before.
        if (dane_.PortCom.trimmed() != QLatin1String("LAN") && !dane_.PortCom.isEmpty()) {
            const int port = LiczbaZPoczatku(dane_.PortCom);
            // The cast to a byte would turn 256 into 0, so a larger number leaves the old port.
            if (port <= 255)
                numerPortuCom_ = std::uint8_t(port);
        }
    }
    emit zmienione();
}

namespace {
constexpr int StrefaMonitora = 17;
}

QString BiezaceUrzadzenie::StrefaHex(int numerStrefy) const
{
    // Tested before the range: 17 is kept in Monitor, not in Strefa.
    if (numerStrefy == StrefaMonitora)
        return dane_.Monitor;
    // Strefa is indexed by the zone number itself, so index 0 is refused as well.
    if (numerStrefy < 1 || numerStrefy >= int(dane_.Strefa.size()))
        return QString();
    return dane_.Strefa[std::size_t(numerStrefy)];
}

void BiezaceUrzadzenie::ZapamietajStrefe(int numerStrefy, const QString& kod)
{
    if (numerStrefy == StrefaMonitora)
        dane_.Monitor = kod;
    else if (numerStrefy >= 1 && numerStrefy < int(dane_.Strefa.size()))
        dane_.Strefa[std::size_t(numerStrefy)] = kod;
}

void BiezaceUrzadzenie::przywroc()
{
    numer_.clear();
    dane_ = Urzadzenie{};
    numerPortuCom_ = 0;
    emit zmienione();
}

BiezaceUrzadzenie& biezaceUrzadzenie()
{
    static BiezaceUrzadzenie stan;
    return stan;
}
