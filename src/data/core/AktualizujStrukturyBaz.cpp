#include "core/AktualizujStrukturyBaz.h"

#include "core/BlokadaInstalacji.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "db/AlterColumn.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/LockFile.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "state/StanInstalacji.h"
#include "ui/DialogService.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <optional>

using platform::db::Connection;
using platform::db::DbError;
using platform::db::DbErrorKind;
using platform::db::sqltext::quoteName;
namespace ui = platform::ui;

namespace {

const QString kNowyWiersz = QStringLiteral("\r\n");

// One statement of the upgrade. A gate ends the program when it fails as a
// command error. A step of the upgrade's own (`krok`) runs in its place.
struct Polecenie {
    QString sql;
    bool brama = false;
    std::function<void(Connection&)> krok = {};
};

// One row per person ID: a unique index where the table allows it, taking
// the plain index's place; a table that already holds an ID twice keeps the
// plain one and is left as it is (the start-up names those IDs).
void JedenWierszNaIdOsoby(Connection& baza)
{
    try {
        baza.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS kav_osoby_id ON Osoby (IdOsoby)"));
        baza.execute(QStringLiteral("DROP INDEX IF EXISTS kav_osoby_idosoby"));
    } catch (const DbError&) {
        baza.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS kav_osoby_idosoby ON Osoby (IdOsoby)"));
    }
}

// The statements of the configuration database, in the order they run.
QList<Polecenie> poleceniaKonfiguracji()
{
    QList<Polecenie> lista = {
        {QStringLiteral("ALTER TABLE osobywterminalu ADD COLUMN DoKiedy DATE;"), true},
        {QStringLiteral("ALTER TABLE osobywterminalu ADD COLUMN Nazwa CHAR(20)")},
        {QStringLiteral("ALTER TABLE osobywterminalu ADD COLUMN DataUtworzenia CHAR(20)")},
        {QStringLiteral("ALTER TABLE osobywterminalu ALTER COLUMN IDosoby Long")},
        {QStringLiteral("ALTER TABLE Terminale ALTER COLUMN PortCom CHAR(3)"), true},
    };
    for (int n = 1; n <= 16; ++n) {
        lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN Strefa%1 CHAR(48)").arg(n)});
        lista.append({QStringLiteral("ALTER TABLE Terminale ALTER COLUMN Strefa%1 CHAR(48)").arg(n)});
    }
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN DoAktualizacji CHAR(1)")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN IP CHAR(15)")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN WersjaDEP CHAR(2)")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN RemotePort CHAR(4)")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ALTER COLUMN Nazwa CHAR(20)")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN CzasAZAS Byte")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN AktywacjaKart Logical;")});
    lista.append({QStringLiteral("ALTER TABLE Terminale ADD COLUMN PominKAV Logical;")});
    for (int n = 1; n <= 8; ++n) {
        for (const char* rodzina : {"Tel", "TypPow", "Jezyk", "ALM", "UstTel"})
            lista.append({QStringLiteral("ALTER TABLE Terminale DROP COLUMN %1%2").arg(QLatin1String(rodzina)).arg(n)});
    }
    lista.append({QStringLiteral("ALTER TABLE Osoby ALTER COLUMN Pin CHAR(9)")});
    lista.append({QStringLiteral("ALTER TABLE Osoby ALTER COLUMN Karta CHAR(14)")});
    lista.append({QStringLiteral("ALTER TABLE Osoby ALTER COLUMN dzialanie CHAR(50)")});
    lista.append({QStringLiteral("ALTER TABLE Osoby ALTER COLUMN funkcja CHAR(30)")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN OdKiedy DATE;")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN DoKiedy DATE;")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN Obecnosc Logical;")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN DataPrzyjscia DATE;")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN KodJezyka Integer;")});
    lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN Jezyk CHAR(15)")});
    lista.append({QStringLiteral("ALTER TABLE osoby ALTER COLUMN IDosoby Long")});
    for (int n = 3; n <= 7; ++n)
        lista.append({QStringLiteral("ALTER TABLE osoby ADD COLUMN Opis%1 CHAR(30)").arg(n)});
    lista.append({QStringLiteral("CREATE TABLE Harmonogram (DataWykonania DATE,NrKAV CHAR(4),NazwaKAV CHAR(20),"
                                 "IDosoby Long,Nazwisko CHAR(40),TrybLogowania CHAR(15),Aktywny Logical)")});
    for (int n = 1; n <= 8; ++n)
        lista.append({QStringLiteral("ALTER TABLE Harmonogram ADD COLUMN ST%1 CHAR(3)").arg(n)});
    lista.append({QStringLiteral("ALTER TABLE Harmonogram ADD COLUMN IDtrybu byte")});
    lista.append({QStringLiteral("ALTER TABLE Harmonogram ADD COLUMN Wykonano Logical")});
    lista.append({QStringLiteral("ALTER TABLE Harmonogram ADD COLUMN IdRekordu IDENTITY (1,1)")});
    // The installation's settings, shared by every computer, one row each.
    lista.append({QStringLiteral("CREATE TABLE Ustawienia (Nazwa CHAR(40),Wartosc CHAR(255))")});
    lista.append({QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS kav_ustawienia_nazwa ON Ustawienia (Nazwa)")});
    // The columns every lookup of a person and of a device's persons uses.
    lista.append({QString(), false, JedenWierszNaIdOsoby});
    // The login looks its code up among the persons' Pins.
    lista.append({QStringLiteral("CREATE INDEX IF NOT EXISTS kav_osoby_pin ON Osoby (Pin)")});
    lista.append({QStringLiteral("CREATE INDEX IF NOT EXISTS kav_osobywterminalu_idterm ON OsobyWTerminalu (IdTerm, IdOsoby)")});
    lista.append({QStringLiteral("CREATE INDEX IF NOT EXISTS kav_osobywterminalu_idosoby ON OsobyWTerminalu (IdOsoby)")});
    // The few rows that hold a temporary mark, which every start clears:
    // found without going over the others.
    lista.append({QStringLiteral("CREATE INDEX IF NOT EXISTS kav_osobywterminalu_fl3 ON OsobyWTerminalu (FL3) "
                                 "WHERE FL3 IS NOT FALSE")});
    return lista;
}

// The statements of the mailbox database.
QList<Polecenie> poleceniaSkrzynki()
{
    return {
        {QStringLiteral("CREATE TABLE Klucze (TXT CHAR(60),CZAS CHAR(5),TypZD byte,Nazwa CHAR(20))")},
        {QStringLiteral("ALTER TABLE Klucze ADD COLUMN NumerUrzadzenia CHAR(4)")},
        {QStringLiteral("ALTER TABLE Klucze ADD COLUMN NrKLucza CHAR(7)")},
        {QStringLiteral("ALTER TABLE Klucze ADD COLUMN NRST CHAR(3)")},
        // The template tables that the copy of konfig.mdb brings along.
        {QStringLiteral("DROP TABLE Dnitygodnia,Osoby,OsobyWTerminalu,Terminale,BramkiCzasowe")},
        {QStringLiteral("ALTER TABLE Klucze ALTER COLUMN Nazwa CHAR(20)")},
        // Every row access looks a row up by device and row number. Not
        // unique: the reader program writes this table too.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS kav_klucze_wiersz ON klucze (NumerUrzadzenia, NRST)")},
    };
}

// The statements of the event database.
QList<Polecenie> poleceniaZdarzen()
{
    return {
        {QStringLiteral("ALTER TABLE Dane ALTER Opis CHAR(100)")},
        {QStringLiteral("ALTER TABLE Dane ADD COLUMN Uwaga Logical;")},
        {QStringLiteral("ALTER TABLE Dane ADD COLUMN IndexUwagi Integer;")},
        {QStringLiteral("ALTER TABLE Dane ALTER COLUMN IDosoby Long")},
        {QStringLiteral("ALTER TABLE Dane ADD COLUMN Firma CHAR(20)")},
        // The event review selects and orders by date.
        {QStringLiteral("CREATE INDEX IF NOT EXISTS kav_dane_data ON Dane (Data)")},
    };
}

// The original engine failed a gate with its "errors in command" code when
// the statement could not be carried out on that database at all: a statement
// it did not understand, or a table or column that is not there. Here those
// are the syntax errors and the missing tables and columns. A change that
// exists already, a lock held by another program or any other failure is not
// such an error and is ignored like every other failure of the upgrade.
bool bladPolecenia(const DbError& blad)
{
    return blad.kind() == DbErrorKind::Syntax || blad.kind() == DbErrorKind::NotFound;
}

struct Kolumna {
    QString nazwa;
    QString typ;
    bool wymagana = false;
    QString domyslna;  // SQL text of the default, empty when none
};

// The stored name of a table (any letter case); empty when there is none.
QString nazwaTabeli(Connection& baza, const QString& tabela)
{
    const QVariant nazwa = baza.scalar(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), {tabela});
    return nazwa.isNull() ? QString() : nazwa.toString();
}

