/*
 * Turns the program's requests about persons into SQL on table Osoby, where a row outlives its
 * person: Nowy FALSE makes it a free slot that a later person takes over. Functions handed a
 * Connection run on the caller's, the others on BazaTerminale. Those that look for a slot or an ID
 * and then take it do both inside one Immediate transaction, since a choice made before the lock
 * could be out of date. The ListaOsob builders keep condition, bound values and order apart; sql()
 * joins only the text, and the caller binds the values. Depending on the function, a failure
 * arrives as an empty result, false or an exception.
 */
#include "tables/Osoby.h"

#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "core/WzorzecLike.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "tables/Ustawienia.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <utility>

using platform::db::Connection;
using platform::db::Recordset;

namespace {

// One column of the current row; Null when it can't be read.
QVariant Kolumna(const platform::db::Recordset& rs, const QString& nazwa)
{
    // Caught for each column on its own, so that one unreadable column still leaves the other one
    // to CzytajNazwiskoIDzial.
    try {
        return rs.value(nazwa);
    } catch (const std::exception&) {
        return {};
    }
}

// The set columns' names and values, in one order.
std::pair<QStringList, QVariantList> Ustawione(const KolumnyOsoby& k)
{
    // Both lists grow together, so the n-th value belongs to the n-th name; the statements built
    // from them rely on that order for their placeholders.
    QStringList nazwy;
    QVariantList wartosci;
    // Only an unset optional is skipped. A set one that holds false, 0 or an empty text is written
    // like any other value.
    const auto dodaj = [&](const QString& kolumna, const auto& wartosc) {
        if (wartosc) {
            nazwy << kolumna;
            wartosci << *wartosc;
        }
    };
    dodaj(QStringLiteral("NazwiskoImie"), k.NazwiskoImie);
    dodaj(QStringLiteral("Nazwadziału"), k.Nazwadzialu);
    dodaj(QStringLiteral("funkcja"), k.funkcja);
    dodaj(QStringLiteral("Nowy"), k.Nowy);
    dodaj(QStringLiteral("Pin"), k.Pin);
    dodaj(QStringLiteral("Karta"), k.Karta);
    dodaj(QStringLiteral("Aktywny"), k.Aktywny);
    dodaj(QStringLiteral("KodJezyka"), k.KodJezyka);
    dodaj(QStringLiteral("Jezyk"), k.Jezyk);
    return {nazwy, wartosci};
}

// The first ID from `od` to `doId` that no row of `osoby` holds, the rows
// being in ID order: each search goes on from the row the previous one
// stopped at. Nothing when every ID of the range is there.
std::optional<long> PierwszeWolneId(Recordset& osoby, long od, long doId)
{
    // Needs `osoby` on its first row. With rows 1000, 1001 and 1003 the searches for 1000 and 1001
    // succeed in turn, 1002 isn't found and is returned.
    for (long id = od; id <= doId; ++id) {
        if (!osoby.find(QStringLiteral("IdOsoby"), qlonglong(id)))
            return id;
    }
    return std::nullopt;
}

// A new free slot `idOsoby` in `osoby`: not in use, inactive, not monitored.
void DodajWolneMiejsce(Recordset& osoby, long idOsoby)
{
    osoby.addNew();
    osoby.setValue(QStringLiteral("IdOsoby"), qlonglong(idOsoby));
    osoby.setValue(QStringLiteral("Nowy"), false);
    osoby.setValue(QStringLiteral("Aktywny"), false);
    osoby.setValue(QStringLiteral("Monitorowana"), false);
    osoby.update();
}

// The first ID from `od` to `doId` that no person in use holds (no row, or
// a free slot to take over), read on `baza`.
std::optional<long> PierwszeIdBezOsoby(Connection& baza, long od, long doId)
{
    // DISTINCT matters to the walk below: with the IDs 1, 2, 2, 3 the second 2 would be compared
    // with the expected 3 and make 3 look free.
    Recordset rs;
    rs.open(baza,
            QStringLiteral("SELECT DISTINCT IdOsoby FROM Osoby WHERE Nowy = TRUE AND IdOsoby >= ? AND IdOsoby <= ? "
                           "ORDER BY IdOsoby"),
            {qlonglong(od), qlonglong(doId)});
    // `id` is the ID the next row must have if there is no gap. Rows 1, 2, 4 from 1 on: 1 and 2
    // match, then 4 meets the expected 3, which is returned.
    long id = od;
    for (; !rs.eof() && id <= doId; rs.moveNext()) {
        if (rs.value(0).toLongLong() != id)
            return id;
        ++id;
    }
    // Without a gap the ID after the last row is left. For the range 1 to 3, rows 1 and 2 give 3,
    // rows 1 to 3 give 4 and so nothing, and no rows at all give 1.
    return id <= doId ? std::optional<long>(id) : std::nullopt;
}

// A code of characters that have no letter case (digits, blanks, signs):
// a Pin equals it, letter case aside, only when it is the same text, which
// an equality of the database finds. A letter may stand for another in a
// Pin (a capital for a small one): such a code is compared with every Pin.
bool KodBezLiter(const QString& kod)
{
    // Any character beyond ASCII counts as a possible letter and sends the code to the full
    // comparison. An empty code has no letters and takes the indexed way.
    return std::all_of(kod.begin(), kod.end(), [](QChar znak) { return znak.unicode() < 0x80 && !znak.isLetter(); });
}

// Takes the connection and lets errors through, so that ZnajdzLubZajmijOsobe can ask inside its
// own transaction; CzytajStanOsoby wraps it for other callers. A Null Nowy reads as false and so
// as a free slot.
StanOsoby StanOsobyW(Connection& baza, long idOsoby)
{
    Recordset rs;
    rs.open(baza, QStringLiteral("SELECT Nowy FROM Osoby WHERE IdOsoby = ?"), {qlonglong(idOsoby)});
    if (rs.eof())
        return StanOsoby::Brak;
    return rs.value(0).toBool() ? StanOsoby::WUzyciu : StanOsoby::WolneMiejsce;
}

// The ID goes to the front of both lists, which keeps them in step. With a name and Nowy set, the
// statement becomes INSERT INTO Osoby (IdOsoby,NazwiskoImie,Nowy) VALUES (?,?,?). The column names
// are the fixed ones of Ustawione; everything else is bound.
void WstawKolumny(Connection& baza, long idOsoby, const KolumnyOsoby& kolumny)
{
    auto [nazwy, wartosci] = Ustawione(kolumny);
    nazwy.prepend(QStringLiteral("IdOsoby"));
    wartosci.prepend(qlonglong(idOsoby));
    const QStringList znaki(nazwy.size(), QStringLiteral("?"));
    baza.execute(QStringLiteral("INSERT INTO Osoby (%1) VALUES (%2)").arg(nazwy.join(u','), znaki.join(u',')), wartosci);
}

// Builds for example SET NazwiskoImie = ?, Nowy = ? WHERE IdOsoby = ?, so the ID has to be the
// last bound value.
void ZmienKolumny(Connection& baza, long idOsoby, const KolumnyOsoby& kolumny)
{
    const auto [nazwy, wartosci] = Ustawione(kolumny);
    // With no column set the text would read "SET  = ?", which is no valid statement, so nothing
    // is sent.
    if (!nazwy.isEmpty())
        baza.execute(QStringLiteral("UPDATE Osoby SET %1 = ? WHERE IdOsoby = ?").arg(nazwy.join(QStringLiteral(" = ?, "))),
                     wartosci + QVariantList{qlonglong(idOsoby)});
}

// Runs `zapis` on BazaTerminale, which is fetched inside the try as well. Only a DbError turns
// into false; any other exception goes on to the caller.
bool Wykonaj(const std::function<void(Connection&)>& zapis)
{
    try {
        zapis(BazaTerminale());
        return true;
    } catch (const platform::db::DbError&) {
        return false;
    }
}

}  // namespace

