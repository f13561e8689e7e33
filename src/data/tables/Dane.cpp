#include "tables/Dane.h"

#include "core/Instalacja.h"
#include "core/WartoscLiczbowa.h"
#include "core/WykonajSQL.h"
#include "core/WzorzecLike.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SqlText.h"
#include "db/SqlValue.h"
#include "db/Statement.h"
#include "files/AnsiText.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <exception>

bool DopiszZdarzenie(const WierszZdarzenia& w)
{
    return WykonajSQLZdarzen(QStringLiteral("INSERT INTO Dane (Data,KodZd,Nazwisko,stanowisko,Typ,IdOsoby,IdTerm,"
                                            "NazwaUrzadzenia,Opis,Firma) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                             {w.Data, w.KodZd, w.Nazwisko, QStringLiteral(""), w.Typ, qlonglong(w.IdOsoby), w.IdTerm,
                              w.NazwaUrzadzenia, w.Opis, w.Firma});
}

// --- The event review's search: its conditions and its statement ---

namespace {

// Code 109, the end of a power failure, also finds 107, the failure.
constexpr int KodKoncaAwariiZasilania = 109;
constexpr int KodAwariiZasilania = 107;

const std::array<QString, 3> SlowaRodzin = {QStringLiteral("TROM"), QStringLiteral("KAV"), QStringLiteral("PRG")};

// Collects the conditions and their values in order.
struct Warunki {
    QStringList sql;
    QVariantList wartosci;

    void dodaj(const QString& warunek, const QVariantList& w = {})
    {
        sql.append(warunek);
        wartosci.append(w);
    }
};

QString Znaki(qsizetype ile)
{
    QStringList znaki;
    for (qsizetype i = 0; i < ile; ++i)
        znaki.append(QStringLiteral("?"));
    return znaki.join(QStringLiteral(","));
}

}  // namespace

std::optional<ZakresDni> ZakresDniZdarzen(const std::optional<QDate>& od, const std::optional<QDate>& doDnia)
{
    if (!od && !doDnia)
        return std::nullopt;
    const QDate a = od ? *od : *doDnia;
    const QDate b = doDnia ? *doDnia : *od;
    return ZakresDni{std::min(a, b), std::max(a, b).addDays(1)};
}

SqlZWartosciami ZbudujWarunekZdarzen(const OpcjeZdarzen& o)
{
    Warunki w;
    if (const std::optional<ZakresDni> dni = ZakresDniZdarzen(o.Od, o.Do))
        w.dodaj(QStringLiteral("Data >= ? AND Data < ?"), {dni->pierwszy, dni->poOstatnim});
    QVariantList rodziny;
    for (size_t i = 0; i < SlowaRodzin.size(); ++i) {
        if (o.Rodziny[i])
            rodziny.append(SlowaRodzin[i]);
    }
    if (!rodziny.isEmpty())
        w.dodaj(QStringLiteral("Typ IN (%1)").arg(Znaki(rodziny.size())), rodziny);
    if (o.OpcjaOsoby) {
        if (o.IdOsobySzukanej >= 1)
            w.dodaj(QStringLiteral("IdOsoby = ?"), {qlonglong(o.IdOsobySzukanej)});
        else
            w.dodaj(QStringLiteral("Nazwisko LIKE ?") + UcieczkaLike, {DoslownieWLike(o.PoczatekNazwiska) + u'%'});
    }
    if (o.OpcjaUrzadzenia)
        w.dodaj(QStringLiteral("IdTerm = ?"), {o.IdTermSzukany});
    if (o.OpcjaStanowiska)
        w.dodaj(QStringLiteral("Stanowisko = ?"), {o.StanowiskoSzukane});
    if (o.OpcjaTypu) {
        if (o.KodZdSzukany == KodKoncaAwariiZasilania)
            w.dodaj(QStringLiteral("KodZd IN (?,?)"), {o.KodZdSzukany, KodAwariiZasilania});
        else
            w.dodaj(QStringLiteral("KodZd = ?"), {o.KodZdSzukany});
    }
    if (o.OpcjaUwagi)
        w.dodaj(QStringLiteral("Uwaga = 1"));
    if (o.OpcjaFirmy)
        w.dodaj(QStringLiteral("Firma = ?"), {o.FirmaSzukana.trimmed()});
    return {w.sql.isEmpty() ? QString() : QStringLiteral("(") + w.sql.join(QStringLiteral(") AND (")) + u')',
            w.wartosci};
}

