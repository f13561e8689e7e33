/*
 * Reads and edits the rows of OsobyWTerminalu, each of which ties a person (IdOsoby) to a device
 * (IdTerm). A WidokOsob says which rows are wanted; WarunekWidoku turns it into a condition with
 * bound values, and ZrodloWidoku builds the full SELECT on top of that. Many edits set FL1 = TRUE,
 * which puts a row with FL2 = FALSE among those to send, and no UPDATE here clears that mark
 * again. Several writers then emit zmienione on one shared object, with a device number or with an
 * empty string for all devices; the writers that emit nothing leave the refresh to their caller.
 */
#include "tables/OsobyWTerminalu.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "tables/Terminale.h"

#include <QDate>

#include <exception>

namespace {

// The OR stands at the top level, so put the text in parentheses before joining it to anything
// with AND. The second half ignores FL2: a row with FL1 = TRUE, FL2 = TRUE and Wyslany = FALSE is
// still selected.
const QString WarunekDoWyslania = QStringLiteral("(FL1 = TRUE and FL2 = FALSE) or Wyslany = FALSE");

}  // namespace

ZmianyOsobWTerminalu& zmianyOsobWTerminalu()
{
    // Built on the first call and shared from then on, so a listener connected once hears the
    // signals of every writer here.
    static ZmianyOsobWTerminalu zmiany;
    return zmiany;
}

// The order matters for this kind of view only; ZrodloWidoku does not look at porzadek for the
// others.
WidokOsob WidokOsob::Urzadzenia(const QString& numer, Porzadek porzadek)
{
    WidokOsob w;
    w.rodzaj = Rodzaj::OsobyUrzadzenia;
    w.numer = numer;
    w.porzadek = porzadek;
    return w;
}

WidokOsob WidokOsob::Osoby(long idOsoby)
{
    WidokOsob w;
    w.rodzaj = Rodzaj::UrzadzeniaOsoby;
    w.idOsoby = idOsoby;
    return w;
}

WidokOsob WidokOsob::Oczekujace()
{
    WidokOsob w;
    w.rodzaj = Rodzaj::DoWyslania;
    return w;
}

// The view relies on the FL3 marks, so OznaczOsobyZDostepemDoKlucza has to have run for this
// device before the rows mean anything.
WidokOsob WidokOsob::ZDostepemDoKlucza(const QString& numer)
{
    WidokOsob w;
    w.rodzaj = Rodzaj::DostepDoKlucza;
    w.numer = numer;
    return w;
}

// The values are listed in the order of the question marks. Callers that add placeholders of their
// own must keep that order when they join the lists.
ZapytanieSQL WarunekWidoku(const WidokOsob& widok)
{
    switch (widok.rodzaj) {
    case WidokOsob::Rodzaj::UrzadzeniaOsoby:
        return {QStringLiteral("IdOsoby = ? and FL2 = FALSE"), {qlonglong(widok.idOsoby)}};
    case WidokOsob::Rodzaj::DoWyslania:
        // Parenthesised because of the OR inside, so that a caller can append further AND terms.
        return {u'(' + WarunekDoWyslania + u')', {}};
    case WidokOsob::Rodzaj::DostepDoKlucza:
        return {QStringLiteral("IdTerm = ? and FL2 = FALSE and FL3 = TRUE"), {widok.numer}};
    case WidokOsob::Rodzaj::OsobyUrzadzenia:
        break;
    }
    return {QStringLiteral("IdTerm = ? and FL2 = FALSE"), {widok.numer}};
}

