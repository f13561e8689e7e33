/*
 * Serves the grid cell by cell from the recordset it owns, converting values to text when they are
 * asked for. Grid rows count from 0 and recordset rows from 1, so each read adds one. Note marks
 * changed after the search are kept in znakiUwag_, keyed by row, and win over what was read. A bad
 * index or a failed read gives an empty text, 0 or -1, so callers need no error handling. The cell
 * painter gets its text and alignment back through data().
 */
#include "events/ModelZdarzen.h"

#include "tables/Dane.h"

#include <QPainter>

#include <exception>

namespace {

constexpr int KolumnaZnakuUwagi = 8;

}  // namespace

// The titles also set the number of columns, so a new header needs a full reset of the view.
void ModelZdarzen::UstawNaglowek(const QStringList& tytuly)
{
    beginResetModel();
    naglowek_ = tytuly;
    endResetModel();
}

void ModelZdarzen::UstawWysrodkowane(const QList<int>& kolumny)
{
    wysrodkowane_ = kolumny;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
}

void ModelZdarzen::UstawWiersze(std::unique_ptr<platform::db::Recordset> wiersze)
{
    beginResetModel();
    wiersze_ = std::move(wiersze);
    // The marks are keyed by row number; kept, a mark set on row 3 would appear on whatever event
    // the new search puts there.
    znakiUwag_.clear();
    endResetModel();
}

int ModelZdarzen::LiczbaWierszy() const
{
    return wiersze_ && wiersze_->isOpen() ? wiersze_->recordCount() : 0;
}

QString ModelZdarzen::Tekst(int wiersz, int kolumna) const
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy() || kolumna < 0 || kolumna >= LiczbaKolumnZdarzenia)
        return {};
    // Tested with contains, not by the text, so an empty mark also hides the one the search read,
    // as after a note is removed.
    if (kolumna == KolumnaZnakuUwagi && znakiUwag_.contains(wiersz))
        return znakiUwag_.value(wiersz);
    try {
        return wiersze_->valueAt(wiersz + 1, kolumna).toString();
    } catch (const std::exception&) {
        return {};
    }
}

qlonglong ModelZdarzen::Rowid(int wiersz) const
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy())
        return 0;
    try {
        return wiersze_->valueAt(wiersz + 1, KolumnaRowidZdarzenia).toLongLong();
    } catch (const std::exception&) {
        return 0;
    }
}

QStringList ModelZdarzen::TekstyKolumny(int kolumna) const
{
    if (LiczbaWierszy() == 0 || kolumna < 0 || kolumna >= LiczbaKolumnZdarzenia)
        return {};
    try {
        return wiersze_->distinctTexts(kolumna);
    } catch (const std::exception&) {
        return {};
    }
}

// Walks the rows from the top and returns the first match. Rowids of 0 or less are refused because
// Rowid answers 0 for a failed read, which would otherwise match.
int ModelZdarzen::WierszZdarzenia(qlonglong rowid) const
{
    if (!wiersze_ || !wiersze_->isOpen() || rowid <= 0)
        return -1;
    for (int wiersz = 0; wiersz < LiczbaWierszy(); ++wiersz) {
        if (Rowid(wiersz) == rowid)
            return wiersz;
    }
    return -1;
}

void ModelZdarzen::UstawZnakUwagi(int wiersz, const QString& znak)
{
    if (wiersz < 0 || wiersz >= LiczbaWierszy())
        return;
    znakiUwag_.insert(wiersz, znak);
    const QModelIndex komorka = index(wiersz, KolumnaZnakuUwagi);
    emit dataChanged(komorka, komorka);
}

int ModelZdarzen::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LiczbaWierszy();
}

int ModelZdarzen::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(naglowek_.size());
}

QVariant ModelZdarzen::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Tekst(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (wysrodkowane_.contains(index.column()) ? Qt::AlignHCenter : Qt::AlignLeft));
    return {};
}

QVariant ModelZdarzen::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= naglowek_.size())
        return {};
    if (role == Qt::DisplayRole)
        return naglowek_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

// Alignment comes from the model, and its horizontal part gives way to left when the text doesn't
// fit. A centred text of 140 pixels in a space of 100 would lose 20 at both ends; drawn from the
// left it loses its last 40.
void KomorkaZdarzenia::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool wybrana = option.state & QStyle::State_Selected;
    if (wybrana)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    painter->setPen(option.palette.color(wybrana ? QPalette::HighlightedText : QPalette::Text));
    const QRect miejsce = option.rect.adjusted(3, 0, -3, 0);
    const QString tekst = index.data(Qt::DisplayRole).toString();
    auto wyrownanie = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    // A text wider than its cell shows its beginning, however it is aligned.
    if (option.fontMetrics.horizontalAdvance(tekst) > miejsce.width())
        wyrownanie = (wyrownanie & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    painter->drawText(miejsce, int(wyrownanie) | Qt::TextSingleLine, tekst);
}