int LimitZdarzen(bool domyslny, const QString& odpowiedz)
{
    if (domyslny)
        return DomyslnyLimitZdarzen;
    const double n = std::round(WartoscLiczbowa(odpowiedz.trimmed()));
    if (n > NajwiekszyLimitZdarzen)
        return NajwiekszyLimitZdarzen;
    return n <= 0 ? 0 : int(n);
}

namespace {

// The columns of a found event (LiczbaKolumnZdarzenia and its rowid).
const QStringList KolumnyZdarzenia = {QStringLiteral("strftime('%Y-%m-%d',Data)"),
                                      QStringLiteral("strftime('%H:%M:%S',Data)"),
                                      QStringLiteral("IdTerm"),
                                      QStringLiteral("Typ"),
                                      QStringLiteral("NazwaUrzadzenia"),
                                      QStringLiteral("Nazwisko"),
                                      QStringLiteral("Firma"),
                                      QStringLiteral("Stanowisko"),
                                      QStringLiteral("CASE WHEN Uwaga THEN ' X ' ELSE '   ' END"),
                                      QStringLiteral("Opis"),
                                      QStringLiteral("rowid")};

// The columns named k0, k1, ... for a selection over a compound of two;
// the date as stored last, kav_data, to order the compound by.
QString KolumnyZNazwami()
{
    QStringList kolumny;
    for (int k = 0; k < KolumnyZdarzenia.size(); ++k)
        kolumny << KolumnyZdarzenia[k] + QStringLiteral(" AS k%1").arg(k);
    return kolumny.join(u',') + QStringLiteral(",Data AS kav_data");
}

QString NazwyKolumn()
{
    QStringList nazwy;
    for (int k = 0; k < KolumnyZdarzenia.size(); ++k)
        nazwy << QStringLiteral("k%1").arg(k);
    return nazwy.join(u',');
}

// " WHERE " and the conditions; nothing without conditions.
QString Gdzie(const SqlZWartosciami& warunek)
{
    return warunek.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + warunek.sql;
}

// The moment of the limit-th newest event (the statement's TOP n ... ORDER
// BY Data DESC lists the events without a date after every dated one): NULL
// when fewer events than the limit have a date.
SqlZWartosciami MomentLimitu(const SqlZWartosciami& warunek, int limit)
{
    SqlZWartosciami moment{QStringLiteral("(SELECT Data FROM Dane%1 ORDER BY Data DESC LIMIT 1 OFFSET ?)").arg(Gdzie(warunek)),
                           warunek.wartosci};
    moment.wartosci.append(limit - 1);
    return moment;
}

// The moment of the limit-th newest event, or with fewer dated events than
// the limit that of the oldest one (a text): every dated event at or after
// it is listed, so those of the same moment as the last one stay with it.
SqlZWartosciami ProgLimitu(const SqlZWartosciami& warunek, int limit)
{
    const SqlZWartosciami moment = MomentLimitu(warunek, limit);
    const QString najstarszy = QStringLiteral("(SELECT min(Data) FROM Dane WHERE %1Data >= '')")
                                   .arg(warunek.sql.isEmpty() ? QString() : warunek.sql + QStringLiteral(" AND "));
    SqlZWartosciami prog{QStringLiteral("IFNULL(%1,%2)").arg(moment.sql, najstarszy), moment.wartosci};
    prog.wartosci.append(warunek.wartosci);
    return prog;
}

// Whether the events without a date are listed too: with fewer dated events
// than the limit they follow the dated ones, all of them (they tie with
// each other at the limit).
SqlZWartosciami BezDatyWLimicie(const SqlZWartosciami& warunek, int limit)
{
    SqlZWartosciami bezDaty = MomentLimitu(warunek, limit);
    bezDaty.sql += QStringLiteral(" IS NULL");
    return bezDaty;
}

}  // namespace