// Adds only text without placeholders around the condition, so the values from WarunekWidoku still
// fit. The sort by Nazwisko needs a collation called POLSKI known to the connection that runs the
// query.
ZapytanieSQL ZrodloWidoku(const WidokOsob& widok)
{
    ZapytanieSQL zrodlo = WarunekWidoku(widok);
    zrodlo.sql = QStringLiteral("SELECT * FROM OsobyWTerminalu WHERE ") + zrodlo.sql;
    switch (widok.rodzaj) {
    case WidokOsob::Rodzaj::UrzadzeniaOsoby:
        break;  // no order: the table's own
    case WidokOsob::Rodzaj::DoWyslania:
    case WidokOsob::Rodzaj::DostepDoKlucza:
        zrodlo.sql += QStringLiteral(" ORDER BY Nazwisko COLLATE POLSKI");
        break;
    case WidokOsob::Rodzaj::OsobyUrzadzenia:
        switch (widok.porzadek) {
        case WidokOsob::Porzadek::Nazwisko:
            zrodlo.sql += QStringLiteral(" ORDER BY Nazwisko COLLATE POLSKI");
            break;
        case WidokOsob::Porzadek::IdOsoby:
            zrodlo.sql += QStringLiteral(" ORDER BY IdOsoby");
            break;
        case WidokOsob::Porzadek::IdTerm:
            zrodlo.sql += QStringLiteral(" ORDER BY IdTerm");
            break;
        }
        break;
    }
    return zrodlo;
}

// Rows with FL2 = TRUE do not count, so a person who has only such rows in the device is reported
// as absent.
bool CzyOsobaWUrzadzeniu(long idOsoby, const QString& numer)
{
    try {
        return BazaTerminale()
                   .scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdOsoby = ? AND IdTerm = ? "
                                          "AND FL2 = FALSE"),
                           {qlonglong(idOsoby), numer})
                   .toLongLong()
               > 0;
    } catch (const std::exception&) {
        // A failed query answers "present", so a caller that inserts only on false adds no row
        // when the table could not be read.
        return true;
    }
}

// Only fills the structure; nothing reaches the table until WstawNowyWiersz gets it. Fields not
// set here keep the defaults of NowyWierszOsoby.
NowyWierszOsoby NowyWiersz(PochodzenieWiersza skad, const QString& numer, int typ, const QString& nazwaUrzadzenia,
                           long idOsoby, const QString& nazwisko, bool aktywny)
{
    constexpr int DlugoscNazwy = 20;
    const bool zOknaUrzadzen = skad == PochodzenieWiersza::OknoUrzadzen;
    NowyWierszOsoby w;
    w.IdTerm = numer;
    w.Typ = typ;
    w.IdOsoby = idOsoby;
    w.Nazwisko = nazwisko;
    // Exactly 20 characters come out: a name of 5 gets 15 spaces after it, and one of 26 loses its
    // last 6, because the last argument allows cutting.
    w.Nazwa = nazwaUrzadzenia.leftJustified(DlugoscNazwy, u' ', true);
    // Mode 0 (text 1) from the device window, "KARTA" (mode 2, text 3) elsewhere.
    w.IdTrybu = zOknaUrzadzen ? 0 : 2;
    w.TrybDostepu = PodajTekst(w.IdTrybu + 1);
    // From the device window the row starts inactive whatever `aktywny` says; elsewhere the
    // argument decides.
    w.Aktywny = !zOknaUrzadzen && aktywny;
    w.ID = StempelNowegoUrzadzenia();
    return w;
}

// The row goes in with all seven days on and with FL1 = TRUE, FL2 = FALSE and Wyslany = FALSE, so
// it meets both halves of WarunekDoWyslania at once.
bool WstawNowyWiersz(const NowyWierszOsoby& w)
{
    const bool wstawiono = WykonajSQLKonfiguracji(
        QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, Typ, IdOsoby, Nazwisko, Nazwa, IdTrybu, TrybDostepu, "
                       "Aktywny, ID, Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, IdBramki, "
                       "IdBramkiB, FL1, FL2, Wyslany, DataUtworzenia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, TRUE, TRUE, "
                       "TRUE, TRUE, TRUE, TRUE, TRUE, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, TRUE, FALSE, FALSE, ?)"),
        {w.IdTerm, w.Typ, qlonglong(w.IdOsoby), w.Nazwisko, w.Nazwa, w.IdTrybu, w.TrybDostepu, w.Aktywny, w.ID,
         w.ST[0], w.ST[1], w.ST[2], w.ST[3], w.ST[4], w.ST[5], w.ST[6], w.ST[7], w.IdBramki, w.DataUtworzenia});
    // Emitted after a failed insert too, so listeners must reread the table and not take the
    // signal as proof of a new row.
    emit zmianyOsobWTerminalu().zmienione(w.IdTerm);
    return wstawiono;
}

