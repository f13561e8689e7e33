/*
 * Turns device rows of table Terminale into plain values and back. Readers open a Recordset and
 * copy its columns through small converters that give Null a usable value; the overload of
 * CzytajUrzadzenie taking a connection does the full row, and the one without merely adds the
 * program's connection and hides the failure. A new device takes two steps: NoweUrzadzenie fills a
 * value from the type table, then WstawUrzadzenie stores it. DoAktualizacji ties the sending
 * functions together: 'T' is set by the marking writes, listed by NumeryUrzadzenDoAktualizacji and
 * turned to 'A' after sending.
 */
#include "tables/Terminale.h"

#include "core/Instalacja.h"
#include "core/KodStrefy.h"
#include "core/WykonajSQL.h"
#include "core/WzorzecLike.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "state/Opcje.h"
#include "tables/WersjaUrzadzenia.h"
#include "time/Clock.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <exception>

namespace {

// Key count: 16 divided by the type for KAV and TROM, else 2; lockers only
// on BEL; no bolt or locker time on a TROM panel.
constexpr std::array<RodzajUrzadzenia, 3> kRodzaje{{
    {IdTypuKAV, QLatin1StringView("KAV"), 48, 103, 16, 0, 5, 20},
    {IdTypuTROM, QLatin1StringView("TROM"), 47, 102, 8, 0, 0, 0},
    {IdTypuBEL, QLatin1StringView("BEL"), 23013, 111, 2, 1, 5, 20},
}};

QString tekst(const platform::db::Recordset& rs, const char* pole)
{
    const QVariant v = rs.value(QLatin1StringView(pole));
    return v.isValid() ? v.toString() : QString();
}

// Null and text that is no number both give 0, so a caller can't tell them from a stored 0.
int liczba(const platform::db::Recordset& rs, const char* pole)
{
    return rs.value(QLatin1StringView(pole)).toInt();
}

bool flaga(const platform::db::Recordset& rs, const char* pole)
{
    return rs.value(QLatin1StringView(pole)).toBool();
}

// Only an empty value is replaced; a zone string of another length passes through as stored. The
// replacement hides that the column was empty, so whoever needs to know must look at the raw
// column.
QString strefa(const platform::db::Recordset& rs, const QString& pole)
{
    const QString s = rs.value(pole).toString();
    return s.isEmpty() ? PustyKodStrefy() : s;
}

}  // namespace

// The pointer leads into the constant table: it stays valid for the whole run and is not the
// caller's to delete. The table's number is widened to int for the comparison, so 257 does not
// wrap round to 1.
const RodzajUrzadzenia* RodzajUrzadzeniaOIdTypu(int idTypu)
{
    for (const RodzajUrzadzenia& r : kRodzaje) {
        if (r.Idtypu == idTypu)
            return &r;
    }
    return nullptr;
}

// Nothing is trimmed or folded before the comparison: "kav" or "KAV " with a trailing blank finds
// no type.
const RodzajUrzadzenia* RodzajUrzadzeniaOSlowie(const QString& typ)
{
    for (const RodzajUrzadzenia& r : kRodzaje) {
        if (typ == r.Typ)
            return &r;
    }
    return nullptr;
}

QString StempelNowegoUrzadzenia()
{
    // One clock reading serves both halves; two readings around midnight could join the old date
    // to the new time. The stamp counts whole seconds, so two devices made within the same second
    // get the same one.
    const QDateTime teraz = platform::time::now();
    return teraz.toString(opcje().FormatDatyKrotkiej) + u' ' + teraz.toString(QStringLiteral("HH:mm:ss"));
}

