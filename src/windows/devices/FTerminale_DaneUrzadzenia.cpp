// Loading the current device: when the device list selects a device, its row
// of Terminale goes into the program-wide values that the rest of the program
// reads instead of the table, and the views of the device window that depend
// on the device follow.

#include "devices/FTerminale.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Label.h"
#include "rights/PokazOsobyUrzadzenia.h"

#include <QGroupBox>

#include <functional>

namespace {

using platform::db::Recordset;

// Reads one column; a column that can't be read leaves the value as it was.
void Czytaj(const Recordset& rs, const QString& pole, const std::function<void(const QVariant&)>& ustaw)
{
    try {
        ustaw(rs.value(pole));
    } catch (const platform::db::DbError&) {
    }
}

bool Pusta(const QVariant& wartosc)
{
    return !wartosc.isValid() || wartosc.toString().isEmpty();
}

void CzytajWartosciUrzadzenia(const Recordset& rs)
{
    Globals& w = g();
    Czytaj(rs, QStringLiteral("Nazwa"), [&w](const QVariant& v) { w.NazwaBiezacegoUrzadzenia = v.toString(); });
    Czytaj(rs, QStringLiteral("IloscKluczy"), [&w](const QVariant& v) { w.IloscKluczyUrzadzenia = v; });
    Czytaj(rs, QStringLiteral("IloscSchowkow"), [&w](const QVariant& v) { w.IloscSchowkowUrzadzenia = v; });
    for (int z = 1; z <= 16; ++z)
        Czytaj(rs, QStringLiteral("Strefa%1").arg(z),
               [&w, z](const QVariant& v) { w.StrefyHex[z] = Pusta(v) ? PustaStrefa() : v.toString(); });
    Czytaj(rs, QStringLiteral("PortCom"), [&w](const QVariant& v) {
        if (!v.isValid() || v.toString().trimmed() == QLatin1String("LAN"))
            return;
        const int port = LiczbaZPoczatku(v.toString());
        if (port <= 255)
            w.NumerPortuCom = std::uint8_t(port);
    });
    Czytaj(rs, QStringLiteral("Idtypu"), [&w](const QVariant& v) {
        if (v.isValid())
            w.TypUrzadzenia = std::uint8_t(v.toInt());
    });
    Czytaj(rs, QStringLiteral("Typ"), [&w](const QVariant& v) {
        if (v.isValid())
            w.NazwaTypuUrzadzenia = v.toString();
    });
    Czytaj(rs, QStringLiteral("WersjaDEP"), [&w](const QVariant& v) { w.WersjaUrzadzenia = KodWersji(v); });
}

// A key depository without monitored positions gets an empty zone 17, in the
// row as well, so that every reader finds a zone string there.
void UstawMonitorKAV(const QVariant& monitor)
{
    if (!Pusta(monitor)) {
        g().MonitorUrzadzenia = monitor;
        return;
    }
    g().MonitorUrzadzenia = PustaStrefa();
    WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET Monitor = ? WHERE numer = ?"),
                           {PustaStrefa(), g().BiezaceUrzadzenie});
}

}  // namespace

void FTerminale::WyswietlDaneUrzadzenia()
{
    Frame1(1).hide();

    QVariant monitor;
    try {
        Recordset rs;
        rs.open(BazaTerminale(), QStringLiteral("SELECT * FROM Terminale WHERE numer = ?"),
                {g().BiezaceUrzadzenie});
        if (rs.eof())
            return;  // no such device: the previous device's values stay
        CzytajWartosciUrzadzenia(rs);
        monitor = rs.value(QStringLiteral("Monitor"));
    } catch (const platform::db::DbError&) {
        return;
    }

    PolecenieUrzadzen(9).setEnabled(WersjaPonownyOdczytZdarzen(g().WersjaUrzadzenia));

    switch (g().TypUrzadzenia) {
    case IdTypuKAV:
        UstawMonitorKAV(monitor);
        break;
    case IdTypuTROM:
        g().MonitorUrzadzenia = monitor;
        PokazStanUrzadzenia();
        break;
    case IdTypuBEL:
        g().MonitorUrzadzenia = monitor;
        break;
    default:
        break;
    }
    Frame1(2).setVisible(g().NazwaTypuUrzadzenia.trimmed() == QLatin1String("BEL"));

    PokazOsobyUrzadzenia(g().BiezaceUrzadzenie, QStringLiteral("ORDER BY nazwisko COLLATE POLSKI"));
}