NazwiskoIDzial CzytajNazwiskoIDzial(long idOsoby)
{
    NazwiskoIDzial wynik;
    try {
        platform::db::Recordset rs;
        // With SELECT * a column the table lacks doesn't fail the statement; it shows up only in
        // Kolumna, which gives Null for it.
        rs.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE IdOsoby = ?"), {qlonglong(idOsoby)});
        if (!rs.eof()) {
            wynik.NazwiskoImie = Kolumna(rs, QStringLiteral("NazwiskoImie"));
            wynik.Nazwadzialu = Kolumna(rs, QStringLiteral("Nazwadziału"));
        }
    } catch (const std::exception&) {
        // No database: nothing known of the person.
    }
    return wynik;
}

// Both ways only narrow down the candidates; the search in the recordset after them decides for
// both, so a code is judged by the same comparison whichever list was read.
std::optional<OperatorZKodu> ZnajdzOperatora(const QString& kod)
{
    platform::db::Recordset osoby;
    if (KodBezLiter(kod)) {
        // The persons in use whose Pin is the code, in the order of the
        // whole list below: found through the index on Pin.
        osoby.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE nowy = true AND Pin = ? ORDER BY rowid"),
                   {kod});
    } else {
        osoby.open(BazaTerminale(), QStringLiteral("SELECT * FROM Osoby WHERE nowy = true"));
    }
    // The first person whose Pin equals the code as the recordset compares
    // texts (letters without regard to case), and none other.
    if (!osoby.find(QStringLiteral("Pin"), kod, 1))
        return std::nullopt;
    if (!osoby.value(QStringLiteral("DostepDoProgramu")).toBool())  // Null: no access
        return std::nullopt;
    const QVariant uprawnienia = osoby.value(QStringLiteral("Uprawnienia"));
    // Only an invalid value becomes "0"; a stored empty text is passed on as it is.
    return OperatorZKodu{uprawnienia.isValid() ? uprawnienia.toString() : QStringLiteral("0"),
                         long(osoby.value(QStringLiteral("IdOsoby")).toLongLong()),
                         osoby.value(QStringLiteral("NazwiskoImie")).toString()};
}

