// kavtest-awaria FOLDER N WORK...: runs one piece of the program's work on
// the installation in FOLDER and ends the process at once, as a crash would,
// when the work changes its N-th row in any database (N = 0: never). The
// tests run it with N = 1, 2, ... and then run the work again, to see that
// whatever a crash leaves behind, the next run makes whole.
//
//   naprawa        the repair of the event database, two rows a slice
//   odbior NUMER   the take-over of the configuration read back from device
//                  NUMER, PINs and cards taken from the device
//
// Exits 0 when the work ended, KodAwarii at the crash, 2 on wrong arguments.
#include "core/Instalacja.h"
#include "core/NaprawaZdarzen.h"
#include "link/OdbiorKonfiguracji.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "tables/Terminale.h"
#include "ui/UnattendedDialogs.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int KodAwarii = 9;

long long granica = 0;
long long zmiany = 0;

void PoliczZmiane(void*, int, const char*, const char*, sqlite3_int64)
{
    if (++zmiany == granica)
        std::_Exit(KodAwarii);  // no destructor, no commit, no flush: a crash
}

// Every connection the process opens counts its row changes.
int NaKazdymPolaczeniu(sqlite3* baza, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(baza, PoliczZmiane, nullptr);
    return SQLITE_OK;
}

int Naprawa()
{
    NaprawaZdarzen naprawa;
    if (const std::optional<Wiadomosc> blad = naprawa.otworz()) {
        std::fprintf(stderr, "%s\n", qPrintable(blad->tekst));
        return 1;
    }
    for (;;) {
        int wPlastrze = 0;
        const NaprawaZdarzen::Plaster plaster = naprawa.dopiszPlaster([&] { return ++wPlastrze < 2; });
        if (plaster.blad) {
            std::fprintf(stderr, "%s\n", qPrintable(plaster.blad->tekst));
            return 1;
        }
        if (plaster.koniec)
            return 0;
    }
}

int Odbior(const QString& numer)
{
    OtworzBazeTerminale();
    const Urzadzenie urzadzenie = CzytajUrzadzenie(numer).value_or(Urzadzenie{});
    const KontekstKonfiguracji kontekst{numer, urzadzenie.Idtypu, urzadzenie.WersjaDEP, stanInstalacji().PrefiksKarty,
                                        opcje().ZapisKartHex};
    const std::optional<KonfiguracjaUrzadzenia> konfiguracja = CzytajOdczytanaKonfiguracje(kontekst);
    if (!konfiguracja)
        return 1;
    const WynikOdbioru wynik = OdbierzKonfiguracje(*konfiguracja, {kontekst, true}, [](int) {});
    return wynik.blad || wynik.bledne > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumenty = app.arguments();
    if (argumenty.size() < 4) {
        std::fprintf(stderr, "Usage: kavtest-awaria FOLDER N naprawa | odbior NUMER\n");
        return 2;
    }
    granica = argumenty[2].toLongLong();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(NaKazdymPolaczeniu));
    const platform::ui::UnattendedDialogs bezOkien([](const char* rodzaj, const QString& tekst) {
        std::fprintf(stderr, "%s: %s\n", rodzaj, qPrintable(tekst));
    });
    opcje().SciezkaBazowa = argumenty[1];
    ZbudujPolaczenia();
    if (argumenty[3] == QLatin1String("naprawa"))
        return Naprawa();
    if (argumenty[3] == QLatin1String("odbior") && argumenty.size() == 5)
        return Odbior(argumenty[4]);
    return 2;
}