// Takes the first row only. A failure in opening or reading leaves as DbError, so here, unlike in
// the overload without a connection, an empty result means that the row doesn't exist.
std::optional<Urzadzenie> CzytajUrzadzenie(platform::db::Connection& baza, const QString& numer)
{
    platform::db::Recordset rs;
    rs.open(baza, QStringLiteral("SELECT * FROM Terminale WHERE Numer = ?"), {numer});
    if (rs.eof())
        return std::nullopt;

    Urzadzenie u;
    u.Numer = tekst(rs, "Numer");
    u.Idtypu = liczba(rs, "Idtypu");
    u.Typ = tekst(rs, "Typ");
    u.Nazwa = tekst(rs, "Nazwa");
    u.IloscKluczy = liczba(rs, "IloscKluczy");
    u.IloscSchowkow = liczba(rs, "IloscSchowkow");
    u.CzasRygla = liczba(rs, "CzasRygla");
    u.CzasSchowka = liczba(rs, "CzasSchowka");
    u.SaBramki = flaga(rs, "SaBramki");
    u.PortCom = tekst(rs, "PortCom");
    u.IdUrzadzenia = tekst(rs, "IdUrzadzenia");
    u.IP = tekst(rs, "IP");
    u.RemotePort = tekst(rs, "RemotePort");
    u.Monitor = strefa(rs, QStringLiteral("Monitor"));
    // Read again from the row, because u.Monitor already holds the filled-in zone and can't show
    // that the column was empty.
    u.MonitorPusty = rs.value(QStringLiteral("Monitor")).toString().isEmpty();
    // The zone number is the array index, which is why the array has 17 places: z = 16 reads
    // column Strefa16 into the last one.
    for (int z = 1; z <= 16; ++z)
        u.Strefa[z] = strefa(rs, QStringLiteral("Strefa%1").arg(z));
    u.WersjaDEP = KodWersji(rs.value(QStringLiteral("WersjaDEP")));
    u.DoAktualizacji = tekst(rs, "DoAktualizacji");
    u.CzasAZAS = liczba(rs, "CzasAZAS");
    u.AktywacjaKart = flaga(rs, "AktywacjaKart");
    u.PominKAV = flaga(rs, "PominKAV");
    u.Aktywny = flaga(rs, "Aktywny");
    return u;
}

std::optional<Urzadzenie> CzytajUrzadzenie(const QString& numer)
{
    try {
        return CzytajUrzadzenie(BazaTerminale(), numer);
    } catch (const platform::db::DbError&) {
        return std::nullopt;
    }
}

// The failure answer is the opposite of CzytajUrzadzenie's, where an unreadable table looks like a
// missing device. Don't replace one with the other when choosing a free number.
bool CzyJestUrzadzenie(const QString& numer)
{
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(), QStringLiteral("SELECT Numer FROM Terminale WHERE Numer = ?"), {numer});
        return !rs.eof();
    } catch (const platform::db::DbError&) {
        return true;
    }
}

std::optional<std::vector<WierszListyUrzadzen>> CzytajListeUrzadzen()
{
    std::vector<WierszListyUrzadzen> wiersze;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT numer,typ,nazwa,ilosckluczy,iloscschowkow,czasrygla,czasschowka,sabramki,"
                               "portcom,czasazas,pominkav FROM Terminale ORDER BY Nazwa COLLATE POLSKI"));
        for (; !rs.eof(); rs.moveNext()) {
            WierszListyUrzadzen wiersz;
            // Columns are taken by position: 0 to 9 go into pola, and position 10, equal to
            // LiczbaPolListyUrzadzen, is pominkav. A column added to the SELECT must stand before
            // pominkav and raise the constant with it.
            for (int i = 0; i < LiczbaPolListyUrzadzen; ++i)
                wiersz.pola << rs.value(i);
            wiersz.PominKAV = rs.value(LiczbaPolListyUrzadzen).toBool();
            wiersze.push_back(wiersz);
        }
    } catch (const platform::db::DbError&) {
        // Rows read before the failure are dropped, so a caller never takes a partial list for the
        // full one.
        return std::nullopt;
    }
    return wiersze;
}

std::vector<UrzadzenieKAV> CzytajUrzadzeniaKAV()
{
    std::vector<UrzadzenieKAV> urzadzenia;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT Numer, Nazwa FROM Terminale WHERE Typ = 'KAV' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            urzadzenia.push_back({rs.value(0).toString(), rs.value(1).toString()});
    } catch (const platform::db::DbError&) {
    }
    return urzadzenia;
}

// The type word is stored as given and not compared with rodzaj.Typ; the name is neither cut nor
// padded. Members not set here keep their defaults, such as SaBramki false and CzasAZAS 0.
Urzadzenie NoweUrzadzenie(const RodzajUrzadzenia& rodzaj, const QString& slowoTypu, const QString& numer,
                          const QString& nazwa)
{
    Urzadzenie u;
    u.Numer = numer;
    u.Idtypu = rodzaj.Idtypu;
    u.Typ = slowoTypu;
    u.Nazwa = nazwa;
    u.IloscKluczy = rodzaj.IloscKluczy;
    u.IloscSchowkow = rodzaj.IloscSchowkow;
    u.CzasRygla = rodzaj.CzasRygla;
    u.CzasSchowka = rodzaj.CzasSchowka;
    u.PortCom = QString(PortComNowegoUrzadzenia);
    u.IdUrzadzenia = StempelNowegoUrzadzenia();
    u.IP = QString(AdresIPNowegoUrzadzenia);
    u.RemotePort = QString(RemotePortNowegoUrzadzenia);
    u.Monitor = PustyKodStrefy();
    for (int z = 1; z <= 16; ++z)
        u.Strefa[z] = PustyKodStrefy();
    u.WersjaDEP = KodWersji(QVariant());
    return u;
}