// Keeps a failed read apart from StanOsoby::Brak, so that a caller doesn't take an unreadable
// table for a person without a row.
std::optional<StanOsoby> CzytajStanOsoby(long idOsoby)
{
    try {
        return StanOsobyW(BazaTerminale(), idOsoby);
    } catch (const platform::db::DbError&) {
        return std::nullopt;
    }
}

bool WstawOsobe(long idOsoby, const KolumnyOsoby& kolumny)
{
    return Wykonaj([&](Connection& baza) { WstawKolumny(baza, idOsoby, kolumny); });
}

// True says that the statement ran, not that a row changed: an ID without a row is no error for an
// UPDATE.
bool ZmienOsobe(long idOsoby, const KolumnyOsoby& kolumny)
{
    return Wykonaj([&](Connection& baza) { ZmienKolumny(baza, idOsoby, kolumny); });
}

QString ZrodloOsobWUzyciu()
{
    // The text alone is enough here, because this list has no bound values.
    return ListaOsobWUzyciu().sql();
}

// The row is emptied, not deleted: its ID stays held, and WolneMiejsceOsoby finds it again by Nowy
// FALSE. Columns not named in the statement keep their values.
bool ZwolnijOsobe(long idOsoby, const QString& karta, const QString& pin)
{
    return WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE Osoby SET NazwiskoImie = ' ', Aktywny = FALSE, Karta = ?, Pin = ?, Nowy = FALSE, "
                       "Nazwadziału = ' ', Funkcja = ' ', Monitorowana = FALSE, DostepDoProgramu = FALSE, "
                       "Uprawnienia = '0', OdKiedy = NULL, DoKiedy = NULL, Dzialanie = ' ', Jezyk = '', "
                       "Opis3 = ' ', Opis4 = ' ', Opis5 = ' ', Opis6 = ' ', Opis7 = ' ' WHERE IdOsoby = ?"),
        {karta, pin, qlonglong(idOsoby)});
}

// --- Person slots ---

ListaOsob ListaWszystkichOsob()
{
    // The comparison also leaves out rows with a Null ID, which WolneMiejsceOsoby couldn't use.
    return {QStringLiteral("Idosoby > 0"), {}, QStringLiteral("IdOsoby")};
}

ListaOsob ListaOsobOd1000()
{
    // 9999 is in the range: a slot made there is shown, and no second row
    // takes the same ID.
    return {QStringLiteral("Idosoby > 999 AND Idosoby < 10000"), {}, QStringLiteral("IdOsoby")};
}

ListaOsob ListaKazdejOsoby()
{
    // With all three members empty, sql() gives the bare SELECT without WHERE and ORDER BY.
    return {};
}

QString PoczatkowyPin(long idOsoby)
{
    return PinDoZapisu(idOsoby, DomyslnyPin());
}

