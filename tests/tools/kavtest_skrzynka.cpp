// kavtest-skrzynka FOLDER: writes a text into rows 001..005 of devices
// 0100..0119 of the installation's mailbox through the program's accessor,
// creating the rows that are missing. The tests start two at once to see
// that concurrent writers never create a row twice.
#include "core/Instalacja.h"
#include "link/CzytajZapiszKlucz.h"
#include "state/Opcje.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kavtest-skrzynka FOLDER\n");
        return 2;
    }
    opcje().SciezkaBazowa = QString::fromLocal8Bit(argv[1]);
    ZbudujPolaczenia();
    OtworzBazeKlucze();
    // Both writers start together: each waits for the go file of the test.
    while (!QFile::exists(opcje().SciezkaBazowa + QStringLiteral("/start")))
        QThread::msleep(1);
    int bledy = 0;
    for (int urzadzenie = 100; urzadzenie < 120; ++urzadzenie) {
        for (std::uint8_t wiersz = 1; wiersz <= 5; ++wiersz) {
            WierszKlucza wartosci;
            wartosci.TXT = QStringLiteral("stan %1").arg(QCoreApplication::applicationPid());
            if (!CzytajZapiszKlucz(QString::number(urzadzenie), wiersz, TrybKlucza::TXT, wartosci).zapisano)
                ++bledy;
        }
    }
    return bledy == 0 ? 0 : 1;
}
