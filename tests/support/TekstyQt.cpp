/*
 * Builds real Qt widgets without showing them and copies the words they display into one
 * structure. Button, title, month and menu texts can be read at once, while the file dates need a
 * real file and a wait, because the dialog's list fills in the background. A widget part that
 * can't be found gives an empty text, not a crash.
 */
#include "support/TekstyQt.h"

#include "ui/QtDialogService.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace kavtest {

namespace {

// The date the list of `okno` shows for the file `nazwa` of its folder, once
// the folder is read (the file model reads it on a thread of its own).
QString DataPlikuWOknie(const QFileDialog& okno, const QString& nazwa)
{
    const auto* lista = okno.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista)
        return {};
    // The file system model's columns are name, size, type and date, counted from 0.
    constexpr int KolumnaDaty = 3;
    QString data;
    const bool wczytany = QTest::qWaitFor(
        [&] {
            // Model and root are asked for anew on each round, as the rows appear only while the
            // wait runs the event loop.
            const QAbstractItemModel* model = lista->model();
            const QModelIndex folder = lista->rootIndex();
            for (int r = 0; r < model->rowCount(folder); ++r)
                if (model->index(r, 0, folder).data().toString() == nazwa)
                    data = model->index(r, KolumnaDaty, folder).data().toString();
            return !data.isEmpty();
        },
        60000);
    return wczytany ? data : QString();
}

}  // namespace

TekstyQt OdczytajTekstyQt()
{
    TekstyQt teksty;
    // button() returns null for a button the box wasn't given, so all four are requested here.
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
    // The entry's text may carry its shortcut after a tab: "&Undo\tCtrl+Z" gives "&Undo".
    teksty.cofnij = menu->actions().constFirst()->text().section(u'\t', 0, 0);

    QTemporaryDir folder;
    const QString nazwa = QStringLiteral("zdarzenia.mdb");
    QFile plik(folder.filePath(nazwa));
    // The time can only be set on an open file.
    if (plik.open(QIODevice::WriteOnly))
        plik.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(10, 0)), QFileDevice::FileModificationTime);
    plik.close();
    platform::ui::FileDialogOptions opcje;
    opcje.initialDir = folder.path();
    teksty.dataOtwierania = DataPlikuWOknie(*platform::ui::makeFileDialog(QFileDialog::AcceptOpen, opcje), nazwa);
    teksty.dataZapisu = DataPlikuWOknie(*platform::ui::makeFileDialog(QFileDialog::AcceptSave, opcje), nazwa);
    return teksty;
}

QString MiesiacKalendarza(const QCalendarWidget& kalendarz)
{
    const auto* miesiac = kalendarz.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    return miesiac ? miesiac->text() : QString();
}

}  // namespace kavtest