// `od` and `doId` bound only an ID that is newly added. A free slot is taken wherever the rows of
// `osoby` hold one, so the recordset's own condition must fit the range the caller wants.
std::optional<MiejsceOsoby> WolneMiejsceOsoby(Connection& baza, Recordset& osoby, long od, long doId)
{
    platform::db::Transaction transakcja(baza, Connection::TransactionMode::Immediate);
    // The rows may have been read long before the lock was taken; only what is read from here on
    // can't be changed by another connection until the commit.
    osoby.requery();
    // A free slot goes before any ID that no row holds.
    if (osoby.find(QStringLiteral("Nowy"), false, 1)) {
        const long id = long(osoby.value(QStringLiteral("IdOsoby")).toLongLong());
        transakcja.commit();
        return MiejsceOsoby{id, false};
    }
    // The failed search has left the first row, and PierwszeWolneId only searches forward, so the
    // rows are read again to start from the top.
    osoby.requery();
    const std::optional<long> id = PierwszeWolneId(osoby, od, doId);
    if (id)
        DodajWolneMiejsce(osoby, *id);
    // Also reached when no ID was left; nothing has been written then, and the commit just
    // releases the lock.
    transakcja.commit();
    if (!id)
        return std::nullopt;
    return MiejsceOsoby{*id, true};
}

// The list and the range cover the same IDs, 1000 to 9999, so a free slot that is found lies
// within the range too.
std::optional<long> PrzygotujMiejsceOd1000()
{
    Recordset osoby;
    osoby.open(BazaTerminale(), ListaOsobOd1000().sql());
    const std::optional<MiejsceOsoby> miejsce = WolneMiejsceOsoby(BazaTerminale(), osoby, PierwszeIdOd1000, OstatnieWolneId);
    return miejsce ? std::optional<long>(miejsce->id) : std::nullopt;
}

// A missing row and a free slot meet again at the name and Nowy below. What is set before that
// applies to a new row only, so a free slot keeps its stored Pin and Aktywny.
void ZajmijMiejsceOsoby(Connection& baza, Recordset& osoby, long idOsoby, const QString& nazwisko)
{
    platform::db::Transaction transakcja(baza, Connection::TransactionMode::Immediate);
    osoby.requery();
    if (!osoby.find(QStringLiteral("IdOsoby"), qlonglong(idOsoby), 1)) {
        // The new row stays pending until the update() at the end, which writes it together with
        // the name.
        osoby.addNew();
        osoby.setValue(QStringLiteral("IdOsoby"), qlonglong(idOsoby));
        osoby.setValue(QStringLiteral("Aktywny"), true);
        osoby.setValue(QStringLiteral("Monitorowana"), false);
        osoby.setValue(QStringLiteral("Pin"), PoczatkowyPin(idOsoby));
    } else if (osoby.value(QStringLiteral("Nowy")).toBool()) {
        transakcja.commit();
        return;  // a person in use is left as it is
    }
    osoby.setValue(QStringLiteral("NazwiskoImie"), nazwisko);
    osoby.setValue(QStringLiteral("Nowy"), true);
    osoby.update();
    transakcja.commit();
}

// Expects the caller's changes to be pending in the current row of `osoby`; they are either
// written or dropped here, before the function returns.
bool ZajmijWolneMiejsce(Connection& baza, Recordset& osoby)
{
    platform::db::Transaction transakcja(baza, Connection::TransactionMode::Immediate);
    // Asked of the database by rowid and not of `osoby`, whose row may already show the caller's
    // own unsaved Nowy.
    const bool zajete =
        baza.scalar(QStringLiteral("SELECT Nowy FROM Osoby WHERE rowid = ?"), {osoby.bookmark()}).toBool();
    if (zajete)
        osoby.cancelUpdate();
    else
        osoby.update();
    transakcja.commit();
    return !zajete;
}

bool OsobaWUzyciu(long idOsoby)
{
    return CzytajStanOsoby(idOsoby) == StanOsoby::WUzyciu;
}

std::vector<long> PowtorzoneIdOsob()
{
    // group_concat joins the columns of an index, so it equals 'idosoby' only for an index on that
    // column alone. A unique index on IdOsoby and a second column doesn't count, as it lets an ID
    // repeat.
    std::vector<long> id;
    // A unique index on the IDs holds none twice: nothing to count.
    if (BazaTerminale()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_index_list('Osoby') AS i WHERE i.\"unique\" = 1 "
                                   "AND (SELECT group_concat(lower(c.name)) FROM pragma_index_info(i.name) AS c) "
                                   "= 'idosoby'"))
            .toInt()
        > 0)
        return id;
    Recordset rs;
    // Null IDs are left out first, because GROUP BY would put them into one group and report them
    // as a repeated ID.
    rs.open(BazaTerminale(), QStringLiteral("SELECT IdOsoby FROM Osoby WHERE IdOsoby IS NOT NULL GROUP BY IdOsoby "
                                            "HAVING COUNT(*) > 1 ORDER BY IdOsoby"));
    for (; !rs.eof(); rs.moveNext())
        id.push_back(long(rs.value(0).toLongLong()));
    return id;
}