// Values are bound by position, so the 14 columns and the 14 values must keep the same order;
// Numer and nazwa come late in both. Columns not named, such as the sixteen zones and
// DoAktualizacji, are left to the table's defaults.
bool WstawUrzadzenie(const Urzadzenie& u)
{
    return WykonajSQLKonfiguracji(
        QStringLiteral("INSERT INTO Terminale (Idtypu, Typ, Monitor, IloscKluczy, IloscSchowkow, Czasrygla, "
                       "CzasSchowka, SaBramki, PortCom, IdUrzadzenia, Numer, nazwa, IP, RemotePort) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {u.Idtypu, u.Typ, u.Monitor, u.IloscKluczy, u.IloscSchowkow, u.CzasRygla, u.CzasSchowka, u.SaBramki,
         u.PortCom, u.IdUrzadzenia, u.Numer, u.Nazwa, u.IP, u.RemotePort});
}

bool UsunWierszUrzadzenia(const QString& numer)
{
    return WykonajSQLKonfiguracji(QStringLiteral("DELETE FROM terminale WHERE numer = ?"), {numer});
}

// The new number is bound first, as SET precedes WHERE. Person rows hold the number in their own
// IdTerm and are not touched here; PrzeniesOsobyNaNowyNumer moves those.
bool NadajNowyNumerUrzadzenia(const QString& staryNumer, const QString& nowyNumer)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET numer = ? WHERE numer = ?"),
                                  {nowyNumer, staryNumer});
}

bool UstawPominKAV(const QString& numer, bool pomin)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET PominKAV = ? WHERE numer = ?"), {pomin, numer});
}

void ZapiszParametryUrzadzenia(platform::db::Connection& baza, const QString& numer, const ParametryUrzadzenia& p)
{
    QStringList przypisania;
    QVariantList wartosci;
    // Adds the assignment and its value together, so the n-th question mark belongs to the n-th
    // value. The test asks whether the optional is set, not what it holds: a count of 0 or a false
    // flag is written too. With IloscKluczy 8 and SaBramki false the statement becomes "SET
    // IloscKluczy = ?, SaBramki = ?" with the values 8, false and the device number.
    const auto dodaj = [&](const char* kolumna, const auto& wartosc) {
        if (wartosc) {
            przypisania << QLatin1String(kolumna) + QStringLiteral(" = ?");
            wartosci << *wartosc;
        }
    };
    dodaj("IloscKluczy", p.IloscKluczy);
    dodaj("IloscSchowkow", p.IloscSchowkow);
    dodaj("CzasRygla", p.CzasRygla);
    dodaj("CzasSchowka", p.CzasSchowka);
    dodaj("SaBramki", p.SaBramki);
    dodaj("AktywacjaKart", p.AktywacjaKart);
    dodaj("Monitor", p.Monitor);
    // An empty SET list would be a syntax error. The number is appended last, to match the
    // question mark after WHERE.
    if (!przypisania.isEmpty())
        baza.execute(QStringLiteral("UPDATE Terminale SET %1 WHERE Numer = ?").arg(przypisania.join(u", ")),
                     wartosci << numer);
}

// Overwrites Monitor without looking at its content, so the caller must know that it is empty, as
// MonitorPusty tells.
bool UzupelnijMonitor(const QString& numer)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET Monitor = ? WHERE numer = ?"),
                                  {PustyKodStrefy(), numer});
}

bool ZapiszMonitorDoAktualizacji(const QString& numer, const QString& monitor)
{
    return WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'T', Monitor = ? WHERE numer = ?"), {monitor, numer});
}

