#include "link/PrzepiszUprawnieniaDoMonitora.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"

#include <cstdint>
#include <memory>

using platform::db::Connection;

namespace {

constexpr int TekstNicDoPrzeslania = 72;  // "Nie ma nic do przesłania."

const QString SzukajPary =
    QStringLiteral("SELECT COUNT(*) FROM Uprawnienia WHERE IDosoby = ? AND NrKAV = ?");
const QString ZmienPare = QStringLiteral(
    "UPDATE Uprawnienia SET ST1 = ?, ST2 = ?, ST3 = ?, ST4 = ?, ST5 = ?, ST6 = ?, ST7 = ?, ST8 = ? "
    "WHERE IDosoby = ? AND NrKAV = ?");
const QString WstawPare = QStringLiteral(
    "INSERT INTO Uprawnienia (ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, NrKAV, NazwaKAV, IDosoby, Nazwisko) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString UsunPare = QStringLiteral("DELETE FROM Uprawnienia WHERE IDosoby = ? AND NrKAV = ?");

// The position codes as the reader program takes them: the number their
// leading digits form ("001" 1, "200" all positions, "202" zone 2), 0 for
// blanks, "000" and a code without a leading digit.
QVariantList Stanowiska(const UprawnienieDoPrzepisania& w)
{
    QVariantList liczby;
    for (const QString& kod : w.ST)
        liczby.append(LiczbaZPoczatku(kod));
    return liczby;
}

// One source row into Uprawnienia. The pair is looked up on the connection
// that writes, inside its transaction, so a pair inserted by an earlier row
// of this copy is found and updated, never inserted twice.
void PrzepiszWiersz(Connection& monitor, const UprawnienieDoPrzepisania& w)
{
    const QVariantList para = {qlonglong(w.IdOsoby), w.IdTerm};
    if (w.IdTrybu <= 0) {  // no access: the pair goes, whether it had rows or not
        monitor.execute(UsunPare, para);
        return;
    }
    if (monitor.scalar(SzukajPary, para).toInt() > 0) {
        monitor.execute(ZmienPare, Stanowiska(w) + para);
        return;
    }
    WstawUprawnienie(monitor, w);
}

// Rolls the copy back; should the rollback itself fail, closing the
// connection discards the transaction all the same.
void WycofajZmiany(Connection& monitor)
{
    try {
        if (monitor.inTransaction())
            monitor.rollbackTrans();
    } catch (const platform::db::DbError&) {
        monitor.close();
    }
}

Wiadomosc BladKrytyczny(const QString& opis)
{
    return Wiadomosc{opis, platform::ui::MsgIcon::Critical};
}

}  // namespace

void UsunUprawnieniaUrzadzenia(Connection& monitor, const QString& numer)
{
    monitor.execute(QStringLiteral("DELETE FROM Uprawnienia WHERE NrKAV = ?"), {numer});
}

void WstawUprawnienie(Connection& monitor, const UprawnienieDoPrzepisania& w)
{
    const QVariantList opis = {w.IdTerm, w.Nazwa, qlonglong(w.IdOsoby), w.Nazwisko};
    monitor.execute(WstawPare, Stanowiska(w) + opis);
}

WynikPrzepisania PrzepiszUprawnieniaDoMonitora()
{
    std::unique_ptr<Connection> monitor;
    try {
        monitor = OtworzPolaczenie(stanInstalacji().PolaczenieMonitora);
    } catch (const platform::db::DbError& e) {
        return {BladKrytyczny(e.description()), std::nullopt, false};
    }

    QString bladOdczytu;
    const auto wiersze = ZmienioneUprawnienia(&bladOdczytu);
    if (!wiersze)
        return {BladKrytyczny(bladOdczytu), std::nullopt, false};
    if (wiersze->empty())
        return {std::nullopt, PodajTekst(TekstNicDoPrzeslania), false};

    try {
        monitor->beginTrans(Connection::TransactionMode::Immediate);
        for (const UprawnienieDoPrzepisania& w : *wiersze)
            PrzepiszWiersz(*monitor, w);
        monitor->commitTrans();
    } catch (const platform::db::DbError& e) {
        WycofajZmiany(*monitor);
        return {BladKrytyczny(e.description()), std::nullopt, false};
    }

    // Only a committed copy is announced to the reader program.
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    zmiany.KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;
    zmiany.ZmianyOsobDoWyslania = true;
    return {std::nullopt, std::nullopt, true};
}
