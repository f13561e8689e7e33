#include "core/WykonajSQL.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"
#include "ui/DialogService.h"

#include <optional>

using platform::db::Connection;
using platform::db::DbError;

namespace {

// A statement on the configuration or the monitor database gives up after
// waiting this long for a lock of another program.
constexpr int kLimitCzasuKonfiguracji = 3;
// The event database keeps the engine's default.
constexpr int kLimitCzasuZdarzen = 30;

void pokazBlad(const DbError& blad)
{
    platform::ui::dialogs().messageBox(blad.description());
}

// Runs one statement in a transaction of a connection of its own. The
// transaction is committed also after a failure (what the statement did
// before failing is undone by the engine), and before the failure is shown,
// so that no lock is held while the message waits for the operator. Returns
// the rows changed, or nothing after a failure (shown once).
std::optional<int> wykonajWTransakcji(const QString& polaczenie, int limitCzasu, const QString& sql,
                                      const QVariantList& params)
{
    std::unique_ptr<Connection> baza;
    try {
        baza = OtworzPolaczenie(polaczenie, limitCzasu);
        baza->beginTrans();
    } catch (const DbError& blad) {
        pokazBlad(blad);
        return std::nullopt;
    }
    std::optional<DbError> blad;
    int zmienione = 0;
    try {
        zmienione = baza->execute(sql, params);
    } catch (const DbError& b) {
        blad = b;
    }
    try {
        baza->commitTrans();
    } catch (const DbError& b) {
        if (!blad)
            blad = b;
    }
    baza->close();
    if (blad) {
        pokazBlad(*blad);
        return std::nullopt;
    }
    return zmienione;
}

// The zone copy of the monitor database: the device's row gets the zone, or
// is inserted with only that zone. Every failure is silent.
void PowielStrefeWBazieMonitora(const QString& numerUrzadzenia, int numerStrefy, const QString& strefa)
{
    const QString kolumna = QStringLiteral("Strefa%1").arg(numerStrefy);
    try {
        std::unique_ptr<Connection> monitor = OtworzPolaczenie(stanInstalacji().PolaczenieMonitora, kLimitCzasuKonfiguracji);
        monitor->beginTrans();
        // The update comes first: it takes the write lock, so no other
        // program can insert the same device's row in between.
        const int zmienione = monitor->execute(QStringLiteral("UPDATE Terminale SET %1 = ? WHERE numer = ?").arg(kolumna),
                                               {strefa, numerUrzadzenia});
        if (zmienione == 0) {
            monitor->execute(QStringLiteral("INSERT INTO Terminale (numer, %1) VALUES (?, ?)").arg(kolumna),
                             {numerUrzadzenia, strefa});
        }
        monitor->commitTrans();
    } catch (const DbError&) {
        // A missing or locked monitor database leaves the copy as it was.
    }
}

}  // namespace

bool WykonajSQLKonfiguracji(const QString& sql, const QVariantList& params)
{
    return wykonajWTransakcji(stanInstalacji().PolaczenieTerminale, kLimitCzasuKonfiguracji, sql, params).has_value();
}

bool WykonajSQLZdarzen(const QString& sql, const QVariantList& params)
{
    return wykonajWTransakcji(stanInstalacji().PolaczenieZdarzenia, kLimitCzasuZdarzen, sql, params).has_value();
}

bool ZapiszStrefe(const ZapisStrefy& zapis)
{
    // The zone number names a column: only Strefa1..Strefa16 exist.
    if (zapis.numerStrefy < 1 || zapis.numerStrefy > 16)
        return false;
    QString sql = QStringLiteral("UPDATE Terminale SET Strefa%1 = ?").arg(zapis.numerStrefy);
    if (!zapis.dalszePrzypisania.trimmed().isEmpty())
        sql += QStringLiteral(", ") + zapis.dalszePrzypisania;
    sql += QStringLiteral(" WHERE Numer = ?");
    const QVariantList params = QVariantList{zapis.strefa} + zapis.dalszeWartosci + QVariantList{zapis.numerUrzadzenia};

    const std::optional<int> zmienione = wykonajWTransakcji(stanInstalacji().PolaczenieTerminale, kLimitCzasuKonfiguracji, sql, params);
    if (!zmienione)
        return false;
    // A device that has no row in the configuration gets no zone copy either.
    if (*zmienione > 0)
        PowielStrefeWBazieMonitora(zapis.numerUrzadzenia, zapis.numerStrefy, zapis.strefa);
    return true;
}
