#include "support/TekstyQt.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace kavtest {

TekstyQt OdczytajTekstyQt()
{
    TekstyQt teksty;
    QMessageBox pytanie(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    teksty.tak = pytanie.button(QMessageBox::Yes)->text();
    teksty.nie = pytanie.button(QMessageBox::No)->text();
    teksty.ok = pytanie.button(QMessageBox::Ok)->text();
    teksty.anuluj = pytanie.button(QMessageBox::Cancel)->text();

    QFileDialog otwieranie;
    otwieranie.setAcceptMode(QFileDialog::AcceptOpen);
    teksty.otworz = otwieranie.windowTitle();
    QFileDialog zapisywanie;
    zapisywanie.setAcceptMode(QFileDialog::AcceptSave);
    teksty.zapiszJako = zapisywanie.windowTitle();

    QCalendarWidget kalendarz;
    kalendarz.setSelectedDate(QDate(2026, 12, 17));
    teksty.grudzien = MiesiacKalendarza(kalendarz);

    QLineEdit pole;
    const std::unique_ptr<QMenu> menu(pole.createStandardContextMenu());
    teksty.cofnij = menu->actions().constFirst()->text().section(u'\t', 0, 0);
    return teksty;
}

QString MiesiacKalendarza(const QCalendarWidget& kalendarz)
{
    const auto* miesiac = kalendarz.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    return miesiac ? miesiac->text() : QString();
}

}  // namespace kavtest
