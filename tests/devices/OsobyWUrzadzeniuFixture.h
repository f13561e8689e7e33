#pragma once

// The device window with persons in its devices, for the tests of adding
// persons, the chooser, the choice list, the column actions, the action
// menu and the calendar: a depository 0012 (version "58"), a panel 0020, an
// external-key depository 0030, an old depository 0013 (version "56"); an
// operator logged in; a clock standing at noon of 15 July 2024 that moves
// on at every reading, so that the window's short waits end.

#include "OknoUrzadzenFixture.h"

#include "core/Bramki.h"
#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "link/Skrytki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Twips.h"

#include <QDateTime>

namespace kavtest {

// A person's row in a device as a test writes it (sent and unchanged
// unless said otherwise).
struct WierszTestowy {
    QString numer = QStringLiteral("0012");
    int typ = 1;
    long id = 0;
    QString nazwisko{};
    int idTrybu = 2;
    QString tryb = QStringLiteral("KARTA");
    bool aktywny = true;
    QVariant doKiedy{};  // a QDate, or Null
    bool wyslany = true;
    bool fl1 = false;
    bool fl2 = false;
    QString dataUtworzenia = QStringLiteral("odczyt");
    int idBramki = 0;
    int idBramkiB = 0;
    QString slot1 = QStringLiteral(" ");
};

class OsobyWUrzadzeniuFixture : public OknoUrzadzenFixture {
protected:
    static inline const QDate Dzis{2024, 7, 15};

    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        platform::time::setFixedTime(QDateTime(Dzis, QTime(12, 0)), 20);
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn", .portCom = "LAN", .wersja = "58"});
        dodaj({.numer = "0013", .nazwa = "Stary", .portCom = "LAN", .wersja = "56"});
        dodaj({.numer = "0020", .idTypu = 2, .typ = "TROM", .nazwa = "Brama", .portCom = "LAN"});
        dodaj({.numer = "0030", .idTypu = 3, .typ = "BEL", .nazwa = "Klucze zewn", .portCom = "LAN"});
        for (int okno = 1; okno <= 8; ++okno) {
            Bramki()[okno].DataOd = QDateTime(QDate(1899, 12, 30), QTime(6 + okno, 0));
            Bramki()[okno].DataDo = QDateTime(QDate(1899, 12, 30), QTime(14 + okno, 30));
        }
        ZapiszSkrytke(SkrytkaZmianOsob, QStringLiteral("OK"));
    }

    void osobaWSystemie(long id, const QString& nazwisko, bool aktywny = true, bool nowy = true)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nazwadziału, Funkcja, Aktywny, Nowy) "
                           "VALUES (?, ?, 'Magazyn', 'Kierowca', ?, ?)"),
            {qlonglong(id), nazwisko, aktywny, nowy});
    }

    void wiersz(const WierszTestowy& w)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, Typ, IdOsoby, Nazwisko, IdTrybu, TrybDostepu, "
                           "Aktywny, DoKiedy, Wyslany, FL1, FL2, DataUtworzenia, IdBramki, OdDoGodziny, IdBramkiB, "
                           "OdDoGodzinyB, Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, Nazwa) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '  ', ?, '  ', TRUE, TRUE, TRUE, TRUE, "
                           "TRUE, FALSE, FALSE, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'Magazyn')"),
            {w.numer, w.typ, qlonglong(w.id), w.nazwisko, w.idTrybu, w.tryb, w.aktywny, w.doKiedy, w.wyslany, w.fl1,
             w.fl2, w.dataUtworzenia, w.idBramki, w.idBramkiB, w.slot1});
    }

    QVariant pole(const QString& numer, long id, const QString& nazwa) const
    {
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?").arg(nazwa),
            {numer, qlonglong(id)});
    }
    int wierszy(const QString& numer, long id) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = ? AND IdOsoby = ?"),
                     {numer, qlonglong(id)})
            .toInt();
    }

    // The journal's rows: code|description|person|device.
    QStringList dziennik() const
    {
        auto ev = installation->zdarzenia();
        platform::db::Recordset rs;
        rs.open(*ev, QStringLiteral("SELECT KodZd, Opis, IdOsoby, IdTerm FROM Dane ORDER BY rowid"));
        QStringList wynik;
        for (; !rs.eof(); rs.moveNext())
            wynik << QStringLiteral("%1|%2|%3|%4")
                         .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                              rs.value(3).toString().trimmed());
        return wynik;
    }

    QString skrytka() const { return CzytajSkrytke(SkrytkaZmianOsob); }

    // The device chosen in the device list: current, its persons shown.
    FTerminale& pokaz(const QString& numer)
    {
        FTerminale& f = okno();
        f.WypelnijSiatkeUrzadzen();
        for (int r = 1; r < f.DGU->rows(); ++r)
            if (f.NumerWDGU(r) == numer)
                f.ZaznaczWDGU(r, 0, false);
        EXPECT_EQ(biezaceUrzadzenie().Numer(), numer);
        return f;
    }

    // The grid's row of person `id` (0-based), -1 when it shows none.
    static int wierszOsoby(FTerminale& f, long id)
    {
        for (int r = 0; r < f.DGO->model()->rowCount(); ++r)
            if (f.DGO->columns().value(r, 0).toLongLong() == id)
                return r;
        return -1;
    }

    // A press of the left button (Shift as given) on column `kolumna` of
    // the grid's row `r` (0-based), as the grid reports it.
    static void nacisnijWiersz(FTerminale& f, int r, int kolumna, Qt::KeyboardModifiers shift = {})
    {
        f.DGO->scrollTo(f.DGO->model()->index(r, kolumna));
        const QRect komorka =
            f.DGO->visualRect(f.DGO->model()->index(r, kolumna)).translated(f.DGO->viewport()->pos());
        f.DGO_MouseDown(Qt::LeftButton, shift, platform::ui::pixelsToTwipsX(komorka.center().x()),
                        platform::ui::pixelsToTwipsY(komorka.center().y()));
    }
    // The same on person `id`'s row.
    static void nacisnij(FTerminale& f, long id, int kolumna, Qt::KeyboardModifiers shift = {})
    {
        const int r = wierszOsoby(f, id);
        ASSERT_GE(r, 0) << id;
        nacisnijWiersz(f, r, kolumna, shift);
    }
};

}  // namespace kavtest