QList<Kolumna> kolumnyTabeli(Connection& baza, const QString& tabela)
{
    QList<Kolumna> kolumny;
    platform::db::Statement opis(
        baza.handle(),
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid"));
    opis.bind({tabela});
    while (opis.step()) {
        kolumny.append({opis.column(0).toString(), opis.column(1).toString(), opis.column(2).toInt() != 0,
                        opis.column(3).toString()});
    }
    return kolumny;
}

std::optional<Kolumna> kolumna(Connection& baza, const QString& tabela, const QString& nazwa)
{
    for (const Kolumna& k : kolumnyTabeli(baza, tabela)) {
        if (k.nazwa.compare(nazwa, Qt::CaseInsensitive) == 0)
            return k;
    }
    return std::nullopt;
}

// Declared types compared as the engine reads them: letter case and blanks
// don't count ("Long" is "LONG", "CHAR (3)" is "CHAR(3)").
QString postacTypu(QString typ)
{
    typ.remove(QRegularExpression(QStringLiteral("\\s")));
    return typ.toUpper();
}

// ALTER COLUMN: the layer changes the declared type in place. A column that
// has the type already is left alone, so a database at the current layout is
// not written at all.
void zmienTypKolumny(Connection& baza, const QString& polecenie,
                     const platform::db::altercolumn::Request& zmiana)
{
    const QString tabela = nazwaTabeli(baza, zmiana.table);
    if (!tabela.isEmpty()) {
        const std::optional<Kolumna> obecna = kolumna(baza, tabela, zmiana.column);
        if (obecna && postacTypu(obecna->typ) == postacTypu(zmiana.type))
            return;
    }
    baza.execute(polecenie);  // also reports the missing table or column
}

struct DodanieLicznika {
    QString tabela;
    QString kolumna;
};

std::optional<DodanieLicznika> dodanieLicznika(const QString& polecenie)
{
    static const QRegularExpression wzor(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?:COLUMN\\s+)?(\\w+)\\s+"
                       "(?:IDENTITY|COUNTER|AUTOINCREMENT)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wzor.match(polecenie);
    if (!m.hasMatch())
        return std::nullopt;
    return DodanieLicznika{m.captured(1), m.captured(2)};
}

QString definicjaKolumny(const Kolumna& k)
{
    QString definicja = quoteName(k.nazwa);
    if (!k.typ.isEmpty())
        definicja += u' ' + k.typ;
    if (k.wymagana)
        definicja += QStringLiteral(" NOT NULL");
    if (!k.domyslna.isEmpty())
        definicja += QStringLiteral(" DEFAULT ") + k.domyslna;
    return definicja;
}

// This engine can't add an autoincrement column to a table: the table is
// built anew with the counter as its last column, the rows copied over in
// their order (they are numbered 1, 2, ... as the original engine numbers
// them), and the new table takes the old one's name.
void dodajLicznik(Connection& baza, const DodanieLicznika& dodanie)
{
    const QString tabela = nazwaTabeli(baza, dodanie.tabela);
    if (tabela.isEmpty())
        throw DbError(DbErrorKind::NotFound, QStringLiteral("no such table: %1").arg(dodanie.tabela));
    if (kolumna(baza, tabela, dodanie.kolumna))
        throw DbError(DbErrorKind::AlreadyExists, QStringLiteral("duplicate column name: %1").arg(dodanie.kolumna));

    const QList<Kolumna> kolumny = kolumnyTabeli(baza, tabela);
    QStringList definicje;
    QStringList nazwy;
    for (const Kolumna& k : kolumny) {
        definicje.append(definicjaKolumny(k));
        nazwy.append(quoteName(k.nazwa));
    }
    definicje.append(quoteName(dodanie.kolumna) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"));
    const QString nowa = QStringLiteral("kav_nowa_") + tabela;

    baza.beginTrans();
    try {
        baza.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(nowa), definicje.join(u',')));
        baza.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                         .arg(quoteName(nowa), nazwy.join(u','), quoteName(tabela)));
        baza.execute(QStringLiteral("DROP TABLE %1").arg(quoteName(tabela)));
        baza.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(nowa), quoteName(tabela)));
        baza.commitTrans();
    } catch (...) {
        baza.rollbackTrans();
        throw;
    }
}