SqlZWartosciami ZbudujKwerendeZdarzen(const SqlZWartosciami& warunek, int limit)
{
    const QString iWarunek = warunek.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + warunek.sql;
    if (limit <= 0)
        return {QStringLiteral("SELECT ") + KolumnyZdarzenia.join(u',') + QStringLiteral(" FROM Dane")
                    + Gdzie(warunek) + QStringLiteral(" ORDER BY Data DESC"),
                warunek.wartosci};
    // Two parts, each read from the date index: the dated events from the
    // limit's moment on (the moment comes first and never lies before the
    // day range: SQLite reads the index from it, not from the first event
    // of all), then those without a date. Merged by the date as stored,
    // then newest stored first, which the index gives each part in.
    const SqlZWartosciami prog = ProgLimitu(warunek, limit);
    const SqlZWartosciami bezDaty = BezDatyWLimicie(warunek, limit);
    const QString czesc = QStringLiteral("SELECT ") + KolumnyZNazwami() + QStringLiteral(" FROM Dane WHERE ");
    SqlZWartosciami k;
    k.sql = QStringLiteral("SELECT ") + NazwyKolumn() + QStringLiteral(" FROM (") + czesc + QStringLiteral("Data >= ")
            + prog.sql + iWarunek + QStringLiteral(" UNION ALL ") + czesc + QStringLiteral("Data IS NULL") + iWarunek
            + QStringLiteral(" AND ") + bezDaty.sql + QStringLiteral(" ORDER BY kav_data DESC,k%1 DESC)")
                                                           .arg(KolumnaRowidZdarzenia);
    k.wartosci = prog.wartosci + warunek.wartosci + warunek.wartosci + bezDaty.wartosci;
    return k;
}

// --- The event review's export and notes ---

namespace {

// How much of a description after its first ";" the export keeps.
constexpr int ResztaOpisuEksportu = 50;
constexpr int KolumnaOpisuZdarzenia = 9;
constexpr int KolumnaUwagiZdarzenia = 8;

}  // namespace

namespace {

// The description as the export writes it, in its parts: the text before
// the first ";" and what is kept after it, or the whole text trimmed.
struct CzesciOpisu {
    QStringView przed;
    bool srednik = false;
    QStringView po;
};

CzesciOpisu PodzielOpis(QStringView opis)
{
    const qsizetype srednik = opis.indexOf(u';');
    if (srednik < 0)
        return {opis.trimmed(), false, {}};
    return {opis.left(srednik), true, opis.mid(srednik + 1, ResztaOpisuEksportu).trimmed()};
}

}  // namespace

QString OpisEksportuZdarzenia(const QString& opis)
{
    const CzesciOpisu c = PodzielOpis(opis);
    return c.srednik ? c.przed.toString() + QStringLiteral(" - ") + c.po.toString() : c.przed.toString();
}

namespace {

// The export line of the values `wartosc` gives by column; empty when one
// can't be read.
template <typename Wartosc>
QString LiniaZWartosci(Wartosc&& wartosc)
{
    QString linia;
    linia.reserve(160);
    try {
        for (int kolumna = 0; kolumna < KolumnaUwagiZdarzenia; ++kolumna) {
            linia += wartosc(kolumna).toString();
            linia += u';';
        }
        linia += OpisEksportuZdarzenia(wartosc(KolumnaOpisuZdarzenia).toString());
    } catch (const std::exception&) {
        return {};
    }
    linia += QStringLiteral("\r\n");
    return linia;
}

}  // namespace

QString LiniaEksportuZdarzenia(const platform::db::Recordset& zdarzenia, int pozycja)
{
    return LiniaZWartosci([&](int kolumna) { return zdarzenia.valueAt(pozycja, kolumna); });
}

namespace {

using platform::db::FieldType;
using platform::db::sqlvalue::StoredCell;

// The columns the export reads: the date as stored (its day and time are
// written from it) and what the line writes after them.
const QString KolumnyEksportu = QStringLiteral("Data,IdTerm,Typ,NazwaUrzadzenia,Nazwisko,Firma,Stanowisko,Opis,rowid");
constexpr int KolumnaDatyEksportu = 0;
constexpr int PierwszaKolumnaTekstuEksportu = 1;  // IdTerm .. Stanowisko
constexpr int KolumnaOpisuEksportu = 7;
constexpr int KolumnaRowidEksportu = 8;

bool Ascii(QByteArrayView tekst)
{
    return std::all_of(tekst.begin(), tekst.end(), [](char c) { return quint8(c) < 0x80; });
}

// A text without the blanks QString::trimmed() removes, for a text of ASCII.
QByteArrayView PrzycietyAscii(QByteArrayView tekst)
{
    const auto bialy = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!tekst.isEmpty() && bialy(tekst.front()))
        tekst = tekst.sliced(1);
    while (!tekst.isEmpty() && bialy(tekst.back()))
        tekst.chop(1);
    return tekst;
}

