/*
 * Lists, adds, changes and deletes the rows of table Harmonogram, which the wykonano flag splits
 * into two views: 0 for changes still to be carried out, 1 for those done. Reads go straight to
 * BazaTerminale() and catch their exceptions here, while writes go through the
 * WykonajSQLKonfiguracji executors and report failure by their result. The insert and the update
 * share one value list, so its order, the column list and the placeholders must change together.
 */
#include "tables/Harmonogram.h"

#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QVariantList>

#include <exception>

namespace {

// The listed cells as the window shows them, then the key and the mode index.
const QString KolumnyWidoku = QStringLiteral(
    "SELECT strftime('%Y-%m-%d', DataWykonania), strftime('%H:%M', DataWykonania), NrKAV, trim(NazwaKAV), "
    "CAST(IDosoby AS TEXT), trim(Nazwisko), trim(TrybLogowania), "
    "CASE WHEN Aktywny THEN ' X ' ELSE '   ' END, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, IdRekordu, IDtrybu "
    "FROM Harmonogram ");

// The values of a change in the column order of the insert and the update.
QVariantList Wartosci(const ZmianaHarmonogramu& z)
{
    QVariantList wartosci{z.DataWykonania, z.NrKAV, z.NazwaKAV, z.IDosoby, z.Nazwisko, z.TrybLogowania, z.Aktywny};
    for (const QString& kod : z.ST)
        wartosci << kod;
    // IDtrybu closes the list as the 16th value, after seven fields and ST1 to ST8; z.ST must
    // therefore hold exactly eight codes, or every later placeholder shifts.
    wartosci << z.IDtrybu;
    return wartosci;
}

const QString KolumnyZmiany = QStringLiteral(
    "DataWykonania, NrKAV, NazwaKAV, IDosoby, Nazwisko, TrybLogowania, Aktywny, ST1, ST2, ST3, ST4, ST5, ST6, ST7, "
    "ST8, IDtrybu");

// A failed count answers true, so a deletion whose outcome can't be checked is not reported as
// done.
bool JestZmiana(qint64 idRekordu)
{
    try {
        return BazaTerminale()
            .scalar(QStringLiteral("SELECT count(*) FROM Harmonogram WHERE IdRekordu = ?"), {idRekordu})
            .toLongLong() > 0;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

std::vector<WierszHarmonogramu> CzytajWidokHarmonogramu(WidokHarmonogramu widok)
{
    // Rows gathered before a failure are dropped too, so a caller never gets a partial list.
    std::vector<WierszHarmonogramu> wiersze;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(), KolumnyWidoku + QStringLiteral("WHERE wykonano = ? ORDER BY IdRekordu"),
                {widok == WidokHarmonogramu::Wykonane ? 1 : 0});
        for (; !rs.eof(); rs.moveNext()) {
            WierszHarmonogramu wiersz;
            for (int k = 0; k < LiczbaKolumnHarmonogramu; ++k)
                wiersz.komorki[size_t(k)] = rs.value(k).toString();
            // The key follows the sixteen shown cells: with LiczbaKolumnHarmonogramu at 16, index
            // 16 is IdRekordu and 17 is IDtrybu. A cell added to KolumnyWidoku must raise that
            // constant.
            wiersz.IdRekordu = rs.value(LiczbaKolumnHarmonogramu).toLongLong();
            wiersz.IDtrybu = rs.value(LiczbaKolumnHarmonogramu + 1).toInt();
            wiersze.push_back(wiersz);
        }
    } catch (const std::exception&) {
        // A view that can't be read lists nothing.
        return {};
    }
    return wiersze;
}

std::optional<qint64> WstawZmianeHarmonogramu(const ZmianaHarmonogramu& zmiana)
{
    // The counter is numbered by the insert's trigger: the key is read back
    // from the row just inserted, in the same transaction.
    const std::optional<QVariant> klucz = WykonajSQLKonfiguracjiIOdczytaj(
        QStringLiteral("INSERT INTO Harmonogram (") + KolumnyZmiany
            + QStringLiteral(", Wykonano) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        Wartosci(zmiana), QStringLiteral("SELECT IdRekordu FROM Harmonogram WHERE rowid = last_insert_rowid()"));
    if (!klucz)
        return std::nullopt;
    return klucz->toLongLong();
}

bool ZmienZmianeHarmonogramu(qint64 idRekordu, const ZmianaHarmonogramu& zmiana)
{
    // Wykonano goes back to 0, so editing a done change returns it to the pending view. The key is
    // appended last, for the 17th placeholder.
    return WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE Harmonogram SET DataWykonania = ?, NrKAV = ?, NazwaKAV = ?, IDosoby = ?, Nazwisko = ?, "
                       "TrybLogowania = ?, Aktywny = ?, ST1 = ?, ST2 = ?, ST3 = ?, ST4 = ?, ST5 = ?, ST6 = ?, ST7 = ?, "
                       "ST8 = ?, IDtrybu = ?, Wykonano = 0 WHERE IdRekordu = ?"),
        Wartosci(zmiana) << idRekordu);
}

bool UsunZmianeHarmonogramu(qint64 idRekordu)
{
    // The row is looked up only after a failed delete; if it is already gone, the result is still
    // true.
    return WykonajSQLKonfiguracji(QStringLiteral("DELETE FROM Harmonogram WHERE IdRekordu = ?"), {idRekordu})
           || !JestZmiana(idRekordu);
}

bool UsunWykonaneZmianyHarmonogramu()
{
    return WykonajSQLKonfiguracji(QStringLiteral("DELETE FROM Harmonogram WHERE wykonano = 1"));
}
