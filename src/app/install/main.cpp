// kavkon-install FOLDER: lays out a new installation folder (FOLDER/bazy with
// the four databases at the current layout and the first operator) and
// prints the first operator's login entry once.
#include "core/NowaInstalacja.h"
#include "files/SharedAccess.h"
#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The tool has no windows: a message the database code would show goes to
// the error output, and every question is answered the cautious way.
class KonsolaZamiastOkien : public platform::ui::DialogService {
public:
    platform::ui::MsgResult messageBox(const QString& text, platform::ui::MsgButtons buttons, platform::ui::MsgIcon,
                                       const QString&) override
    {
        wypisz(text);
        return buttons == platform::ui::MsgButtons::OK ? platform::ui::MsgResult::OK : platform::ui::MsgResult::Cancel;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        wypisz(prompt);
        return {};
    }
    std::optional<QString> openFileDialog(const platform::ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFileDialog(const platform::ui::FileDialogOptions&) override { return std::nullopt; }
    platform::ui::PrinterDialogResult printerDialog(QPrinter&) override
    {
        return platform::ui::PrinterDialogResult::Cancelled;
    }

    static void wypisz(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

}  // namespace

int main(int argc, char* argv[])
{
    platform::files::useGroupSharedMode();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: kavkon-install FOLDER\n");
        return 2;
    }
    KonsolaZamiastOkien konsola;
    platform::ui::setDialogService(&konsola);
    try {
        const QString wpis = UtworzNowaInstalacje(args.at(1));
        std::printf("ID+PIN: %s\n", qPrintable(wpis));
        return 0;
    } catch (const BladNowejInstalacji& blad) {
        std::fprintf(stderr, "kavkon-install: %s\n", blad.what());
        return 1;
    }
}