// Whether a stored value reads as its UTF-8 text (a text in a text column,
// or in a computed one).
bool CzytanyJakoTekst(const StoredCell& komorka, std::optional<FieldType> typ)
{
    return komorka.storageClass == StoredCell::Text && (!typ || *typ == FieldType::Text);
}

// Whether a stored date is "yyyy-MM-dd hh:mm:ss" of a day and a time that
// exist: SQLite's strftime() then gives its own day and time back unchanged.
bool DataWPostaciZapisu(QByteArrayView data)
{
    static constexpr char wzor[] = "dddd-dd-dd dd:dd:dd";
    if (data.size() != qsizetype(sizeof wzor - 1))
        return false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (wzor[i] == 'd' ? data[i] < '0' || data[i] > '9' : data[i] != wzor[i])
            return false;
    }
    const auto liczba = [&](qsizetype od, qsizetype ile) {
        int n = 0;
        for (qsizetype i = od; i < od + ile; ++i)
            n = n * 10 + (data[i] - '0');
        return n;
    };
    return QDate::isValid(liczba(0, 4), liczba(5, 2), liczba(8, 2)) && liczba(11, 2) <= 23 && liczba(14, 2) <= 59
           && liczba(17, 2) <= 59;
}

}  // namespace

// The statement's current row as the export writes it, in Windows-1250: the
// bytes encodeAnsi(LiniaEksportuZdarzenia(...)) gives for the same event,
// made from the stored UTF-8 without a QString for the usual values.
class OdczytEksportuZdarzen::Linia {
public:
    Linia(platform::db::Connection& baza, sqlite3_stmt* wiersz) : baza_(baza), wiersz_(wiersz)
    {
        for (int k = 0; k < sqlite3_column_count(wiersz); ++k) {
            if (const char* typ = sqlite3_column_decltype(wiersz, k))
                typy_[size_t(k)] = platform::db::sqlvalue::typeOfDeclared(QString::fromUtf8(typ));
        }
        bajty_.reserve(512);
    }

    QByteArrayView zbuduj()
    {
        bajty_.truncate(0);
        dopiszDate();
        for (int k = PierwszaKolumnaTekstuEksportu; k < KolumnaOpisuEksportu; ++k) {
            dopiszWartosc(k);
            bajty_.append(';');
        }
        dopiszOpis();
        bajty_.append("\r\n");
        return bajty_;
    }

private:
    StoredCell komorka(int k) const { return platform::db::sqlvalue::cellOf(wiersz_, k); }

    // The day and the time, each followed by ";": cut from the stored text
    // when it is in the stored form, else as strftime() makes them.
    void dopiszDate()
    {
        const StoredCell data = komorka(KolumnaDatyEksportu);
        if (data.storageClass == StoredCell::Text && DataWPostaciZapisu(data.bytes)) {
            bajty_.append(data.bytes.first(10));
            bajty_.append(';');
            bajty_.append(data.bytes.sliced(11));
            bajty_.append(';');
            return;
        }
        if (data.storageClass != StoredCell::Null) {
            platform::db::Statement czesci =
                baza_.prepare(QStringLiteral("SELECT strftime('%Y-%m-%d',?1),strftime('%H:%M:%S',?1)"));
            czesci.bind({platform::db::sqlvalue::column(wiersz_, KolumnaDatyEksportu)});
            if (czesci.step()) {
                for (int k = 0; k < 2; ++k) {
                    platform::files::appendAnsi(bajty_, czesci.column(k).toString());
                    bajty_.append(';');
                }
                return;
            }
        }
        bajty_.append(";;");
    }

    void dopiszWartosc(int k)
    {
        const StoredCell wartosc = komorka(k);
        if (CzytanyJakoTekst(wartosc, typy_[size_t(k)]))
            platform::files::appendAnsiFromUtf8(bajty_, wartosc.bytes);
        else
            platform::files::appendAnsi(bajty_, platform::db::sqlvalue::fromStored(wartosc, typy_[size_t(k)]).toString());
    }

