/*
 * Gives the import's tests something to import and a way to run the import window as a user would.
 * SetUp prepares the database, the scale and the clock; a test then makes a source file, opens it
 * through the window with its dialog answers queued beforehand, and runs further commands on
 * okno(). Results are read back from the window's list and straight from the database. The window,
 * the dialogs and the installation are shared by these steps, so the order of calls within a test
 * matters.
 */
#pragma once

// The import on a test installation: the scripted dialogs, a fixed scale,
// an empty table of persons (the first operator taken out), devices 0012 and
// 0400 in Terminale, and source databases of both layouts made in a folder
// of the test's own.

#include "db/Connection.h"
#include "db/Recordset.h"
#include "import/FormImport.h"
#include "state/Opcje.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QVariant>

#include <array>
#include <vector>

namespace kavtest {

// A row of a 3.8x source.
struct Wiersz38x {
    long idosoby = 0;
    // The columns are QVariant so that a test can leave a value out with QVariant() as well as
    // give a text.
    QVariant nazwisko;
    QVariant karta;
    QVariant pin;
};

// A row of a 2004 source (one person on one device).
struct Wiersz2004 {
    QVariant id;
    QVariant nrkav;
    QVariant nazwisko;
    QVariant dostep;
    QVariant stanowiska;
    QVariant karta;
    QVariant pin;
    QVariant nrBramki;
};

// A right as OsobyWTerminalu holds it.
struct Prawo {
    QString IdTerm;
    long IdOsoby = 0;
    int IdTrybu = 0;
    QString TrybDostepu;
    int IdBramki = 0;
    QString DataUtworzenia;
    QString Nazwa;
    QString Nazwisko;
    int Typ = 0;
    bool FL1 = false;
    // FL1 and Wyslany start as the opposite of what the tests expect of a newly added right, so a
    // Prawo that was never filled from the table can't pass for one.
    bool Wyslany = true;
    bool Aktywny = false;
    std::array<QString, 8> ST;
};

class ImportFixture : public NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::ui::setTwipsPerPixelOverride(15);
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
        auto db = installation->terminale();
        // With the table empty, liczbaOsob() counts just the persons a test puts in and those the
        // import adds, and low IDs such as 1 are free to use.
        db->execute(QStringLiteral("DELETE FROM Osoby"));
        // Device numbers are text of four digits: a source row that says 12 must end up under
        // '0012'. The two devices lie on either side of the limit of 400 that one of the txt tests
        // needs.
        db->execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Typ, Idtypu) VALUES ('0012', 'Portiernia', "
                                   "'KAV', 1), ('0400', 'Magazyn', 'KAV', 1)"));
    }

    void TearDown() override
    {
        NaInstalacji::TearDown();
        // The scale is set through a free function and outlives the fixture, so it is put back for
        // tests that run later in the same process.
        platform::ui::setTwipsPerPixelOverride(0);
    }

    FormImport& okno() { return platform::ui::form<FormImport>(); }

    QString sciezkaZrodla(const QString& nazwa) const { return zrodla.filePath(nazwa); }

    QString zrodlo38x(const std::vector<Wiersz38x>& wiersze, const QString& nazwa = QStringLiteral("stara.mdb"))
    {
        const QString sciezka = sciezkaZrodla(nazwa);
        // The file has to exist before the connection below can open it. That connection is a
        // local and is gone by the time the path is returned to the test.
        platform::db::Connection::createDatabase(sciezka);
        platform::db::Connection db(polaczenie(sciezka));
        db.execute(QStringLiteral("CREATE TABLE Osoby (idosoby LONG, Nazwiskoimie CHAR(40), Karta CHAR(14), "
                                  "pin CHAR(9), Nowy LOGICAL)"));
        for (const Wiersz38x& w : wiersze) {
            db.execute(QStringLiteral("INSERT INTO Osoby VALUES (?, ?, ?, ?, TRUE)"),
                       {qlonglong(w.idosoby), w.nazwisko, w.karta, w.pin});
        }
        return sciezka;
    }

    QString zrodlo2004(const std::vector<Wiersz2004>& wiersze, const QString& nazwa = QStringLiteral("baza2004.mdb"))
    {
        const QString sciezka = sciezkaZrodla(nazwa);
        platform::db::Connection::createDatabase(sciezka);
        platform::db::Connection db(polaczenie(sciezka));
        db.execute(QStringLiteral("CREATE TABLE Osoby (ID LONG, Nrkav CHAR(4), Nazwisko CHAR(40), Dostep BYTE, "
                                  "stanowiska CHAR(32), Karta CHAR(14), pin CHAR(9), NrBramki BYTE, Nowy LOGICAL)"));
        for (const Wiersz2004& w : wiersze) {
            db.execute(QStringLiteral("INSERT INTO Osoby VALUES (?, ?, ?, ?, ?, ?, ?, ?, TRUE)"),
                       {w.id, w.nrkav, w.nazwisko, w.dostep, w.stanowiska, w.karta, w.pin, w.nrBramki});
        }
        return sciezka;
    }

    // Opens `sciezka` through the window's open command with `haslo`; a
    // source that doesn't open shows "Niewłaściwy format danych".
    void otworz(const QString& sciezka, const QString& haslo = {}, bool blad = false)
    {
        // The answers are queued before Komenda_Click because the dialogs come up while the
        // command is running.
        dialogs->expectPassword(haslo, QStringLiteral("Wpisz hasło do bazy"));
        dialogs->expectOpenFile(sciezka, QStringLiteral("Bazy *.mdb"));
        if (blad)
            dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("Niewłaściwy format danych"));
        okno().Komenda_Click(0);
    }

    QStringList linie()
    {
        QStringList wynik;
        for (int i = 0; i < okno().ListBazy->count(); ++i)
            wynik << okno().ListBazy->item(i)->text();
        return wynik;
    }

    void dodajOsobe(long id, const QString& nazwisko, const QString& karta, bool nowy = true,
                    const QString& funkcja = {})
    {
        // Aktywny follows `nowy`. The PIN is the ID in five digits and then 1111, so person 3 gets
        // 000031111.
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Karta, Nowy, Aktywny, Funkcja, Pin) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {qlonglong(id), nazwisko, karta, nowy, nowy, funkcja, QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) + QStringLiteral("1111")});
    }

    QVariant kolumna(long id, const QString& pole) const
    {
        // A column name can't be bound as a parameter, so `pole` goes into the statement's text;
        // the ID is bound.
        return installation->terminale()->scalar(QStringLiteral("SELECT %1 FROM Osoby WHERE IdOsoby = ?").arg(pole),
                                                 {qlonglong(id)});
    }

    long liczbaOsob() const
    {
        return long(installation->terminale()->scalar(QStringLiteral("SELECT count(*) FROM Osoby")).toLongLong());
    }

    std::vector<Prawo> prawa() const
    {
        std::vector<Prawo> wynik;
        auto db = installation->terminale();
        platform::db::Recordset rs;
        // The order by rowid lets tests compare the rights by index, in the order the import added
        // them.
        rs.open(*db, QStringLiteral("SELECT * FROM OsobyWTerminalu ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            Prawo p;
            p.IdTerm = rs.value(QStringLiteral("IdTerm")).toString();
            p.IdOsoby = long(rs.value(QStringLiteral("IdOsoby")).toLongLong());
            p.IdTrybu = int(rs.value(QStringLiteral("IdTrybu")).toLongLong());
            p.TrybDostepu = rs.value(QStringLiteral("TrybDostepu")).toString();
            p.IdBramki = int(rs.value(QStringLiteral("IdBramki")).toLongLong());
            p.DataUtworzenia = rs.value(QStringLiteral("DataUtworzenia")).toString();
            p.Nazwa = rs.value(QStringLiteral("Nazwa")).toString();
            p.Nazwisko = rs.value(QStringLiteral("Nazwisko")).toString();
            p.Typ = int(rs.value(QStringLiteral("Typ")).toLongLong());
            p.FL1 = rs.value(QStringLiteral("FL1")).toBool();
            p.Wyslany = rs.value(QStringLiteral("Wyslany")).toBool();
            p.Aktywny = rs.value(QStringLiteral("Aktywny")).toBool();
            for (int i = 0; i < 8; ++i)
                p.ST[i] = rs.value(QStringLiteral("ST%1").arg(i + 1)).toString();
            wynik.push_back(p);
        }
        return wynik;
    }

    static QString polaczenie(const QString& sciezka) { return QStringLiteral("Data Source=") + sciezka; }

    QTemporaryDir katalog;
    // Members are initialised in the order they are declared, so katalog must stay above zrodla,
    // whose initialiser asks it for its path.
    QDir zrodla{katalog.path()};
    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
