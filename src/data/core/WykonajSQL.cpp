#include "core/WykonajSQL.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "state/StanInstalacji.h"
#include "ui/DialogService.h"

#include <functional>
#include <map>
#include <memory>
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

// The executors' connections, one per database file, opened at the first
// statement and kept, so that the engine's page cache and prepared statements
// serve the next one.
std::map<QString, std::unique_ptr<Connection>>& polaczeniaWykonawcow()
{
    static std::map<QString, std::unique_ptr<Connection>> polaczenia;
    return polaczenia;
}

// The executors' connection to a database, opened with its time-out and
// read-uncommitted; throws DbError when it can't be opened.
Connection& polaczenieWykonawcy(const QString& polaczenie, int limitCzasu)
{
    std::unique_ptr<Connection>& baza = polaczeniaWykonawcow()[polaczenie];
    // A database file replaced meanwhile (a restored backup) is opened anew.
    if (!baza || !baza->isOpen() || baza->fileMoved())
        baza = OtworzPolaczenie(polaczenie, limitCzasu);
    return *baza;
}

// Runs one statement in a transaction of its own on the executors'
// connection. The transaction is committed also after a failure (what the
// statement did before failing is undone by the engine), and before the
// failure is shown, so that no lock is held while the message waits for the
// operator. Returns the rows changed, or nothing after a failure (shown once).
// `poWykonaniu` (when given) runs right after the statement, in the same
// transaction, and may throw DbError like the statement.
std::optional<int> wykonajWTransakcji(const QString& polaczenie, int limitCzasu, const QString& sql,
                                      const QVariantList& params,
                                      const std::function<void(Connection&)>& poWykonaniu = {})
{
    Connection* baza = nullptr;
    try {
        baza = &polaczenieWykonawcy(polaczenie, limitCzasu);
        baza->beginTrans();
    } catch (const DbError& blad) {
        pokazBlad(blad);
        return std::nullopt;
    }
    std::optional<DbError> blad;
    int zmienione = 0;
    try {
        zmienione = baza->execute(sql, params);
        if (poWykonaniu)
            poWykonaniu(*baza);
    } catch (const DbError& b) {
        blad = b;
    }
    try {
        baza->commitTrans();
    } catch (const DbError& b) {
        if (!blad)
            blad = b;
        // A transaction that can't be ended leaves the connection unusable: the next statement opens anew.
        baza->close();
    }
    if (blad) {
        pokazBlad(*blad);
        return std::nullopt;
    }
    return zmienione;
}

// The zone copy of the monitor database in a transaction of its own; every
// failure is silent.
void PowielStrefeWBazieMonitora(const QString& numerUrzadzenia, int numerStrefy, const QString& strefa)
{
    try {
        Connection& monitor = polaczenieWykonawcy(stanInstalacji().PolaczenieMonitora, kLimitCzasuKonfiguracji);
        platform::db::Transaction transakcja(monitor);
        PowielStrefeW(monitor, numerUrzadzenia, numerStrefy, strefa);
        transakcja.commit();
    } catch (const DbError&) {
        // A missing or locked monitor database leaves the copy as it was.
    }
}

// The zone's statement on the configuration database and its values.
std::optional<PolecenieSQL> PolecenieStrefy(const ZapisStrefy& zapis)
{
    // The zone number names a column: only Strefa1..Strefa16 exist.
    if (zapis.numerStrefy < 1 || zapis.numerStrefy > 16)
        return std::nullopt;
    QString sql = QStringLiteral("UPDATE Terminale SET Strefa%1 = ?").arg(zapis.numerStrefy);
    if (!zapis.dalszePrzypisania.trimmed().isEmpty())
        sql += QStringLiteral(", ") + zapis.dalszePrzypisania;
    sql += QStringLiteral(" WHERE Numer = ?");
    return PolecenieSQL{sql, QVariantList{zapis.strefa} + zapis.dalszeWartosci + QVariantList{zapis.numerUrzadzenia}};
}

}  // namespace