    void dopiszOpis()
    {
        const StoredCell opis = komorka(KolumnaOpisuEksportu);
        const std::optional<FieldType> typ = typy_[KolumnaOpisuEksportu];
        const QByteArrayView tekst = opis.bytes;
        if (CzytanyJakoTekst(opis, typ) && Ascii(tekst)) {
            const qsizetype srednik = tekst.indexOf(';');
            if (srednik < 0) {
                bajty_.append(PrzycietyAscii(tekst));
                return;
            }
            bajty_.append(tekst.first(srednik));
            bajty_.append(" - ");
            const QByteArrayView reszta = tekst.sliced(srednik + 1);
            bajty_.append(PrzycietyAscii(reszta.first(std::min<qsizetype>(reszta.size(), ResztaOpisuEksportu))));
            return;
        }
        const QString tekstOpisu = CzytanyJakoTekst(opis, typ) ? QString::fromUtf8(tekst)
                                                               : platform::db::sqlvalue::fromStored(opis, typ).toString();
        const CzesciOpisu c = PodzielOpis(tekstOpisu);
        platform::files::appendAnsi(bajty_, c.przed);
        if (c.srednik) {
            bajty_.append(" - ");
            platform::files::appendAnsi(bajty_, c.po);
        }
    }

    platform::db::Connection& baza_;
    sqlite3_stmt* wiersz_;
    std::array<std::optional<FieldType>, KolumnaRowidEksportu + 1> typy_{};
    QByteArray bajty_;
};

OdczytEksportuZdarzen::OdczytEksportuZdarzen(SqlZWartosciami warunek, int limit)
    : warunek_(std::move(warunek)), limit_(std::max(limit, 0))
{
}

// The events with a date, from the newest, after the row reached (the rowid
// orders the events of one moment as the date index holds them); then,
// without a limit, those without a date, the last stored first.
SqlZWartosciami OdczytEksportuZdarzen::kwerendaEtapu() const
{
    QStringList warunki;
    QVariantList wartosci;
    if (etap_ == Etap::ZData) {
        if (limit_ > 0) {
            warunki << QStringLiteral("Data >= ?");
            wartosci << prog_;
        } else {
            warunki << QStringLiteral("Data IS NOT NULL");
        }
    } else {
        warunki << QStringLiteral("Data IS NULL");
    }
    if (!warunek_.sql.isEmpty()) {
        warunki << u'(' + warunek_.sql + u')';
        wartosci << warunek_.wartosci;
    }
    if (poWierszu_) {
        if (etap_ == Etap::ZData) {
            warunki << QStringLiteral("(Data,rowid) < (?,?)");
            wartosci << dataWiersza_;
        } else {
            warunki << QStringLiteral("rowid < ?");
        }
        wartosci << wiersz_;
    }
    const QString porzadek = etap_ == Etap::ZData ? QStringLiteral("Data DESC,rowid DESC") : QStringLiteral("rowid DESC");
    return {QStringLiteral("SELECT %1 FROM Dane WHERE %2 ORDER BY %3")
                .arg(KolumnyEksportu, warunki.join(QStringLiteral(" AND ")), porzadek),
            wartosci};
}

void OdczytEksportuZdarzen::nastepnyEtap()
{
    etap_ = etap_ == Etap::ZData && (limit_ == 0 || bezDaty_) ? Etap::BezDaty : Etap::Koniec;
    poWierszu_ = false;
}

bool OdczytEksportuZdarzen::czytaj(platform::db::Connection& baza, const std::function<bool()>& dalej,
                                   const std::function<void(QByteArrayView)>& linia)
{
    if (etap_ == Etap::Poczatek) {
        etap_ = Etap::ZData;
        if (limit_ > 0) {
            const SqlZWartosciami prog = ProgLimitu(warunek_, limit_);
            const SqlZWartosciami bezDaty = BezDatyWLimicie(warunek_, limit_);
            platform::db::Statement granice = baza.prepare(QStringLiteral("SELECT %1,%2").arg(prog.sql, bezDaty.sql));
            granice.bind(prog.wartosci + bezDaty.wartosci);
            if (granice.step()) {
                prog_ = granice.column(0);
                bezDaty_ = granice.column(1).toBool();
            }
            if (!prog_.isValid())
                nastepnyEtap();
        }
    }
    while (etap_ != Etap::Koniec) {
        const SqlZWartosciami kwerenda = kwerendaEtapu();
        platform::db::Statement zdarzenia = baza.prepare(kwerenda.sql);
        zdarzenia.bind(kwerenda.wartosci);
        sqlite3_stmt* wiersz = zdarzenia.get();
        Linia budowa(baza, wiersz);
        bool przeczytane = false;
        bool koniecEtapu = false;
        while (dalej()) {
            if (!zdarzenia.step()) {
                koniecEtapu = true;
                break;
            }
            przeczytane = true;
            linia(budowa.zbuduj());
        }
        if (!koniecEtapu) {
            // The slice ends on this row: the next one goes on after it.
            if (przeczytane) {
                poWierszu_ = true;
                wiersz_ = sqlite3_column_int64(wiersz, KolumnaRowidEksportu);
                dataWiersza_ = platform::db::sqlvalue::column(wiersz, KolumnaDatyEksportu);
            }
            return true;
        }
        nastepnyEtap();
    }
    return false;
}