// Works on the caller's connection, lets its exceptions through and emits nothing, so the caller
// handles failure and tells the listeners. Rows with FL2 = TRUE stay.
void UsunOsobyUrzadzenia(platform::db::Connection& baza, const QString& numerUrzadzenia)
{
    baza.execute(QStringLiteral("DELETE FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = FALSE"), {numerUrzadzenia});
}

// Runs the overload above on BazaTerminale, turns an exception into false and announces the device
// in both cases.
bool UsunOsobyUrzadzenia(const QString& numerUrzadzenia)
{
    bool usunieto = false;
    try {
        UsunOsobyUrzadzenia(BazaTerminale(), numerUrzadzenia);
        usunieto = true;
    } catch (const std::exception&) {
        // The rows stay; the grid shows them as they are.
    }
    emit zmianyOsobWTerminalu().zmienione(numerUrzadzenia);
    return usunieto;
}

// The moved rows are marked as changed and not sent, so they wait for sending under the new
// number. The new number comes first in the values because SET precedes WHERE.
bool PrzeniesOsobyNaNowyNumer(const QString& staryNumer, const QString& nowyNumer)
{
    const bool przeniesiono =
        WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET IdTerm = ?, Wyslany = FALSE, FL1 = TRUE, "
                                              "DataUtworzenia = ' ' WHERE IdTerm = ? AND FL2 = FALSE"),
                               {nowyNumer, staryNumer});
    // Both numbers are announced, since one device loses the rows and the other gains them.
    emit zmianyOsobWTerminalu().zmienione(staryNumer);
    emit zmianyOsobWTerminalu().zmienione(nowyNumer);
    return przeniesiono;
}

// FL1 is left alone, so a new device name does not by itself put the rows among those to send.
bool ZmienNazweUrzadzeniaWOsobach(const QString& numerUrzadzenia, const QString& nazwa)
{
    const bool zmieniono = WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE OsobyWTerminalu SET Nazwa = ? WHERE IdTerm = ? AND FL2 = FALSE"), {nazwa, numerUrzadzenia});
    emit zmianyOsobWTerminalu().zmienione(numerUrzadzenia);
    return zmieniono;
}

// A row refers to a time window in two places, IdBramki and IdBramkiB, each with its own copy of
// the text. If both hold window 3, both texts change. FL2 is not checked, and FL1 is not set.
bool ZmienTekstOknaCzasowego(int okno, const QString& tekst)
{
    const bool pierwsze =
        WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET OdDoGodziny = ? WHERE IdBramki = ?"),
                               {tekst, okno});
    // Stored in a variable before the && below, so the second update runs even when the first one
    // failed.
    const bool drugie =
        WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET OdDoGodzinyB = ? WHERE IdBramkiB = ?"),
                               {tekst, okno});
    emit zmianyOsobWTerminalu().zmienione(QString());
    return pierwsze && drugie;
}

// IS NOT FALSE also catches NULL, which `= TRUE` would miss. Afterwards a NULL mark has become
// FALSE, and rows already FALSE are not written.
bool WyczyscZnacznikiFL3()
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobywTerminalu SET FL3 = FALSE WHERE FL3 IS NOT FALSE"));
}

// The comparison is strict: rights that end on `dzis` stay active for that day, and those that
// ended the day before are switched off. A NULL DoKiedy never matches. Since Aktywny must still be
// TRUE, a second run on the same day does not mark the same rows again.
bool WygasUprawnienia(const QDate& dzis)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET Aktywny = FALSE, FL1 = TRUE, "
                                                 "DataUtworzenia = ' ' WHERE FL2 = FALSE AND Aktywny = TRUE "
                                                 "AND DoKiedy < ?"),
                                  {dzis});
}