// --- The event review's person picker ---

std::vector<OsobaNaLiscie> CzytajOsobyZawierajace(const QString& filtr)
{
    std::vector<OsobaNaLiscie> osoby;
    try {
        platform::db::Recordset rs;
        // UcieczkaLike has to follow its LIKE directly, before ORDER BY. An empty filter gives the
        // pattern %%, which matches every name that isn't Null.
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT IdOsoby, NazwiskoImie FROM Osoby WHERE Nowy = TRUE AND NazwiskoImie LIKE ?")
                    + UcieczkaLike + QStringLiteral(" ORDER BY NazwiskoImie COLLATE POLSKI"),
                {u'%' + DoslownieWLike(filtr) + u'%'});
        osoby.reserve(size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext())
            osoby.push_back({long(rs.value(0).toLongLong()), rs.value(1).toString()});
    } catch (const std::exception&) {
    }
    return osoby;
}

// --- The person cards (device window, event review) and the chooser ---

std::optional<DaneWizytowki> ZaladujDaneOsoby(long idOsoby)
{
    if (idOsoby <= 0)
        return std::nullopt;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT NazwiskoImie, Nazwadziału, Funkcja, Aktywny, Nowy FROM Osoby WHERE IdOsoby = ?"),
                {qlonglong(idOsoby)});
        if (rs.eof())
            return std::nullopt;
        // Read by position: the order of the columns in the SELECT must stay that of the members
        // of DaneWizytowki.
        return DaneWizytowki{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                             rs.value(3).toBool(), rs.value(4).toBool()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Has one placeholder, meant for the result of WzorPoczatkuNazwiska; the raw typed text would
// match only a whole name and let its % and _ act as wildcards.
QString ZrodloOsobPoNazwisku()
{
    return QStringLiteral("SELECT IDosoby, NazwiskoImie FROM Osoby WHERE Nowy = TRUE AND NazwiskoImie LIKE ?")
        + UcieczkaLike + QStringLiteral(" ORDER BY NazwiskoImie COLLATE POLSKI");
}

QString WzorPoczatkuNazwiska(const QString& tekst)
{
    // Only the % added here is a wildcard: "Kow" becomes "Kow%", and an empty text becomes "%",
    // which lists every person in use with a name.
    return DoslownieWLike(tekst) + u'%';
}

// --- The persons window's lists and counts ---

QString ListaOsob::sql() const
{
    // The placeholders of `warunek` stay in the text, so whoever opens it must bind `parametry` in
    // the same order. ListaOsobOd1000 gives SELECT * FROM Osoby WHERE Idosoby > 999 AND Idosoby <
    // 10000 ORDER BY IdOsoby.
    QString tekst = QStringLiteral("SELECT * FROM Osoby");
    if (!warunek.isEmpty())
        tekst += QStringLiteral(" WHERE ") + warunek;
    if (!porzadek.isEmpty())
        tekst += QStringLiteral(" ORDER BY ") + porzadek;
    return tekst;
}

ListaOsob ListaOsob::wPorzadku(const QString& nowyPorzadek) const
{
    ListaOsob lista = *this;
    lista.porzadek = nowyPorzadek;
    return lista;
}

ListaOsob ListaOsobWUzyciu()
{
    return {QStringLiteral("nowy = true"), {}, QStringLiteral("IdOsoby")};
}

// An ORDER BY term can't be a bound value, so `pole` is only compared with this fixed table and
// never becomes part of the result: "funkcja" gives "Funkcja COLLATE POLSKI".
std::optional<QString> PorzadekOsobWedlug(const QString& pole)
{
    static const std::pair<QString, QString> porzadki[] = {
        {QStringLiteral("IdOsoby"), QStringLiteral("IdOsoby")},
        {QStringLiteral("NazwiskoImie"), QStringLiteral("NazwiskoImie COLLATE POLSKI")},
        {QStringLiteral("Nazwadziału"), QStringLiteral("Nazwadziału COLLATE POLSKI")},
        {QStringLiteral("Funkcja"), QStringLiteral("Funkcja COLLATE POLSKI")},
        {QStringLiteral("Dzialanie"), QStringLiteral("Dzialanie")},
    };
    for (const auto& [kolumna, porzadek] : porzadki) {
        if (kolumna.compare(pole, Qt::CaseInsensitive) == 0)
            return porzadek;
    }
    return std::nullopt;
}

LiczbaOsob PoliczOsoby(platform::db::Connection& baza)
{
    // Both counts in one pass over the table.
    platform::db::Recordset rs;
    // CASE without ELSE gives Null for a person who isn't active, and COUNT skips Nulls: five in
    // use with three active give 5 and 3. An aggregate without GROUP BY returns one row even for
    // an empty table, hence no eof() check.
    rs.open(baza, QStringLiteral("SELECT COUNT(*), COUNT(CASE WHEN Aktywny = TRUE THEN 1 END) FROM Osoby "
                                 "WHERE Nowy = TRUE"));
    return {long(rs.value(0).toLongLong()), long(rs.value(1).toLongLong())};
}

// --- The import ---

namespace {

// Only trailing blanks are dropped: a stored "AB  " equals "AB", while " AB" doesn't. When several
// persons hold the card, the lowest ID wins.
std::optional<OsobaImportu> OsobaZKartaW(Connection& baza, const QString& karta)
{
    Recordset rs;
    rs.open(baza,
            QStringLiteral("SELECT IdOsoby, NazwiskoImie FROM Osoby WHERE Nowy = TRUE AND rtrim(Karta) = rtrim(?) "
                           "ORDER BY IdOsoby LIMIT 1"),
            {karta});
    if (rs.eof())
        return std::nullopt;
    return OsobaImportu{long(rs.value(0).toLongLong()), rs.value(1).toString()};
}

}  // namespace

std::optional<OsobaImportu> OsobaImportuZKarta(const QString& karta)
{
    return OsobaZKartaW(BazaTerminale(), karta);
}

OsobaKartyImportu ZnajdzLubZajmijOsobe(const QString& karta, long od, long doId,
                                       const std::function<KolumnyOsoby(long id, StanOsoby stan)>& kolumny)
{
    Connection& baza = BazaTerminale();
    // The lock is taken before the card is looked up, so the answer "no one has this card" still
    // holds when the new person is written.
    platform::db::Transaction transakcja(baza, Connection::TransactionMode::Immediate);
    OsobaKartyImportu wynik;
    // After rtrim a blank card would equal the card of any person in use whose Karta is blank, and
    // the import would take that person for this one.
    if (!karta.trimmed().isEmpty())
        wynik.znaleziona = OsobaZKartaW(baza, karta);
    if (!wynik.znaleziona) {
        wynik.zajete = PierwszeIdBezOsoby(baza, od, doId);
        // Leaves without a commit; up to here the transaction has only read.
        if (!wynik.zajete)
            return wynik;
        // PierwszeIdBezOsoby skips IDs in use, so this is Brak or WolneMiejsce and decides between
        // INSERT and UPDATE.
        const StanOsoby stan = StanOsobyW(baza, *wynik.zajete);
        // `kolumny` runs while the write lock is held, so it should be quick. It must also set
        // Nowy to TRUE: only the ID is added here, and without Nowy the next call would be given
        // the same ID again.
        if (stan == StanOsoby::Brak)
            WstawKolumny(baza, *wynik.zajete, kolumny(*wynik.zajete, stan));
        else
            ZmienKolumny(baza, *wynik.zajete, kolumny(*wynik.zajete, stan));
    }
    transakcja.commit();
    return wynik;
}

// One INSERT for each ID, which selects no row when the ID is already there, so the sum of changed
// rows is the number of slots added: for 1 to 4 with rows 2 and 3 present, 1 and 4 are added and
// the result is 2.
std::optional<int> UzupelnijWolneMiejsca(long od, long doId, const QString& karta)
{
    std::vector<PolecenieSQL> polecenia;
    for (long id = od; id <= doId; ++id) {
        polecenia.push_back({QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Pin, Karta, Aktywny, "
                                            "Monitorowana) SELECT ?, ' ', FALSE, ?, ?, FALSE, FALSE WHERE NOT EXISTS "
                                            "(SELECT 1 FROM Osoby WHERE IdOsoby = ?)"),
                             {qlonglong(id), PoczatkowyPin(id), karta, qlonglong(id)}});
    }
    return WykonajSQLKonfiguracjiRazem(polecenia);
}