// "DROP TABLE a,b,c": this engine drops one table per statement.
QStringList usuwaneTabele(const QString& polecenie)
{
    static const QRegularExpression wzor(QStringLiteral("^\\s*DROP\\s+TABLE\\s+([^;]+?)\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = wzor.match(polecenie);
    if (!m.hasMatch())
        return {};
    QStringList tabele = m.captured(1).split(u',');
    for (QString& tabela : tabele)
        tabela = tabela.trimmed();
    return tabele;
}

void usunTabele(Connection& baza, const QStringList& tabele)
{
    std::optional<DbError> pierwszyBlad;
    for (const QString& tabela : tabele) {
        try {
            baza.execute(QStringLiteral("DROP TABLE ") + tabela);
        } catch (const DbError& blad) {
            if (!pierwszyBlad)
                pierwszyBlad = blad;
        }
    }
    if (pierwszyBlad)
        throw *pierwszyBlad;
}

// Commits what the statements did, with the column rules renewed once; a
// failure rolls the whole database back to where it was.
void zakonczTransakcje(Connection& baza, platform::db::SchemaBatch& partia)
{
    try {
        partia.finish();
        baza.commitTrans();
    } catch (const DbError&) {
        if (baza.inTransaction())
            baza.rollbackTrans();
    }
}

// Ends the program after a failed gate: the description, then text 394.
[[noreturn]] void zakonczPoBramie(Connection& baza, const DbError& blad)
{
    ui::dialogs().messageBox(blad.description() + kNowyWiersz + PodajTekst(394));
    baza.close();
    zakonczProces();
}

// Runs one statement in a savepoint of its own: a failed one undoes only
// itself. Returns its failure.
std::optional<DbError> wykonajPolecenie(Connection& baza, const Polecenie& polecenie)
{
    baza.beginTrans();
    try {
        if (polecenie.krok)
            polecenie.krok(baza);
        else
            WykonajZmianeSchematu(baza, polecenie.sql);
        baza.commitTrans();
        return std::nullopt;
    } catch (const DbError& blad) {
        baza.rollbackTrans();
        return blad;
    }
}

// Runs a database's statements one after the other in one transaction that
// holds the write lock from its start (so nobody writes in between and the
// file is synced once), the column rules renewed once at its end. A failure
// is ignored unless the statement is a gate and the failure a command error;
// what ran before a failed gate is kept. When the lock can't be had in the
// busy time-out, nothing of this database is changed: the next start upgrades
// it (a busy database is never taken for an upgraded one).
void wykonajPolecenia(Connection& baza, const QList<Polecenie>& polecenia)
{
    platform::db::SchemaBatch partia = baza.beginSchemaBatch();
    try {
        baza.beginTrans(Connection::TransactionMode::Immediate);
    } catch (const DbError&) {
        return;
    }
    for (const Polecenie& polecenie : polecenia) {
        const std::optional<DbError> blad = wykonajPolecenie(baza, polecenie);
        if (blad && polecenie.brama && bladPolecenia(*blad)) {
            zakonczTransakcje(baza, partia);
            zakonczPoBramie(baza, *blad);
        }
    }
    zakonczTransakcje(baza, partia);
}

// The mailbox and event databases: when one can't be opened its statements
// would all fail, and are ignored. One that holds no table at all (an empty
// file) is left as it is, never filled: the start-up names it.
void aktualizujOpcjonalnie(const QString& polaczenie, const QList<Polecenie>& polecenia)
{
    Connection baza;
    try {
        baza.open(polaczenie);
        if (baza.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).toInt() == 0)
            return;
    } catch (const DbError&) {
        return;
    }
    wykonajPolecenia(baza, polecenia);
}

}  // namespace

