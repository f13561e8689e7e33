// kavkon-install FOLDER: lays out a new installation folder (FOLDER/bazy with
// the four databases at the current layout and the first operator) and
// prints the first operator's login entry once.
#include "core/GrupaInstalacji.h"
#include "core/NowaInstalacja.h"
#include "files/SharedAccess.h"
#include "ui/UnattendedDialogs.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    platform::files::useGroupSharedMode();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Usage: kavkon-install FOLDER\n");
        return 2;
    }
    // The tool has no windows: a message the database code would show goes
    // to the error output, and every question is answered the cautious way.
    const platform::ui::UnattendedDialogs konsola(
        [](const char*, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    // A file or folder that can't be the group's of its folder is named once.
    platform::files::setGroupRefused([](const QString& path, const QString& group) {
        std::fprintf(stderr, "kavkon-install: %s\n", qPrintable(WiadomoscOGrupieInstalacji(path, group).tekst));
    });
    try {
        const QString wpis = UtworzNowaInstalacje(args.at(1));
        std::printf("ID+PIN: %s\n", qPrintable(wpis));
        return 0;
    } catch (const BladNowejInstalacji& blad) {
        std::fprintf(stderr, "kavkon-install: %s\n", blad.what());
        return 1;
    }
}