// Joins with a single blank: "AB " and " CD " give "AB CD".
std::optional<QString> NazwiskoZFunkcja(const QVariant& nazwisko, const QVariant& funkcja)
{
    const QString f = funkcja.toString().trimmed();
    if (f.isEmpty())
        return std::nullopt;
    QString n = nazwisko.toString();
    // Before trimming, because a NUL is no white space and would shield the blanks in front of it
    // from trimmed().
    n.remove(QChar(u'\0'));
    return n.trimmed() + u' ' + f;
}

// A second run doesn't join a function twice: the first one emptied it, so NazwiskoZFunkcja gives
// nothing and only the date is set again.
std::optional<WynikMigracji> MigrujOsoby(const QDate& odKiedy)
{
    // The limit counts the joining blank: a name of 30 characters takes a function of 9 (40 in
    // all), while one of 10 makes 41 and the row is passed over.
    constexpr int DlugoscNazwiska = 40;
    WynikMigracji wynik;
    std::vector<PolecenieSQL> polecenia;
    {
        // The block ends the recordset's life before the writes begin.
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT IdOsoby, NazwiskoImie, funkcja FROM Osoby WHERE Nowy = TRUE ORDER BY IdOsoby"));
        for (; !rs.eof(); rs.moveNext()) {
            const qlonglong id = rs.value(0).toLongLong();
            const std::optional<QString> nazwisko = NazwiskoZFunkcja(rs.value(1), rs.value(2));
            if (!nazwisko) {
                polecenia.push_back({QStringLiteral("UPDATE Osoby SET OdKiedy = ? WHERE IdOsoby = ?"), {odKiedy, id}});
            } else if (nazwisko->size() > DlugoscNazwiska) {
                wynik.pominiete.push_back({long(id), rs.value(1).toString()});
                // Passes over the count as well, and no statement is queued, so this row doesn't
                // get OdKiedy either.
                continue;
            } else {
                polecenia.push_back({QStringLiteral("UPDATE Osoby SET OdKiedy = ?, NazwiskoImie = ?, funkcja = '' "
                                                    "WHERE IdOsoby = ?"),
                                     {odKiedy, *nazwisko, id}});
            }
            // Counts queued rows before anything is written. That holds because the statements
            // succeed or fail together, and a failure discards the whole result.
            ++wynik.zmienione;
        }
    }
    if (!WykonajSQLKonfiguracjiRazem(polecenia))
        return std::nullopt;
    return wynik;
}