namespace {

// One statement on a person's rows, announced for every device.
bool ZmienWierszeOsoby(const QString& sql, const QVariantList& wartosci)
{
    // The condition on IdOsoby has to be in `sql` already; nothing is added to the statement here.
    const bool zmieniono = WykonajSQLKonfiguracji(sql, wartosci);
    emit zmianyOsobWTerminalu().zmienione(QString());
    return zmieniono;
}

// Takes eight values, ST1 first. They must stand in the list at the place where this text stands
// in the statement.
const QString UstawienieSlotow =
    QStringLiteral("ST1 = ?, ST2 = ?, ST3 = ?, ST4 = ?, ST5 = ?, ST6 = ?, ST7 = ?, ST8 = ?");

}  // namespace

// Changes the name without setting FL1; OznaczOsobeWUrzadzeniachDoWyslania is the call that marks
// the same rows for sending.
bool ZmienNazwiskoWUrzadzeniach(long idOsoby, const QString& nazwisko)
{
    return ZmienWierszeOsoby(
        QStringLiteral("UPDATE OsobyWTerminalu SET Nazwisko = ? WHERE IdOsoby = ? AND FL2 = FALSE"),
        {nazwisko, qlonglong(idOsoby)});
}

bool OznaczOsobeWUrzadzeniachDoWyslania(long idOsoby)
{
    return ZmienWierszeOsoby(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = TRUE, DataUtworzenia = ' ' "
                                            "WHERE IdOsoby = ? AND FL2 = FALSE"),
                             {qlonglong(idOsoby)});
}

// A row already in the wanted state is skipped whole, its DoKiedy included, and is not marked for
// sending. A NULL Aktywny counts as FALSE: switching on changes such a row, switching off leaves
// it.
bool ZmienAktywnoscWUrzadzeniach(long idOsoby, bool aktywny, const std::optional<QDate>& doKiedy)
{
    // A Null end keeps the stored one.
    const QVariant koniec = doKiedy ? QVariant(*doKiedy) : QVariant();
    return ZmienWierszeOsoby(
        QStringLiteral("UPDATE OsobyWTerminalu SET DoKiedy = coalesce(?, DoKiedy), Aktywny = ?, FL1 = TRUE, "
                       "DataUtworzenia = ' ' WHERE IdOsoby = ? AND FL2 = FALSE AND coalesce(Aktywny, FALSE) <> ?"),
        {koniec, aktywny, qlonglong(idOsoby), aktywny});
}

// The rows are not deleted but set to mode 0, inactive and marked as changed, so they remain among
// the rows to send. The caller supplies the text that goes with mode 0.
bool WycofajOsobeZUrzadzen(long idOsoby, const QString& trybDostepu)
{
    return ZmienWierszeOsoby(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = TRUE, DataUtworzenia = ' ', "
                                            "IdTrybu = 0, TrybDostepu = ?, Aktywny = FALSE "
                                            "WHERE IdOsoby = ? AND FL2 = FALSE"),
                             {trybDostepu, qlonglong(idOsoby)});
}

// Counts the marked rows together with those whose rights have run out but are still active. A row
// that meets both conditions counts once. The second condition does not look at FL2, like
// WygasUprawnieniaWszystkichWierszy. Only a DbError becomes nullopt; other exceptions pass
// through.
std::optional<long> PoliczOsobyDoPrzeslania(const QDate& dzis, QString* blad)
{
    try {
        return long(BazaTerminale()
                        .scalar(QStringLiteral("SELECT COUNT(*) FROM OsobyWTerminalu WHERE (FL2 = FALSE AND "
                                               "FL1 = TRUE) OR (Aktywny = TRUE AND DoKiedy < ?)"),
                                {dzis})
                        .toLongLong());
    } catch (const platform::db::DbError& e) {
        // The caller may pass a null pointer when it does not want the text.
        if (blad)
            *blad = e.description();
        return std::nullopt;
    }
}

