#pragma once

// The persons window shown for editing: a fixed day, the grid at the place
// the layout gives it with every column on screen, the persons' rows in the
// devices, the journal, and presses and releases on the grid's cells in the
// grid's own twips.

#include "persons/OknoOsobFixture.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Twips.h"

#include <QHeaderView>

#include <ostream>
#include <vector>

namespace kavtest {

inline const QDate Dzis(2024, 7, 15);

// A person's row in a device, as written and read back.
struct WierszUrzadzenia {
    QString IdTerm;
    long IdOsoby = 0;
    QString Nazwisko;
    bool Aktywny = true;
    QString DoKiedy{};  // "yyyy-MM-dd", empty for Null
    bool FL1 = false;
    bool operator==(const WierszUrzadzenia&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const WierszUrzadzenia& w)
{
    return os << w.IdTerm.toStdString() << " " << w.IdOsoby << " '" << w.Nazwisko.toStdString() << "' A" << w.Aktywny
              << " " << w.DoKiedy.toStdString() << " FL1 " << w.FL1;
}

// One journal row.
struct WierszDziennika {
    int KodZd = 0;
    QString Opis;
    long IdOsoby = 0;
    QString Nazwisko;
    bool operator==(const WierszDziennika&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const WierszDziennika& w)
{
    return os << w.KodZd << " '" << w.Opis.toStdString() << "' " << w.IdOsoby << " '" << w.Nazwisko.toStdString()
              << "'";
}

// The grid's columns.
enum Kolumna {
    KId, KNazwisko, KOd, KDo, KAktywny, KMonitorowana, KDostep, KDzial, KFunkcja, KKarta, KJezyk, KDzialanie
};

class EdycjaOsobFixture : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        platform::time::setFixedTime(QDateTime(Dzis, QTime(12, 0)), 100);
    }

    // The window shown, listing `zrodlo` (the persons in use unless given).
    FOsoby& otworz(const QString& zrodlo = {})
    {
        FOsoby& f = okno();
        f.resize(800, 560);
        f.show();
        QCoreApplication::processEvents();
        if (!zrodlo.isEmpty())
            f.DatOsoby->setRecordSource(zrodlo);
        f.DatOsoby->refresh();
        // The columns narrow enough to be all on screen.
        for (int k = KId; k <= KDzialanie; ++k)
            f.DataGridOsob->columns().setWidthTwips(k, 840);
        platform::ui::setGeometryTwips(f.DataGridOsob, 0, 100, 11700, 5000);
        QCoreApplication::processEvents();
        return f;
    }

    // The middle of a cell, of a column's header, and of a column beside
    // (below) the rows, in the grid's twips.
    float x(int kolumna)
    {
        const platform::ui::DataGrid* g = okno().DataGridOsob;
        return float(platform::ui::pixelsToTwipsX(g->viewport()->x() + g->columnViewportPosition(kolumna)
                                                  + g->columnWidth(kolumna) / 2));
    }
    float y(int wiersz)
    {
        const platform::ui::DataGrid* g = okno().DataGridOsob;
        return float(platform::ui::pixelsToTwipsY(g->viewport()->y() + g->rowViewportPosition(wiersz)
                                                  + g->rowHeight(wiersz) / 2));
    }
    float yNaglowka()
    {
        const QHeaderView* naglowek = okno().DataGridOsob->horizontalHeader();
        return float(platform::ui::pixelsToTwipsY(naglowek->y() + naglowek->height() / 2));
    }
    float yPodWierszami()
    {
        const platform::ui::DataGrid* g = okno().DataGridOsob;
        const int ostatni = g->model()->rowCount() - 1;
        return float(platform::ui::pixelsToTwipsY(g->viewport()->y() + g->rowViewportPosition(ostatni)
                                                  + g->rowHeight(ostatni) + 10));
    }

    // A press and a release on the grid at one place, a click after a
    // release of the left button.
    void klikNa(float X, float Y, int przycisk = 1, int shift = 0)
    {
        FOsoby& f = okno();
        f.DataGridOsob_MouseDown(przycisk, shift, X, Y);
        f.DataGridOsob_MouseUp(przycisk, shift, X, Y);
        if (przycisk == 1)
            f.DataGridOsob_Click();
    }
    void klik(int kolumna, int wiersz, int przycisk = 1, int shift = 0)
    {
        klikNa(x(kolumna), y(wiersz), przycisk, shift);
    }

    void dodaj(const std::vector<WierszUrzadzenia>& wiersze)
    {
        for (const WierszUrzadzenia& w : wiersze) {
            installation->terminale()->execute(
                QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, DoKiedy, FL1, FL2, "
                               "DataUtworzenia, IdTrybu, TrybDostepu) VALUES (?, ?, ?, ?, ?, ?, FALSE, "
                               "'01-07-2024 10:00', 2, 'Karta')"),
                {w.IdTerm, qlonglong(w.IdOsoby), w.Nazwisko, w.Aktywny,
                 w.DoKiedy.isEmpty() ? QVariant() : QVariant(QDate::fromString(w.DoKiedy, Qt::ISODate)), w.FL1});
        }
    }
    using OknoOsobFixture::dodaj;

    std::vector<WierszUrzadzenia> wierszeUrzadzen() const
    {
        auto db = installation->terminale();
        auto rs = db->prepare(QStringLiteral(
            "SELECT IdTerm, IdOsoby, Nazwisko, Aktywny, DoKiedy, FL1 FROM OsobyWTerminalu ORDER BY rowid"));
        std::vector<WierszUrzadzenia> wynik;
        while (rs.step())
            wynik.push_back({rs.column(0).toString(), long(rs.column(1).toLongLong()), rs.column(2).toString(),
                             rs.column(3).toBool(), rs.column(4).toString().left(10), rs.column(5).toBool()});
        return wynik;
    }

    std::vector<WierszDziennika> dziennik() const
    {
        auto db = installation->zdarzenia();
        auto rs = db->prepare(
            QStringLiteral("SELECT KodZd, Opis, IdOsoby, Nazwisko FROM Dane WHERE Typ = 'KON' ORDER BY rowid"));
        std::vector<WierszDziennika> wynik;
        while (rs.step())
            wynik.push_back({rs.column(0).toInt(), rs.column(1).toString(), long(rs.column(2).toLongLong()),
                             rs.column(3).toString()});
        return wynik;
    }

    // A stored date column as "yyyy-MM-dd", empty for Null.
    QString data(long id, const QString& pole) const { return kolumna(id, pole).toString().left(10); }

    platform::time::ClockGuard zegar;
};

}  // namespace kavtest