void ZamknijPolaczeniaWykonawcow()
{
    polaczeniaWykonawcow().clear();
}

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
    const std::optional<PolecenieSQL> polecenie = PolecenieStrefy(zapis);
    if (!polecenie)
        return false;
    const std::optional<int> zmienione = wykonajWTransakcji(stanInstalacji().PolaczenieTerminale, kLimitCzasuKonfiguracji,
                                                            polecenie->sql, polecenie->params);
    if (!zmienione)
        return false;
    // A device that has no row in the configuration gets no zone copy either.
    if (*zmienione > 0)
        PowielStrefeWBazieMonitora(zapis.numerUrzadzenia, zapis.numerStrefy, zapis.strefa);
    return true;
}

int ZapiszStrefeW(Connection& konfiguracja, const ZapisStrefy& zapis)
{
    const std::optional<PolecenieSQL> polecenie = PolecenieStrefy(zapis);
    if (!polecenie)
        throw DbError(platform::db::DbErrorKind::NotFound, QStringLiteral("no such column: Strefa%1").arg(zapis.numerStrefy));
    return konfiguracja.execute(polecenie->sql, polecenie->params);
}

void PowielStrefeW(Connection& monitor, const QString& numerUrzadzenia, int numerStrefy, const QString& strefa)
{
    const QString kolumna = QStringLiteral("Strefa%1").arg(numerStrefy);
    // The update comes first: it takes the write lock, so no other program
    // can insert the same device's row in between.
    const int zmienione = monitor.execute(QStringLiteral("UPDATE Terminale SET %1 = ? WHERE numer = ?").arg(kolumna),
                                          {strefa, numerUrzadzenia});
    if (zmienione == 0) {
        monitor.execute(QStringLiteral("INSERT INTO Terminale (numer, %1) VALUES (?, ?)").arg(kolumna),
                        {numerUrzadzenia, strefa});
    }
}

// --- Statements that stand or fall together (the import) ---

std::optional<int> WykonajSQLKonfiguracjiRazem(const std::vector<PolecenieSQL>& polecenia)
{
    Connection* baza = nullptr;
    try {
        baza = &polaczenieWykonawcy(stanInstalacji().PolaczenieTerminale, kLimitCzasuKonfiguracji);
        // The write lock from the start: what a statement finds (a row there
        // or not) can't change before a later one of them writes.
        baza->beginTrans(Connection::TransactionMode::Immediate);
    } catch (const DbError& blad) {
        pokazBlad(blad);
        return std::nullopt;
    }
    try {
        int zmienione = 0;
        for (const PolecenieSQL& polecenie : polecenia)
            zmienione += baza->execute(polecenie.sql, polecenie.params);
        baza->commitTrans();
        return zmienione;
    } catch (const DbError& blad) {
        try {
            baza->rollbackTrans();
        } catch (const DbError&) {
            // A transaction that can't be ended leaves the connection unusable: the next statement opens anew.
            baza->close();
        }
        // Shown after the rollback, so that no lock is held while the message waits.
        pokazBlad(blad);
        return std::nullopt;
    }
}

std::optional<int> WykonajSQLWBazieZdarzen(const QString& polaczenie, const QString& sql, const QVariantList& params)
{
    return wykonajWTransakcji(polaczenie, kLimitCzasuZdarzen, sql, params);
}

// --- A statement and a value it made (the schedule's new key) ---

std::optional<QVariant> WykonajSQLKonfiguracjiIOdczytaj(const QString& sql, const QVariantList& params,
                                                        const QString& odczyt)
{
    QVariant wartosc;
    const auto odczytaj = [&](Connection& baza) { wartosc = baza.scalar(odczyt); };
    if (!wykonajWTransakcji(stanInstalacji().PolaczenieTerminale, kLimitCzasuKonfiguracji, sql, params, odczytaj))
        return std::nullopt;
    return wartosc;
}