// Emits no signal, unlike the marking of a person's rows in all devices.
bool OznaczOsobyUrzadzeniaDoWyslania(const QString& numerUrzadzenia)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = TRUE, DataUtworzenia = ' ' "
                                                 "WHERE IdTerm = ? AND FL2 = FALSE"),
                                  {numerUrzadzenia});
}

// FL2 is not checked, so rows with FL2 = TRUE are marked as well.
bool OznaczOsobeDoWyslania(const QString& numerUrzadzenia, long idOsoby)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = TRUE, DataUtworzenia = ' ' "
                                                 "WHERE IdTerm = ? AND IdOsoby = ?"),
                                  {numerUrzadzenia, qlonglong(idOsoby)});
}

// Stores a row that counts as already sent: FL1 = FALSE and Wyslany = TRUE keep it out of
// WarunekDoWyslania. No signal is emitted, so the caller refreshes after its inserts.
bool WstawOsobeWUrzadzeniu(const OsobaWUrzadzeniu& o)
{
    QVariantList wartosci = {o.ID, o.Nazwa, o.IdTerm, o.Typ, qlonglong(o.IdOsoby), o.Nazwisko, o.DataUtworzenia,
                             o.Aktywny, o.TrybDostepu, o.IdTrybu, o.IdBramki, o.OdDoGodziny, o.IdBramkiB,
                             o.OdDoGodzinyB};
    // The days and then the codes follow the 14 values above, which gives 14 + 7 + 8 = 29 for the
    // 29 placeholders. Dni must run from Pn to Nd to match the columns.
    for (const bool dzien : o.Dni)
        wartosci << dzien;
    for (const QString& kod : o.ST)
        wartosci << kod;
    try {
        BazaTerminale().execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (ID, Nazwa, IdTerm, Typ, IdOsoby, Nazwisko, DataUtworzenia, "
                           "Aktywny, TrybDostepu, IdTrybu, IdBramki, OdDoGodziny, IdBramkiB, OdDoGodzinyB, "
                           "Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, FL1, FL2, Wyslany) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, FALSE, FALSE, TRUE)"),
            wartosci);
        return true;
    } catch (const platform::db::DbError&) {
        return false;
    }
}