bool ZapiszParametrUrzadzenia(const QString& numer, QLatin1StringView kolumna, const QVariant& wartosc, bool oznacz)
{
    // The column names a part of the statement: only the known ones are taken.
    using namespace KolumnaParametru;
    const QLatin1StringView znane[] = {Nazwa,   IloscKluczy, IloscSchowkow, CzasRygla, CzasSchowka,  PortCom,
                                       IP,      RemotePort,  CzasAZAS,      SaBramki,  AktywacjaKart};
    // The comparison is exact, so "nazwa" is refused although SQL itself would accept it.
    if (std::find(std::begin(znane), std::end(znane), kolumna) == std::end(znane))
        return false;
    // The mark is a literal and adds no bound value. For column IP it gives "SET IP = ?,
    // DoAktualizacji = 'T' WHERE Numer = ?", still with two values.
    const QString oznaczenie = oznacz ? QStringLiteral(", DoAktualizacji = 'T'") : QString();
    return WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE Terminale SET %1 = ?%2 WHERE Numer = ?").arg(kolumna, oznaczenie), {wartosc, numer});
}

bool OznaczUrzadzenieDoAktualizacji(const QString& numer)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'T' WHERE Numer = ?"), {numer});
}

bool ZapiszStrefeMonitora(const QString& numer, const QString& kod)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET Monitor = ? WHERE Numer = ?"), {kod, numer});
}

StrefaUrzadzenia CzytajStrefeUrzadzenia(const QString& numer, int numerStrefy)
{
    constexpr int StrefaMonitor = 17;
    const std::optional<Urzadzenie> u = CzytajUrzadzenie(numer);
    if (!u)
        return {};
    StrefaUrzadzenia wynik{u->Typ + QStringLiteral("  ") + u->Numer, QString()};
    // Zone 17 lives in Monitor, and the array ends at index 16. The range test must come before
    // the conversion to size_t, which would turn -1 into a huge index.
    if (numerStrefy == StrefaMonitor)
        wynik.Strefa = u->Monitor;
    else if (numerStrefy >= 1 && numerStrefy < StrefaMonitor)
        wynik.Strefa = u->Strefa[std::size_t(numerStrefy)];
    return wynik;
}

std::optional<std::vector<QString>> NumeryUrzadzenDoAktualizacji(QString* blad)
{
    std::vector<QString> numery;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT Numer FROM Terminale WHERE DoAktualizacji = 'T' ORDER BY Numer"));
        for (; !rs.eof(); rs.moveNext())
            numery.push_back(rs.value(0).toString());
    } catch (const platform::db::DbError& e) {
        // The reason is written on failure only; after a success the caller's text stays as it
        // was.
        if (blad)
            *blad = e.description();
        return std::nullopt;
    }
    return numery;
}

bool OznaczWszystkieUrzadzeniaDoAktualizacji()
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'T'"));
}

bool OznaczUrzadzenieWyslane(const QString& numer)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'A' WHERE Numer = ?"), {numer});
}

// The condition leaves devices with Null or another value in DoAktualizacji as they are.
bool OznaczWyslaneUrzadzenia()
{
    return WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE Terminale SET DoAktualizacji = 'A' WHERE DoAktualizacji = 'T'"));
}

// --- The schedule editor's device list ---

std::vector<UrzadzenieNaLiscie> CzytajUrzadzeniaOdNazwy(const QString& poczatek)
{
    std::vector<UrzadzenieNaLiscie> urzadzenia;
    try {
        platform::db::Recordset rs;
        // The percent sign is added after the typed text was made literal, so it is the only
        // wildcard. An empty beginning gives "%" and matches every name that isn't Null.
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT Numer, Nazwa FROM Terminale WHERE Nazwa LIKE ?") + UcieczkaLike
                    + QStringLiteral(" ORDER BY Nazwa COLLATE POLSKI"),
                {DoslownieWLike(poczatek) + u'%'});
        for (; !rs.eof(); rs.moveNext())
            urzadzenia.push_back({rs.value(0).toString(), rs.value(1).toString()});
    } catch (const std::exception&) {
        // Catches more than DbError and drops the rows already read, so a failure looks the same
        // as no match.
        return {};
    }
    return urzadzenia;
}

// --- The persons window's device boxes ---

std::optional<std::vector<UrzadzenieWRamce>> CzytajUrzadzeniaDoRamki(QString* blad)
{
    std::vector<UrzadzenieWRamce> urzadzenia;
    try {
        platform::db::Recordset rs;
        // The three columns fill UrzadzenieWRamce by position, so their order must follow its
        // members. A Null Idtypu becomes 0, which is none of the three families.
        rs.open(BazaTerminale(), QStringLiteral("SELECT Numer, Nazwa, Idtypu FROM Terminale ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            urzadzenia.push_back({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toInt()});
    } catch (const platform::db::DbError& e) {
        if (blad)
            *blad = e.description();
        return std::nullopt;
    }
    return urzadzenia;
}
