#pragma once

// The rows of the event review's grid: its own copy of what the last search
// read (the recordset, handed over whole, so no cursor stays open on the
// event database), shown a screen at a time. Read-only; each row keeps its
// event's rowid, which no column shows.

#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <memory>

class ModelZdarzen : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The header's titles, one column each (the blanks around them kept);
    // rows already held stay.
    void UstawNaglowek(const QStringList& tytuly);
    QStringList Naglowek() const { return naglowek_; }
    // The columns whose cells are centred.
    void UstawWysrodkowane(const QList<int>& kolumny);

    // Takes over the rows of a search; `wiersze` null or closed: no rows.
    void UstawWiersze(std::unique_ptr<platform::db::Recordset> wiersze);
    int LiczbaWierszy() const;
    QString Tekst(int wiersz, int kolumna) const;
    qlonglong Rowid(int wiersz) const;
    // The texts a column holds over every row, each once (the notes' marks
    // as the search read them).
    QStringList TekstyKolumny(int kolumna) const;
    // The row holding the event of this rowid, -1 when none does.
    int WierszZdarzenia(qlonglong rowid) const;
    // The rows as the search read them (null before the first search), for
    // the export of the rows on screen.
    const platform::db::Recordset* Wiersze() const { return wiersze_.get(); }
    // Shows `znak` as a row's note mark from now on (until the next search),
    // after a note was added or removed.
    void UstawZnakUwagi(int wiersz, const QString& znak);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList naglowek_;
    QList<int> wysrodkowane_;
    std::unique_ptr<platform::db::Recordset> wiersze_;
    QHash<int, QString> znakiUwag_;
};

// Draws an event cell as plain text on one line, clipped at the cell's edge
// (a text wider than the cell from its beginning, whatever its alignment):
// a screen of the grid is then drawn in a fraction of the time the general
// delegate's text layout takes.
class KomorkaZdarzenia : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
