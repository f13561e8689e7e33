// kavtest-start FOLDER: runs the program's start-up on the installation in
// FOLDER (which is also the program folder) without a screen, then ends. The
// tests start several at once to see what concurrent starts leave. Messages
// go to the error output; every question gets the cautious answer.
#include "core/Instalacja.h"
#include "main/Main.h"
#include "time/Clock.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>

namespace {

class BezOkien : public platform::ui::DialogService {
public:
    platform::ui::MsgResult messageBox(const QString& text, platform::ui::MsgButtons buttons, platform::ui::MsgIcon,
                                       const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return buttons == platform::ui::MsgButtons::OK ? platform::ui::MsgResult::OK : platform::ui::MsgResult::Cancel;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        std::fprintf(stderr, "input: %s\n", qPrintable(prompt));
        return {};
    }
    std::optional<QString> openFileDialog(const platform::ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFileDialog(const platform::ui::FileDialogOptions&) override { return std::nullopt; }
    platform::ui::PrinterDialogResult printerDialog(QPrinter&) override
    {
        return platform::ui::PrinterDialogResult::Cancelled;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kavtest-start FOLDER\n");
        return 2;
    }
    BezOkien bezOkien;
    platform::ui::setDialogService(&bezOkien);
    UstawFolderProgramu(QString::fromLocal8Bit(argv[1]));
    // Every reading of the clock moves it on, so the start-up's pauses pass at once.
    platform::time::setFixedTime(QDateTime::currentDateTime(), 50);
    Main();
    return 0;
}