// Three answers: rows wait, none wait, or nullopt when the question could not be answered. Callers
// should not treat nullopt as false.
std::optional<bool> SaOsobyDoWyslania()
{
    try {
        platform::db::Recordset rs;
        // The condition needs no parentheses here, as only LIMIT follows it. One row is enough to
        // answer.
        rs.open(BazaTerminale(), QStringLiteral("SELECT IdOsoby FROM OsobyWTerminalu WHERE ") + WarunekDoWyslania +
                                     QStringLiteral(" LIMIT 1"));
        return !rs.eof();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// The rows of the rights copy that `warunek` selects, in the table's order.
std::vector<UprawnienieDoPrzepisania> CzytajUprawnienia(const QString& warunek, const QVariantList& wartosci)
{
    std::vector<UprawnienieDoPrzepisania> wiersze;
    platform::db::Recordset rs;
    // Only the condition text goes into the statement through arg; data belongs in `wartosci`,
    // which is bound. Exceptions are left to the callers, which treat them differently.
    rs.open(BazaTerminale(),
            QStringLiteral("SELECT IdTerm, IdOsoby, Nazwa, Nazwisko, IdTrybu, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8 "
                           "FROM OsobyWTerminalu WHERE %1 ORDER BY rowid")
                .arg(warunek),
            wartosci);
    for (; !rs.eof(); rs.moveNext()) {
        // Nazwa and Nazwisko stay variants, so a NULL in the table is still a NULL for whoever
        // copies the row.
        UprawnienieDoPrzepisania w{rs.value(0).toString(), long(rs.value(1).toLongLong()), rs.value(2), rs.value(3),
                                   rs.value(4).toInt(), {}};
        // The codes begin at column 5, after the five fields above: ST[0] is column 5 and ST[7] is
        // column 12.
        for (int n = 0; n < 8; ++n)
            w.ST[n] = rs.value(5 + n).toString();
        wiersze.push_back(std::move(w));
    }
    return wiersze;
}

}  // namespace

// Covers the changed rows of all devices. An empty list means nothing has changed; nullopt means
// the read failed with a DbError.
std::optional<std::vector<UprawnienieDoPrzepisania>> ZmienioneUprawnienia(QString* blad)
{
    try {
        return CzytajUprawnienia(QStringLiteral("FL1 = TRUE AND FL2 = FALSE"), {});
    } catch (const platform::db::DbError& e) {
        if (blad)
            *blad = e.description();
        return std::nullopt;
    }
}

// Takes the device's rows whether changed or not, and does not catch exceptions, so the caller has
// to.
std::vector<UprawnienieDoPrzepisania> UprawnieniaUrzadzenia(const QString& numer)
{
    return CzytajUprawnienia(QStringLiteral("IdTerm = ? AND FL2 = FALSE"), {numer});
}

// --- A person's devices ---

std::optional<std::vector<UrzadzenieOsoby>> CzytajUrzadzeniaOsoby(long idOsoby, QString* blad)
{
    std::vector<UrzadzenieOsoby> wiersze;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT IdTerm, Nazwa, TrybDostepu, Aktywny, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8 "
                               "FROM OsobyWTerminalu WHERE IdOsoby = ? AND FL2 = FALSE ORDER BY Nazwa COLLATE POLSKI"),
                {qlonglong(idOsoby)});
        for (; !rs.eof(); rs.moveNext()) {
            UrzadzenieOsoby w{rs.value(0), rs.value(1), rs.value(2), rs.value(3).toBool(), {}};
            // The loop runs to the size of ST, which must not exceed the eight ST columns in the
            // SELECT.
            for (int i = 0; i < int(w.ST.size()); ++i)
                w.ST[std::size_t(i)] = rs.value(4 + i);
            wiersze.push_back(std::move(w));
        }
    } catch (const platform::db::DbError& e) {
        if (blad)
            *blad = e.description();
        // Rows read before the failure are dropped, so a caller never gets a partial list.
        return std::nullopt;
    }
    return wiersze;
}

// --- Adding persons in the device window, a mode for all shown rows, the
// expiry of every row ---

std::optional<long> PoliczOsobyUrzadzenia(const QString& numerUrzadzenia)
{
    try {
        return long(BazaTerminale()
                        .scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = FALSE"),
                                {numerUrzadzenia})
                        .toLongLong());
    } catch (const std::exception&) {
        // Kept apart from 0, which means that the device really has no such rows.
        return std::nullopt;
    }
}

// Applies to exactly the rows that the view shows, less those with FL2 = TRUE, which the view of
// rows to send can contain. Rows already in the mode are skipped and so are not marked for sending
// again.
bool UstawTrybWierszyWidoku(const WidokOsob& widok, int idTrybu, const QString& trybDostepu)
{
    const ZapytanieSQL warunek = WarunekWidoku(widok);
    // The values follow the statement: SET, then the view, then the comparison. For device "7" and
    // mode 2 the list is the text, 2, "7", 2.
    QVariantList wartosci{trybDostepu, idTrybu};
    wartosci += warunek.wartosci;
    wartosci << idTrybu;
    const bool zmieniono = WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE OsobyWTerminalu SET TrybDostepu = ?, FL1 = TRUE, DataUtworzenia = ' ', IdTrybu = ? "
                       "WHERE (%1) AND FL2 = FALSE AND coalesce(IdTrybu, -1) <> ?")
            .arg(warunek.sql),
        wartosci);
    emit zmianyOsobWTerminalu().zmienione(QString());
    return zmieniono;
}