void WykonajZmianeSchematu(Connection& baza, const QString& polecenie)
{
    if (const auto zmiana = platform::db::altercolumn::parse(polecenie)) {
        zmienTypKolumny(baza, polecenie, *zmiana);
        return;
    }
    if (const auto dodanie = dodanieLicznika(polecenie)) {
        dodajLicznik(baza, *dodanie);
        return;
    }
    if (const QStringList tabele = usuwaneTabele(polecenie); tabele.size() > 1) {
        usunTabele(baza, tabele);
        return;
    }
    baza.execute(polecenie);
}

void AktualizujStrukturyBaz()
{
    // Two copies of the program never upgrade the same installation at once.
    const BlokadaInstalacji blokada;
    AktualizujStrukturyBaz(stanInstalacji().PolaczenieTerminale, stanInstalacji().PolaczenieKlucze, stanInstalacji().PolaczenieZdarzenia);
}

void AktualizujStrukturyBaz(const QString& polaczenieTerminale, const QString& polaczenieKlucze,
                            const QString& polaczenieZdarzenia)
{
    {
        Connection konfiguracja;
        try {
            konfiguracja.open(polaczenieTerminale);
        } catch (const DbError&) {
            ui::dialogs().messageBox(PodajTekst(262) + kNowyWiersz + PodajTekst(263), ui::MsgButtons::OK,
                                     ui::MsgIcon::Critical);
            zakonczProces();
        }
        wykonajPolecenia(konfiguracja, poleceniaKonfiguracji());
    }
    aktualizujOpcjonalnie(polaczenieKlucze, poleceniaSkrzynki());
    aktualizujOpcjonalnie(polaczenieZdarzenia, poleceniaZdarzen());
}

void AktualizujStruktureZdarzen(const QString& polaczenieZdarzenia)
{
    aktualizujOpcjonalnie(polaczenieZdarzenia, poleceniaZdarzen());
}

bool BazyDoAktualizacji()
{
    // A lock file left by a program that was killed holds no lock: it is
    // removed, and the upgrade runs.
    return !platform::db::LockFile::inUse(SciezkaWBazie(QStringLiteral("\\bazy\\zdarzenia.mdb")));
}