// --- The persons window's actions and finder ---

ListaOsob ListaOsobNieaktywnych(const QDate& dzien)
{
    // Year-first text sorts like the dates themselves. A stored value that goes on with a time
    // after the same day is greater than the bare day and so isn't listed. Nulls come first in
    // SQLite's ascending order, which puts persons without any activity at the top.
    return {QStringLiteral("nowy = true AND aktywny = true AND (Dzialanie IS NULL OR Dzialanie <= ?)"),
            {dzien.toString(QStringLiteral("yyyy-MM-dd"))},
            QStringLiteral("Dzialanie")};
}

ListaOsob ListaOsobObecnych()
{
    return {QStringLiteral("nowy = true AND obecnosc = true AND aktywny = true"), {},
            QStringLiteral("NazwiskoImie COLLATE POLSKI")};
}

ListaOsob ListaOsobWyszukiwarki(const QString& filtr)
{
    // Not merely a shortcut: LIKE is never true for a Null name, so the pattern %% would drop
    // persons without a name from the full list.
    if (filtr.isEmpty())
        return {QStringLiteral("nowy = true"), {}, QStringLiteral("NazwiskoImie COLLATE POLSKI")};
    return {QStringLiteral("nowy = true AND NazwiskoImie LIKE ?") + UcieczkaLike,
            {u'%' + DoslownieWLike(filtr) + u'%'},
            QStringLiteral("NazwiskoImie COLLATE POLSKI")};
}

ListaOsob ListaKartWyszukiwarki(const QString& filtr)
{
    // The wildcard stands only at the end, so an empty filter lists every person in use whose
    // Karta isn't Null.
    return {QStringLiteral("nowy = true AND Karta LIKE ?") + UcieczkaLike, {DoslownieWLike(filtr) + u'%'},
            QStringLiteral("Karta")};
}

// --- The CSV import of persons ---

