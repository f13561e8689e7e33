// The real dialogs: button mapping, cancel answers, file filters, the file
// dialogs' columns in the interface language, and that timers keep running
// while a modal box is open. The boxes are operated by a
// zero-interval timer from inside their own event loop.
#include "ui/QtDialogService.h"

#include "support/Podpisy.h"
#include "ui/InterfaceLocale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

#include <ostream>

using namespace platform::ui;

namespace {

// Runs `act` on the modal dialog once the event loop of its exec() has run a
// few rounds; counts the rounds that the timer ran meanwhile.
class ModalOperator {
public:
    explicit ModalOperator(std::function<void(QWidget*)> act)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, act] {
            ++ticks_;
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && ticks_ >= 3) {
                timer_.stop();
                act(modal);
            }
        });
        timer_.start();
    }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    int ticks_ = 0;
};

}  // namespace

struct MessageCase {
    MsgButtons buttons;
    QMessageBox::StandardButton press;
    MsgResult expected;
};

// Test names and failure messages show the buttons offered and the one pressed.
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << "buttons " << int(c.buttons) << ", pressed " << std::hex << int(c.press);
}

class RealMessageBox : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RealMessageBox, ReturnsTheButtonPressedWhileTimersRun)
{
    const MessageCase c = GetParam();
    QString shownText;
    QString shownTitle;
    ModalOperator op([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        box->button(c.press)->click();
    });
    QtDialogService service;
    EXPECT_EQ(service.messageBox("Linia 1\r\nLinia 2\rLinia 3", c.buttons, MsgIcon::Question, {}),
              c.expected);
    EXPECT_GE(op.ticks(), 3);  // the timer ran while the box was open
    EXPECT_EQ(shownText, "Linia 1\nLinia 2\nLinia 3");
    EXPECT_EQ(shownTitle, QCoreApplication::applicationName());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RealMessageBox,
    ::testing::Values(MessageCase{MsgButtons::OK, QMessageBox::Ok, MsgResult::OK},
                      MessageCase{MsgButtons::OKCancel, QMessageBox::Cancel, MsgResult::Cancel},
                      MessageCase{MsgButtons::YesNo, QMessageBox::Yes, MsgResult::Yes},
                      MessageCase{MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
                      MessageCase{MsgButtons::YesNoCancel, QMessageBox::Cancel,
                                  MsgResult::Cancel}));

TEST(RealInputBox, ReturnsTheTextOrEmptyOnCancel)
{
    QtDialogService service;
    {
        ModalOperator op([](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->textValue(), "0000");
            EXPECT_EQ(dialog->windowTitle(), "Numer urządzenia");
            dialog->setTextValue("0042");
            dialog->accept();
        });
        EXPECT_EQ(service.inputBox("Proszę podać numer", "Numer urządzenia", "0000"), "0042");
    }
    {
        ModalOperator op([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        EXPECT_EQ(service.inputBox("Proszę podać numer", {}, "0000"), QString());
    }
}

TEST(RealFileDialogs, PreselectFilterAndReturnThePathOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtDialogService service;
    FileDialogOptions options;
    options.filter = "Wszystkie pliki |*.*|*.csv|*.csv";
    options.filterIndex = 2;
    options.initialDir = dir.path();
    options.fileName = "eksport.csv";
    {
        QString selectedFilter;
        ModalOperator op([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            selectedFilter = dialog->selectedNameFilter();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_EQ(service.saveFileDialog(options), dir.filePath("eksport.csv"));
        EXPECT_EQ(selectedFilter, "*.csv (*.csv)");
    }
    {
        ModalOperator op([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        EXPECT_EQ(service.openFileDialog(options), std::nullopt);
    }
}

// The open and save dialogs list a folder's files with their sizes, types
// and dates in the interface language: those columns are as wide as their
// titles and texts, a Polish date with its year, a German file type whole,
// and the dialog is wide enough to show them all.
TEST(RealFileDialogs, TheSizeTypeAndDateColumnsFitTheirTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KopieBaz")));
    const struct {
        const char* name;
        qint64 size;
    } files[] = {{"terminale.mdb", 1536000}, {"osoby.csv", 123456}, {"raport.txt", 99}};
    for (const auto& f : files) {
        QFile file(dir.filePath(QString::fromLatin1(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(f.size));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 28)), QFileDevice::FileModificationTime));
    }
    FileDialogOptions options;
    options.initialDir = dir.path();
    const QList<int> columns = {1, 2, 3};  // size, type, date

    for (const QLocale& language : {QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::German, QLocale::Germany)}) {
        setInterfaceLocale(language);
        for (const bool open : {true, false}) {
            SCOPED_TRACE(language.name().toStdString() + (open ? " open" : " save"));
            QStringList cut = {QStringLiteral("no dialog")};
            bool listed = false;
            ModalOperator op([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
                ASSERT_NE(list, nullptr);
                ASSERT_TRUE(list->isVisible()) << "the detailed list is shown";
                // The file model reads the folder on a thread of its own.
                const auto everyFileListed = [&] {
                    const QAbstractItemModel* rows = list->model();
                    int dated = 0;
                    for (int r = 0; r < rows->rowCount(list->rootIndex()); ++r)
                        dated += !rows->index(r, 3, list->rootIndex()).data().toString().isEmpty() &&
                                 !rows->index(r, 2, list->rootIndex()).data().toString().isEmpty();
                    return dated == 4;
                };
                // Every column within the list's width, none scrolled away.
                const auto everyColumnShown = [&] {
                    const QHeaderView* header = list->header();
                    return header->sectionViewportPosition(3) + header->sectionSize(3) <= list->viewport()->width();
                };
                listed = QTest::qWaitFor(
                    [&] {
                        return everyFileListed() && kavtest::UcieteKolumny(*list, columns).isEmpty() &&
                               everyColumnShown();
                    },
                    60000);
                cut = kavtest::UcieteKolumny(*list, columns);
                if (!everyColumnShown())
                    cut << QStringLiteral("the date column lies beyond the list's width");
                dialog->reject();
            });
            QtDialogService service;
            EXPECT_EQ(open ? service.openFileDialog(options) : service.saveFileDialog(options), std::nullopt);
            EXPECT_TRUE(listed);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
    }
    resetInterfaceLocale();
}

TEST(FileFilter, VbFilterListBecomesQtNameFilters)
{
    EXPECT_EQ(toQtNameFilters("Wszystkie pliki |*.*|*.mdb|*.mdb"),
              (QStringList{"Wszystkie pliki (*)", "*.mdb (*.mdb)"}));
    EXPECT_EQ(toQtNameFilters("Obrazy|*.jpg;*.gif|Tekst|*.txt"),
              (QStringList{"Obrazy (*.jpg *.gif)", "Tekst (*.txt)"}));
    EXPECT_EQ(toQtNameFilters("Bez wzorca"), QStringList{});
    EXPECT_EQ(toQtNameFilters({}), QStringList{});
}
