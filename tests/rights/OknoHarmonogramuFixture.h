/*
 * Puts rows straight into the test databases and reads back what the schedule window shows and
 * what the tables hold. Rows go in through the dodaj... helpers, the window is reached through
 * okno(), and wiersz() and panel() turn its grid and labels into string lists to compare.
 * kolumna() and liczbaZmian() ask the database instead, so a test can tell a change on the screen
 * from a stored one. The helpers share one installation and one window, and they need SetUp to
 * have run.
 */
#pragma once

// The schedule window loaded on a test installation, with the scripted
// dialogs in place, a fixed scale of 15 twips per pixel and the clock at
// 2024-05-06 14:35. The schedule, the devices and the persons start empty;
// each test writes the rows it shows.

#include "rights/FHarmonogram.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "time/Clock.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/SimpleCombo.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace kavtest {

// One Harmonogram row as a test writes it; IdRekordu 0 lets the counter
// number it.
struct ZmianaTestowa {
    // The defaults form a complete row dated after the fixture's clock, so a test names just the
    // fields it cares about.
    QDateTime kiedy{QDate(2024, 6, 1), QTime(7, 30)};
    QString numer = QStringLiteral("0012");
    QString urzadzenie = QStringLiteral("Portiernia");
    qint64 idOsoby = 5;
    QString nazwisko = QStringLiteral("Nowak Jan");
    QString tryb = QStringLiteral("KARTA");
    int idTrybu = 2;
    bool aktywny = true;
    // May hold fewer than eight codes: dodaj() stores NULL in the remaining slots and ignores a
    // ninth.
    QStringList st{QStringLiteral("005"), QStringLiteral("200")};
    bool wykonano = false;
    qint64 idRekordu = 0;
};

class OknoHarmonogramuFixture : public NaInstalacji {
protected:
    // The base goes first because the tables emptied here belong to the installation it prepares.
    // Scale, screen and clock are set before a test can ask for the window, whose layout depends
    // on them.
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::ui::setTwipsPerPixelOverride(15);
        // Wide enough for every column.
        platform::ui::setScreenSizeOverride({1920, 1080});
        platform::time::setFixedTime(teraz);
        auto db = installation->terminale();
        db->execute(QStringLiteral("DELETE FROM Osoby"));
        db->execute(QStringLiteral("DELETE FROM Terminale"));
        db->execute(QStringLiteral("DELETE FROM Harmonogram"));
    }

    // The scale is process-wide, so it is given back with 0; otherwise later tests would go on
    // measuring with 15.
    void TearDown() override
    {
        NaInstalacji::TearDown();
        platform::ui::setTwipsPerPixelOverride(0);
    }

    // Returns the registered window, so repeated calls within a test talk to the same one.
    FHarmonogram& okno() { return platform::ui::form<FHarmonogram>(); }

    // The key of the row written.
    qint64 dodaj(const ZmianaTestowa& z)
    {
        QVariantList st;
        for (int i = 0; i < 8; ++i)
            st << (i < z.st.size() ? QVariant(z.st[i]) : QVariant());
        auto db = installation->terminale();
        // The values are joined in the order of the columns: seven fields, the eight slots, then
        // three more, 18 in all. A new column has to be added at the same place in both lists.
        db->execute(QStringLiteral("INSERT INTO Harmonogram (DataWykonania, NrKAV, NazwaKAV, IDosoby, Nazwisko, "
                                   "TrybLogowania, Aktywny, ST1, ST2, ST3, ST4, ST5, ST6, ST7, ST8, IDtrybu, Wykonano, "
                                   "IdRekordu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{z.kiedy, z.numer, z.urzadzenie, z.idOsoby, z.nazwisko, z.tryb, z.aktywny} + st
                        + QVariantList{z.idTrybu, z.wykonano, z.idRekordu ? QVariant(z.idRekordu) : QVariant()});
        // last_insert_rowid() belongs to a connection, so the query goes through the same db as
        // the insert. It returns the number even when the counter assigned it.
        return db->scalar(QStringLiteral("SELECT IdRekordu FROM Harmonogram WHERE rowid = last_insert_rowid()"))
            .toLongLong();
    }

    void dodajUrzadzenie(const QString& numer, const QString& nazwa)
    {
        installation->terminale()->execute(QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ) "
                                                          "VALUES (?, ?, 1, 'KAV')"),
                                           {numer, nazwa});
    }

    void dodajOsobe(long id, const QString& nazwisko, bool wUzyciu = true)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, ?, 1)"),
            {qlonglong(id), nazwisko, wUzyciu});
    }

    // Like dodaj(), fills the slots up to eight with NULL. This is the person's row on one device,
    // apart from the entry in Osoby.
    void dodajUprawnienia(long id, const QString& numer, const QString& tryb, int idTrybu, bool aktywny,
                          const QStringList& st)
    {
        QVariantList sloty;
        for (int i = 0; i < 8; ++i)
            sloty << (i < st.size() ? QVariant(st[i]) : QVariant());
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, TrybDostepu, IdTrybu, Aktywny, ST1, ST2, ST3, "
                           "ST4, ST5, ST6, ST7, ST8) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{numer, qlonglong(id), tryb, idTrybu, aktywny} + sloty);
    }

    // Position rows of device `numer` in the mailbox database: NRST and name.
    void dodajStanowiska(const QString& numer, const QList<std::pair<QString, QVariant>>& wiersze)
    {
        // The name is a QVariant, so a test can also store a position whose name is NULL.
        auto db = installation->klucze();
        for (const auto& [nrst, nazwa] : wiersze)
            db->execute(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, Nazwa) VALUES (?, ?, ?)"),
                        {numer, nrst, nazwa});
    }

    // A column of row `idRekordu` as stored.
    QVariant kolumna(qint64 idRekordu, const QString& pole) const
    {
        // A column name can't be bound as a parameter, so it is put into the text; the row number
        // is bound.
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM Harmonogram WHERE IdRekordu = ?").arg(pole), {idRekordu});
    }

    // The condition is pasted into the query as SQL. The default "1" is true for each row and so
    // counts the whole table.
    long long liczbaZmian(const QString& warunek = QStringLiteral("1")) const
    {
        return installation->terminale()
            ->scalar(QStringLiteral("SELECT count(*) FROM Harmonogram WHERE ") + warunek)
            .toLongLong();
    }

    // The grid's cells 0..15 of row `r`.
    QStringList wiersz(int r)
    {
        QStringList komorki;
        for (int k = 0; k < 16; ++k)
            komorki << okno().GridHar->textMatrix(r, k);
        return komorki;
    }

    // The value labels 0..16.
    QStringList panel()
    {
        QStringList etykiety;
        for (int i = 0; i <= 16; ++i)
            etykiety << okno().Label2(i).text();
        return etykiety;
    }

    // A double click on grid row `r`.
    void otworzWiersz(int r)
    {
        // The handler works on the current row, so that has to be set before the direct call.
        okno().GridHar->setRow(r);
        okno().GridHar_DblClick();
    }

    const QDateTime teraz{QDate(2024, 5, 6), QTime(14, 35, 20)};
    platform::time::ClockGuard zegar;
    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