ZapisOsobyZImportu ZapiszOsobeZImportu(platform::db::Connection& baza, const OsobaZImportu& osoba,
                                       const QDate& dzis)
{
    platform::db::Recordset rs;
    rs.open(baza, QStringLiteral("SELECT Aktywny, OdKiedy, DoKiedy FROM Osoby WHERE IdOsoby = ?"),
            {qlonglong(osoba.IdOsoby)});
    ZapisOsobyZImportu zapis;
    zapis.nowa = rs.eof();
    // The date of the line goes before the stored one, and a new row without a date gets Null.
    // Reads from `rs`, so it may be called only before rs.close().
    const auto dzien = [&](const std::optional<QDate>& podany, const char* kolumna) {
        if (podany)
            return QVariant(*podany);
        return zapis.nowa ? QVariant() : rs.value(QString::fromLatin1(kolumna));
    };
    // Built from the merged dates, so that Aktywny fits what the row will hold: a line that gives
    // only DoKiedy is judged together with the stored OdKiedy.
    zapis.waznosc = WaznoscOsoby::zKolumn(dzien(osoba.OdKiedy, "OdKiedy"), dzien(osoba.DoKiedy, "DoKiedy"));
    zapis.aktywnyPrzed = !zapis.nowa && rs.value(0).toBool();
    zapis.aktywny = zapis.waznosc.obejmuje(dzis);

    // The ten names and the ten values below must stay in the same order; whatever is added later
    // goes to the same end of both lists.
    QStringList kolumny = {QStringLiteral("NazwiskoImie"), QStringLiteral("Nazwadziału"), QStringLiteral("Funkcja"),
                           QStringLiteral("Opis3"),        QStringLiteral("Opis4"),       QStringLiteral("Opis5"),
                           QStringLiteral("Opis6"),        QStringLiteral("Opis7"),       QStringLiteral("Nowy"),
                           QStringLiteral("Aktywny")};
    QVariantList wartosci = {osoba.NazwiskoImie, osoba.Nazwadzialu, osoba.Funkcja, osoba.Opis3, osoba.Opis4,
                             osoba.Opis5,        osoba.Opis6,       osoba.Opis7,   true,        zapis.aktywny};
    if (osoba.OdKiedy) {
        kolumny << QStringLiteral("OdKiedy");
        wartosci << *osoba.OdKiedy;
    }
    if (osoba.DoKiedy) {
        kolumny << QStringLiteral("DoKiedy");
        wartosci << *osoba.DoKiedy;
    }
    // Everything needed has been copied into `zapis`, so the read is closed before the same
    // connection writes to the row.
    rs.close();
    if (zapis.nowa) {
        kolumny.prepend(QStringLiteral("IdOsoby"));
        wartosci.prepend(qlonglong(osoba.IdOsoby));
        const QStringList znaki(kolumny.size(), QStringLiteral("?"));
        baza.execute(QStringLiteral("INSERT INTO Osoby (%1) VALUES (%2)").arg(kolumny.join(u','), znaki.join(u',')),
                     wartosci);
    } else {
        // The ID is bound last here, for the WHERE, whereas the INSERT above has it first.
        baza.execute(QStringLiteral("UPDATE Osoby SET %1 = ? WHERE IdOsoby = ?").arg(kolumny.join(QStringLiteral(" = ?, "))),
                     wartosci + QVariantList{qlonglong(osoba.IdOsoby)});
    }
    return zapis;
}


// --- The schedule editor's person list ---

std::vector<OsobaNaLiscie> CzytajOsobyOdNazwiska(const QString& poczatek)
{
    std::vector<OsobaNaLiscie> osoby;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(), ZrodloOsobPoNazwisku(), {WzorPoczatkuNazwiska(poczatek)});
        for (; !rs.eof(); rs.moveNext())
            osoby.push_back({long(rs.value(0).toLongLong()), rs.value(1).toString()});
    } catch (const std::exception&) {
        // Drops the rows read so far, so that a read failing halfway doesn't pass for a complete
        // list.
        return {};
    }
    return osoby;
}

QString PinDoZapisu(long idOsoby, const QString& pin)
{
    // Person 42 with the PIN 5678 gets 000425678. Five is the least width, not a limit: a longer
    // ID is not cut. `pin` is appended unchecked, so its four digits are up to the caller.
    return QStringLiteral("%1").arg(idOsoby, 5, 10, QLatin1Char('0')) + pin;
}

ZapisPinu ZapiszPinOsoby(long idOsoby, const QString& pin)
{
    // Goes through the executor that returns the number of changed rows, although there is just
    // one statement: that number tells a missing person from a written PIN.
    const std::optional<int> zmienione = WykonajSQLKonfiguracjiRazem(
        {{QStringLiteral("UPDATE Osoby SET Pin = ?, NazwiskoImie = COALESCE(NazwiskoImie, '') WHERE IdOsoby = ?"),
          {PinDoZapisu(idOsoby, pin), qlonglong(idOsoby)}}});
    if (!zmienione)
        return ZapisPinu::Blad;
    // 0 rows means that the statement ran but no row has the ID, unlike the empty optional of a
    // failure above.
    return *zmienione > 0 ? ZapisPinu::Zapisany : ZapisPinu::BrakOsoby;
}
