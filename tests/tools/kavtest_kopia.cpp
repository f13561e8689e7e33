// kavtest-kopia FOLDER konfiguracja|zdarzenia: makes the configuration
// backup, or the event deletion's archive copy (its preparation, without
// the question), of the installation in FOLDER as the program makes them.
// The tests start it with a limit on the size of the files it may write, so
// that the system kills it in the middle of the copy. Messages go to the
// error output.
#include "core/Instalacja.h"
#include "core/KopiaKonfiguracji.h"
#include "core/UsuwanieZdarzen.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "ui/UnattendedDialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[2], "konfiguracja") != 0 && std::strcmp(argv[2], "zdarzenia") != 0)) {
        std::fprintf(stderr, "Usage: kavtest-kopia FOLDER konfiguracja|zdarzenia\n");
        return 2;
    }
    const platform::ui::UnattendedDialogs bezOkien([](const char* rodzaj, const QString& tekst) {
        std::fprintf(stderr, "%s: %s\n", rodzaj, qPrintable(tekst));
    });
    opcje().SciezkaBazowa = QString::fromLocal8Bit(argv[1]);
    ZbudujPolaczenia();
    if (std::strcmp(argv[2], "konfiguracja") == 0)
        return KopiujBazeKonfiguracji(std::nullopt).plikKopii.isEmpty() ? 1 : 0;
    return PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {}).blad ? 1 : 0;
}