// Differs from WygasUprawnienia in leaving out the check of FL2, so rows with FL2 = TRUE expire
// too.
bool WygasUprawnieniaWszystkichWierszy(const QDate& dzis)
{
    return WykonajSQLKonfiguracji(QStringLiteral("UPDATE OsobyWTerminalu SET Aktywny = FALSE, FL1 = TRUE, "
                                                 "DataUtworzenia = ' ' WHERE Aktywny = TRUE AND DoKiedy < ?"),
                                  {dzis});
}


// --- The schedule editor's starting values ---

std::optional<UprawnieniaWUrzadzeniu> CzytajUprawnieniaWUrzadzeniu(long idOsoby, const QString& numer)
{
    // With several rows for the same person and device the lowest rowid wins, and FL2 is not
    // checked. A missing row and a failed read both give nullopt.
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT TrybDostepu, IdTrybu, Aktywny, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8 "
                               "FROM OsobyWTerminalu WHERE IdOsoby = ? AND IdTerm = ? ORDER BY rowid LIMIT 1"),
                {qlonglong(idOsoby), numer});
        if (rs.eof())
            return std::nullopt;
        UprawnieniaWUrzadzeniu u;
        u.TrybDostepu = rs.value(0).toString();
        u.IdTrybu = rs.value(1).toInt();
        u.Aktywny = rs.value(2).toBool();
        for (int i = 0; i < 8; ++i)
            u.ST[size_t(i)] = rs.value(3 + i).toString();
        return u;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// --- The persons window's edits of a person's row in one device ---

namespace {

// `ustawienia` is placed after "FL1 = TRUE, ", so it must hold at least one assignment and no
// comma at either end. Its values come first in `wartosci`. The list is taken by value, so adding
// the two keys leaves the caller's list as it was.
bool ZmienWierszUrzadzeniaOsoby(const QString& ustawienia, QVariantList wartosci, const QString& idTerm,
                                long idOsoby)
{
    wartosci << idTerm << qlonglong(idOsoby);
    const bool zmieniono = WykonajSQLKonfiguracji(
        QStringLiteral("UPDATE OsobyWTerminalu SET FL1 = TRUE, %1 WHERE IdTerm = ? AND IdOsoby = ? AND FL2 = FALSE")
            .arg(ustawienia),
        wartosci);
    emit zmianyOsobWTerminalu().zmienione(idTerm);
    return zmieniono;
}

}  // namespace

bool ZmienTrybUrzadzeniaOsoby(const QString& idTerm, long idOsoby, int idTrybu, const QString& trybDostepu)
{
    return ZmienWierszUrzadzeniaOsoby(QStringLiteral("DataUtworzenia = ' ', TrybDostepu = ?, IdTrybu = ?"),
                                      {trybDostepu, idTrybu}, idTerm, idOsoby);
}

bool ZmienAktywnyUrzadzeniaOsoby(const QString& idTerm, long idOsoby, bool aktywny)
{
    return ZmienWierszUrzadzeniaOsoby(QStringLiteral("DataUtworzenia = ' ', Aktywny = ?"), {aktywny}, idTerm,
                                      idOsoby);
}

// Writes the creation date given by the caller, where the mode and activity edits above blank it.
bool ZapiszSlotyUrzadzeniaOsoby(const QString& idTerm, long idOsoby, const std::array<QString, 8>& sloty,
                                const QString& dataUtworzenia)
{
    QVariantList wartosci(sloty.begin(), sloty.end());
    wartosci << dataUtworzenia;
    return ZmienWierszUrzadzeniaOsoby(UstawienieSlotow + QStringLiteral(", DataUtworzenia = ?"), wartosci, idTerm,
                                      idOsoby);
}

// --- Who may take a key ---

