/*
 * Ties the check box to the date edit, so that the tick alone decides whether Wartosc returns the
 * date or nothing.
 */
#include "events/PoleDaty.h"

#include "time/Clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

PoleDaty::PoleDaty(QWidget* parent)
    : QWidget(parent), Ustawiona(new QCheckBox(this)), Data(new QDateEdit(this))
{
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(Ustawiona);
    uklad->addWidget(Data, 1);
    Data->setCalendarPopup(true);
    Data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Data->setDate(platform::time::now().date());
    // Set by hand because the box starts unticked, and toggled is emitted on a change, so the
    // connection below wouldn't grey the edit at first.
    Data->setEnabled(false);
    connect(Ustawiona, &QCheckBox::toggled, Data, &QWidget::setEnabled);
}

std::optional<QDate> PoleDaty::Wartosc() const
{
    if (!Ustawiona->isChecked())
        return std::nullopt;
    return Data->date();
}

void PoleDaty::UstawWartosc(const std::optional<QDate>& data)
{
    if (data)
        Data->setDate(*data);
    Ustawiona->setChecked(data.has_value());
}
