#include "ui/SimpleCombo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::ui {

namespace {

// Draws the combo as a plain text field: no arrow, the field over the whole
// inside of the frame.
class TextFieldStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*option);
        frame.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &frame, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        if (part == SC_ComboBoxArrow)
            return {};
        const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
        return option->rect.adjusted(frame, frame, -frame, -frame);
    }
};

}  // namespace

SimpleCombo::SimpleCombo(QWidget* parent) : QComboBox(parent), rows_(new QListView(parent))
{
    auto* style = new TextFieldStyle;
    style->setParent(this);
    setStyle(style);
    setEditable(true);
    // What is typed is a search, never a new entry, and nothing completes it.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);

    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setModel(model());
    rows_->setFocusPolicy(Qt::NoFocus);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->hide();

    connect(this, &QComboBox::currentIndexChanged, this, &SimpleCombo::showCurrentRow);
    connect(rows_, &QListView::clicked, this, [this](const QModelIndex& row) {
        setCurrentIndex(row.row());
        // The chosen entry's text selected whole: what is typed next
        // replaces it rather than adding to the name.
        lineEdit()->selectAll();
        emit activated(row.row());
        emit rowClicked(row.row());
    });
    connect(rows_, &QListView::doubleClicked, this, [this](const QModelIndex& row) {
        setCurrentIndex(row.row());
        emit rowDoubleClicked(row.row());
    });
}

// The list is a child of the parent, not of the combo (so that it may lie
// outside the combo): the combo deletes it, unless the parent already did.
SimpleCombo::~SimpleCombo()
{
    delete rows_.data();
}

void SimpleCombo::setHeightWithList(int pixels)
{
    heightWithList_ = pixels;
    placeRows();
}

void SimpleCombo::setModel(QAbstractItemModel* model)
{
    QComboBox::setModel(model);
    rows_->setModel(model);
    rows_->setModelColumn(modelColumn());
    showCurrentRow(currentIndex());
}

void SimpleCombo::setModelColumn(int visibleColumn)
{
    QComboBox::setModelColumn(visibleColumn);
    rows_->setModelColumn(visibleColumn);
}

void SimpleCombo::setVisible(bool visible)
{
    QComboBox::setVisible(visible);
    if (visible)
        rows_->setAccessibleName(accessibleName());
    rows_->setVisible(visible);
}

bool SimpleCombo::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        placeRows();
        break;
    case QEvent::ZOrderChange:
        rows_->raise();
        break;
    case QEvent::EnabledChange:
        rows_->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return QComboBox::event(event);
}

void SimpleCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        moveByPages(event->key() == Qt::Key_PageDown ? 1 : -1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void SimpleCombo::moveByPages(int pages)
{
    if (count() == 0)
        return;
    const int rowHeight = std::max(1, rows_->sizeHintForRow(0));
    const int page = std::max(1, rows_->viewport()->height() / rowHeight);
    // From no row chosen, PageDown reaches the last row of the first page.
    const int from = currentIndex() < 0 && pages > 0 ? -1 : std::max(currentIndex(), 0);
    const int row = std::clamp(from + pages * page, 0, count() - 1);
    if (row == currentIndex())
        return;
    setCurrentIndex(row);
    emit activated(row);
}

void SimpleCombo::placeRows()
{
    rows_->setGeometry(x(), y() + height(), width(), std::max(0, heightWithList_ - height()));
}

void SimpleCombo::showCurrentRow(int row)
{
    if (row < 0)
        rows_->clearSelection();
    rows_->setCurrentIndex(model()->index(row, modelColumn()));
    if (row >= 0)
        rows_->scrollTo(rows_->currentIndex());
}

}  // namespace platform::ui