namespace {

// CzytajSlotyWiersza reads by position, so changing this order means changing the offsets there.
const QString KolumnySlotow = QStringLiteral("IdOsoby, Nazwisko, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8");

// `pierwsza` is the column of IdOsoby. It is 0 when the SELECT begins with KolumnySlotow and 1
// when rowid stands before it; the first code is then in column 2 or 3.
SlotyOsobyWUrzadzeniu CzytajSlotyWiersza(const platform::db::Recordset& rs, int pierwsza)
{
    SlotyOsobyWUrzadzeniu w;
    w.IdOsoby = long(rs.value(pierwsza).toLongLong());
    w.Nazwisko = rs.value(pierwsza + 1).toString();
    for (int i = 0; i < LiczbaSlotow; ++i)
        w.ST[std::size_t(i)] = rs.value(pierwsza + 2 + i).toString();
    return w;
}

// An empty or short list can also mean a failed read; callers get no sign of it.
std::vector<SlotyOsobyWUrzadzeniu> CzytajSloty(const QString& warunek, const QVariantList& wartosci)
{
    std::vector<SlotyOsobyWUrzadzeniu> wiersze;
    try {
        platform::db::Recordset rs;
        rs.open(BazaTerminale(),
                QStringLiteral("SELECT ") + KolumnySlotow + QStringLiteral(" FROM OsobyWTerminalu WHERE ") + warunek,
                wartosci);
        for (; !rs.eof(); rs.moveNext())
            wiersze.push_back(CzytajSlotyWiersza(rs, 0));
    } catch (const std::exception&) {
        // What was read before the failure stays.
    }
    return wiersze;
}

}  // namespace

std::vector<SlotyOsobyWUrzadzeniu> CzytajSlotyOsobUrzadzenia(const QString& numer)
{
    return CzytajSloty(QStringLiteral("IdTerm = ? AND FL2 = FALSE"), {numer});
}

// The bound code is compared with all eight columns at once, so a match in any one slot selects
// the row. The row comes once even if several slots hold the code.
std::vector<SlotyOsobyWUrzadzeniu> CzytajOsobyZKodemStrefy(const QString& numer, const QString& kod)
{
    return CzytajSloty(QStringLiteral("IdTerm = ? AND FL2 = FALSE AND ? IN (ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8)"),
                       {numer, kod});
}

// Works in two passes: `moze` judges every row while the table is read, and FL3 is written
// afterwards, with the recordset already closed. Both TRUE and FALSE are written, so old marks on
// these rows need no clearing first. If reading or `moze` throws, nothing is written and the
// result is false.
bool OznaczOsobyZDostepemDoKlucza(platform::db::Connection& baza, const QString& numer,
                                  const std::function<bool(const SlotyStanowisk&)>& moze)
{
    std::vector<std::pair<qlonglong, bool>> znaczniki;
    try {
        platform::db::Recordset rs;
        rs.open(baza,
                QStringLiteral("SELECT rowid, ") + KolumnySlotow +
                    QStringLiteral(" FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = FALSE"),
                {numer});
        for (; !rs.eof(); rs.moveNext())
            znaczniki.emplace_back(rs.value(0).toLongLong(), moze(CzytajSlotyWiersza(rs, 1).ST));
    } catch (const std::exception&) {
        return false;
    }
    // Each row is addressed by rowid, so two rows of the same person can get different marks.
    for (const auto& [wiersz, znacznik] : znaczniki) {
        try {
            baza.execute(QStringLiteral("UPDATE OsobyWTerminalu SET FL3 = ? WHERE rowid = ?"), {znacznik, wiersz});
        } catch (const std::exception&) {
            // The row keeps its old mark.
        }
    }
    // True says that all rows were read and judged, not that each mark was stored.
    return true;
}

// Leaves DataUtworzenia as it is, unlike ZapiszSlotyUrzadzeniaOsoby; FL1 is still set and the
// device announced by the helper.
bool ZapiszSlotyOsoby(const QString& numer, long idOsoby, const SlotyStanowisk& sloty)
{
    return ZmienWierszUrzadzeniaOsoby(UstawienieSlotow, QVariantList(sloty.begin(), sloty.end()), numer, idOsoby);
}
