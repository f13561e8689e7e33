#pragma once

// The key list window on a test installation: depository 0012 "Magazyn"
// with 40 keys and 8 lockers (keys 1..40, lockers 49..56), its key rows in
// several states, zones 3 and 4, and persons with slots; the devices of
// the device window's fixture beside it (panel 0020, external-key
// depository 0030, depository 0013 without key rows).

#include "devices/OsobyWUrzadzeniuFixture.h"

#include "core/KodStrefy.h"
#include "rights/FDostepDoKlucza.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QStringList>
#include <QTest>

#include <initializer_list>

namespace kavtest {

class OknoDostepuDoKluczaFixture : public OsobyWUrzadzeniuFixture {
protected:
    static inline const QString Numer = QStringLiteral("0012");

    void SetUp() override
    {
        OsobyWUrzadzeniuFixture::SetUp();
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET IloscKluczy = 40, IloscSchowkow = 8 WHERE Numer = ?"), {Numer});
        // Zone 3: positions 3, 5, 41 (between the keys and the lockers) and
        // 50; zone 4: position 20, which has no key row.
        strefa(Numer, 3, {3, 5, 41, 50});
        strefa(Numer, 4, {20});

        klucz(Numer, 3, QStringLiteral("Kasa"), QStringLiteral("1"), 8, QStringLiteral("  24-07-01 08:00  "));
        klucz(Numer, 5, QStringLiteral("Biuro"), QStringLiteral("0"), 8, QStringLiteral("24-07-02 09:30"));
        klucz(Numer, 12, QStringLiteral("Archiwum; pok. 2"), QStringLiteral("4"), 1, QStringLiteral("24-07-03"));
        klucz(Numer, 41, QStringLiteral("Luka"), QStringLiteral("1"), 0, QString());
        klucz(Numer, 50, QStringLiteral("Schowek 2"), QStringLiteral("2"), 3, QString());
        klucz(Numer, 52, QStringLiteral("Schowek 4"), QStringLiteral("1"), 105, QStringLiteral("24-07-04"));
        klucz(Numer, 57, QStringLiteral("Poza"), QStringLiteral("1"), 0, QString());
        klucz(Numer, 202, QString(), QStringLiteral("0"), 0, QStringLiteral("alarmy"));
    }

    void strefa(const QString& numer, int numerStrefy, std::initializer_list<int> pozycje)
    {
        MapaStrefy mapa;
        for (const int p : pozycje)
            mapa.set(std::size_t(p - 1));
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET Strefa%1 = ? WHERE Numer = ?").arg(numerStrefy),
            {ZapiszKodStrefy(mapa), numer});
    }

    // A key row as the configuration window and the reader program leave
    // it: the name padded to its 20 characters.
    void klucz(const QString& numer, int nrst, const QString& nazwa, const QString& nrKlucza, int typZD,
               const QString& txt)
    {
        SimulatedReader::RowValues w;
        w.nazwa = nazwa.leftJustified(20);
        w.nrKlucza = nrKlucza;
        w.typZD = typZD;
        w.txt = txt;
        reader->writeRow(numer, nrst, w);
    }

    // A row of person `id` in device `numer` with the slots given (the rest " ").
    void osoba(const QString& numer, long id, const QString& nazwisko, const QStringList& sloty, bool fl2 = false)
    {
        wiersz({.numer = numer, .id = id, .nazwisko = nazwisko, .fl2 = fl2});
        QVariantList wartosci;
        for (int i = 0; i < 8; ++i)
            wartosci << (i < sloty.size() ? sloty[i] : QStringLiteral(" "));
        wartosci << numer << qlonglong(id);
        installation->terminale()->execute(
            QStringLiteral("UPDATE OsobyWTerminalu SET ST1 = ?, ST2 = ?, ST3 = ?, ST4 = ?, ST5 = ?, ST6 = ?, ST7 = ?, "
                           "ST8 = ? WHERE IdTerm = ? AND IdOsoby = ?"),
            wartosci);
    }

    QStringList sloty(const QString& numer, long id) const
    {
        QStringList wynik;
        for (int i = 1; i <= 8; ++i)
            wynik << pole(numer, id, QStringLiteral("ST%1").arg(i)).toString();
        return wynik;
    }

    // The window filled with device `numer`.
    FDostepDoKlucza& wypelnione(const QString& numer = Numer)
    {
        FDostepDoKlucza& w = platform::ui::form<FDostepDoKlucza>();
        w.DostepDoKlucza(numer);
        return w;
    }

    static QStringList kolumna(const FDostepDoKlucza& w, int k)
    {
        QStringList wynik;
        for (int r = 1; r < w.GridKl->rows(); ++r)
            wynik << w.GridKl->textMatrix(r, k);
        return wynik;
    }
    static QStringList linie(const FDostepDoKlucza& w)
    {
        QStringList wynik;
        for (int i = 0; i < w.ListaOsob->count(); ++i)
            wynik << w.ListaOsob->item(i)->text();
        return wynik;
    }
    static int wierszStanowiska(const FDostepDoKlucza& w, const QString& stanowisko)
    {
        for (int r = 1; r < w.GridKl->rows(); ++r)
            if (w.GridKl->textMatrix(r, 0) == stanowisko)
                return r;
        return -1;
    }
    // A click of the left button on a position's row, as the operator makes it.
    static void kliknij(FDostepDoKlucza& w, const QString& stanowisko, Qt::KeyboardModifiers klawisze = {},
                        Qt::MouseButton przycisk = Qt::LeftButton)
    {
        const int r = wierszStanowiska(w, stanowisko);
        ASSERT_GE(r, 1) << stanowisko.toStdString();
        const QRect komorka = w.GridKl->visualItemRect(w.GridKl->item(r, 0));
        QTest::mouseClick(w.GridKl->viewport(), przycisk, klawisze, komorka.center());
    }
    // The person line of `id` chosen in the list.
    static void wybierz(FDostepDoKlucza& w, long id)
    {
        for (int i = 0; i < w.ListaOsob->count(); ++i) {
            if (w.ListaOsob->item(i)->text().startsWith(QString::number(id).leftJustified(5) + u'.')) {
                const QRect linia = w.ListaOsob->visualItemRect(w.ListaOsob->item(i));
                QTest::mouseClick(w.ListaOsob->viewport(), Qt::LeftButton, {}, linia.center());
                return;
            }
        }
        ADD_FAILURE() << "no line of " << id;
    }
};

}  // namespace kavtest