std::optional<ZdarzenieUwagi> CzytajZdarzenieUwagi(platform::db::Connection& baza, qlonglong rowid)
{
    try {
        platform::db::Recordset rs;
        rs.open(baza,
                QStringLiteral("SELECT Data, IdTerm, NazwaUrzadzenia, Nazwisko, Stanowisko, Opis, IndexUwagi, Uwaga "
                               "FROM Dane WHERE rowid = ?"),
                {rowid});
        if (rs.eof())
            return std::nullopt;
        ZdarzenieUwagi z;
        z.Data = rs.value(0).toDateTime();
        z.IdTerm = rs.value(1).toString();
        z.NazwaUrzadzenia = rs.value(2).toString();
        z.Nazwisko = rs.value(3).toString();
        z.Stanowisko = rs.value(4).toString();
        z.Opis = rs.value(5).toString();
        z.IndexUwagi = rs.value(6).toInt();
        z.Uwaga = rs.value(7).toBool();
        return z;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int> OznaczUwageZdarzenia(const QString& polaczenie, qlonglong rowid, int numer)
{
    return WykonajSQLWBazieZdarzen(polaczenie, QStringLiteral("UPDATE Dane SET IndexUwagi = ?, Uwaga = 1 WHERE rowid = ?"),
                                   {numer, rowid});
}

std::optional<int> UsunZnakUwagiZdarzenia(const QString& polaczenie, qlonglong rowid)
{
    return WykonajSQLWBazieZdarzen(polaczenie, QStringLiteral("UPDATE Dane SET Uwaga = 0 WHERE rowid = ?"), {rowid});
}

long PoliczPobrania(const QString& numer, int pozycja, const QDate& od, const QDate& doDnia)
{
    try {
        const std::unique_ptr<platform::db::Connection> baza = OtworzPolaczenie(stanInstalacji().PolaczenieZdarzenia);
        return long(baza->scalar(QStringLiteral("SELECT count(Data) FROM Dane WHERE Data >= ? AND Data <= ? "
                                                "AND IdTerm = ? AND Stanowisko = ? AND KodZd IN (?, ?)"),
                                 {QDateTime(od, QTime(0, 0)), QDateTime(doDnia, QTime(0, 0)), numer,
                                  QString::number(pozycja), KodPobraniaKlucza, KodOtwarciaSkrytki})
                        .toLongLong());
    } catch (const std::exception&) {
        return 0;
    }
}
// --- The deletion of found events ---

int PoliczZdarzenia(platform::db::Connection& baza, const SqlZWartosciami& warunek)
{
    const QString gdzie = warunek.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + warunek.sql;
    return baza.scalar(QStringLiteral("SELECT count(*) FROM Dane") + gdzie, warunek.wartosci).toInt();
}

qlonglong NajwyzszyWierszZdarzen(platform::db::Connection& baza)
{
    return baza.scalar(QStringLiteral("SELECT max(rowid) FROM Dane")).toLongLong();
}

namespace {

const QString SchematKopii = QStringLiteral("kopia");

// "k.c IS Dane.c AND ..." over the columns of Dane that the attached
// archive has too (letter case aside): an event is in the archive when it
// lies there unchanged.
QString TeSameWartosci(platform::db::Connection& baza)
{
    QStringList wKopii;
    platform::db::Statement kolumny =
        baza.prepare(QStringLiteral("SELECT name FROM pragma_table_info('Dane', '%1')").arg(SchematKopii));
    while (kolumny.step())
        wKopii << kolumny.column(0).toString();
    if (wKopii.isEmpty())
        throw platform::db::DbError(platform::db::DbErrorKind::NotFound,
                                    QStringLiteral("no such table: %1.Dane").arg(SchematKopii));
    QStringList porownania;
    for (const QString& kolumna : baza.columnNames(QStringLiteral("Dane"))) {
        if (wKopii.contains(kolumna, Qt::CaseInsensitive)) {
            const QString nazwa = platform::db::sqltext::quoteName(kolumna);
            porownania << QStringLiteral("k.%1 IS Dane.%1").arg(nazwa);
        }
    }
    return porownania.join(QStringLiteral(" AND "));
}

}  // namespace

int UsunZarchiwizowaneZdarzenia(platform::db::Connection& baza, const SqlZWartosciami& warunek,
                                const QString& plikKopii, qlonglong doWiersza)
{
    // Attaching a missing file would make an empty one.
    if (!QFileInfo(plikKopii).isFile())
        throw platform::db::DbError(platform::db::DbErrorKind::NotFound,
                                    QStringLiteral("Could not find file '%1'.").arg(plikKopii));
    baza.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(SchematKopii), {plikKopii});
    const auto odlacz = qScopeGuard([&baza] {
        try {
            baza.execute(QStringLiteral("DETACH DATABASE %1").arg(SchematKopii));
        } catch (const platform::db::DbError&) {
            // The archive stays attached until the connection closes.
        }
    });
    QString sql = QStringLiteral("DELETE FROM Dane WHERE rowid <= ? AND EXISTS (SELECT 1 FROM %1.Dane k WHERE "
                                 "k.rowid = Dane.rowid AND %2)")
                      .arg(SchematKopii, TeSameWartosci(baza));
    if (!warunek.sql.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(warunek.sql);
    baza.beginTrans();
    try {
        const int usuniete = baza.execute(sql, QVariantList{doWiersza} + warunek.wartosci);
        baza.commitTrans();
        return usuniete;
    } catch (const platform::db::DbError&) {
        baza.rollbackTrans();
        throw;
    }
}

void ZwolnijMiejscePustejBazyZdarzen(platform::db::Connection& baza)
{
    try {
        if (!baza.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Dane)")).toBool())
            baza.execute(QStringLiteral("VACUUM"));
    } catch (const platform::db::DbError&) {
    }
}

// --- The repair ---

namespace {

const std::array<QString, LiczbaKolumnNaprawy> NazwyKolumnNaprawy = {
    QStringLiteral("Data"),       QStringLiteral("KodZd"),   QStringLiteral("Nazwisko"),
    QStringLiteral("Stanowisko"), QStringLiteral("Typ"),     QStringLiteral("IdOsoby"),
    QStringLiteral("IdTerm"),     QStringLiteral("NazwaUrzadzenia"), QStringLiteral("Opis"),
    QStringLiteral("Firma"),      QStringLiteral("Monitor"), QStringLiteral("Alarm"),
    QStringLiteral("IndexUwagi"), QStringLiteral("Uwaga")};

}  // namespace

platform::db::Statement CzytajZdarzeniaDoNaprawy(platform::db::Connection& zrodlo, qint64 poWierszu)
{
    const QStringList istniejace = zrodlo.columnNames(QStringLiteral("dane"));
    if (istniejace.isEmpty())
        throw platform::db::DbError(platform::db::DbErrorKind::NotFound, QStringLiteral("no such table: dane"));
    QStringList kolumny;
    for (const QString& nazwa : NazwyKolumnNaprawy)
        kolumny.append(istniejace.contains(nazwa, Qt::CaseInsensitive) ? nazwa : QStringLiteral("NULL"));
    platform::db::Statement odczyt =
        zrodlo.prepare(QStringLiteral("SELECT %1, rowid FROM dane WHERE rowid > ? ORDER BY rowid").arg(kolumny.join(u',')));
    odczyt.bind({poWierszu});
    return odczyt;
}

QVariantList WierszDoNaprawy(const platform::db::Statement& odczyt)
{
    QVariantList wiersz;
    for (int i = 0; i < LiczbaKolumnNaprawy; ++i)
        wiersz.append(odczyt.column(i));
    return wiersz;
}

qint64 NumerWierszaDoNaprawy(const platform::db::Statement& odczyt)
{
    return odczyt.column(LiczbaKolumnNaprawy).toLongLong();
}

void DopiszZdarzenieNaprawy(platform::db::Connection& cel, const QVariantList& wartosci)
{
    QStringList kolumny(NazwyKolumnNaprawy.begin(), NazwyKolumnNaprawy.end());
    cel.execute(QStringLiteral("INSERT INTO Dane (%1) VALUES (%2)").arg(kolumny.join(u','), Znaki(kolumny.size())),
                wartosci);
}
