// The file reader's run, and device files ("osb").
#include "import/FormImport.h"

#include "core/Czekaj.h"
#include "core/KartaImportu.h"
#include "core/OsobyImportu.h"
#include "core/PlikKonfiguracji.h"
#include "core/PlikTekstowyImportu.h"
#include "core/PlikUrzadzeniaImportu.h"
#include "core/RaportyOdczytu.h"
#include "files/RecordFile.h"
#include "state/Opcje.h"
#include "tables/Terminale.h"
#include "ui/DialogService.h"
#include "ui/Twips.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>

using platform::ui::dialogs;

namespace {

// How long the end of a run waits for the report's lock another computer
// holds, and how often it tries meanwhile.
constexpr int CzekanieNaRaportMs = 10000;
constexpr int OdstepProbRaportuMs = 100;

}  // namespace

// The path alone picks the reader: a text kind goes to CzytajPlikTekstowy, a name ending in "osb"
// to CzytajPlikUrzadzenia. Both readers only queue or write report lines; finishing and closing
// the reports is done here.
void FormImport::OdczytDanychZPliku(bool zapis)
{
    const std::optional<RodzajPlikuTekstowego> tekstowy = RodzajPlikuTekstowegoZeSciezki(PlikImportu);
    std::optional<QString> numer;
    // The assignment inside the condition fills numer for "osb" paths only. A refusal returns
    // before the list is cleared, so the log of the previous run stays on screen.
    if (PlikImportu.endsWith(QLatin1String("osb")) && !(numer = UrzadzeniePlikuOsb()))
        return;

    ListBazy->clear();
    DoGrid(QStringLiteral("x"));
    WyczyscPostep();
    // However the run ends, the log list is shown and usable again after it.
    const auto koniec = qScopeGuard([this] {
        DoGrid(QStringLiteral("x"));
        ListBazy->setVisible(true);
        ListBazy->setEnabled(true);
    });
    // Taken before reading and compared after it, so a run that added nobody does not rewrite the
    // options file.
    const long noweId = opcje().NoweIdOsoby;
    {
        // The block ends the life of raporty before the options are saved. When otworz() fails,
        // the return skips the reading and that save, but the guard above still runs.
        RaportyOdczytu raporty;
        if (const std::optional<Wiadomosc> blad = raporty.otworz()) {
            blad->pokaz();
            return;
        }
        if (tekstowy)
            CzytajPlikTekstowy(zapis, *tekstowy, raporty);
        else if (numer)
            CzytajPlikUrzadzenia(zapis, *numer, raporty);
        // Reached also when a reader gave up early, for example with no separator typed. Pending
        // lines must be appended before zamknij() closes the reports.
        DokonczRaport(raporty);
        PokazWiadomosc(raporty.zamknij());
    }
    // The counter of new IDs reaches the options file after every run that moved it.
    if (opcje().NoweIdOsoby != noweId)
        PokazWiadomosc(ZapiszPlikKonfiguracji());
}

// Each round makes one try at once, then waits up to 10000 ms with tries at least 100 ms apart, so
// about 100 at most, and then asks. Yes starts another round; any other answer leaves the pending
// lines unwritten.
void FormImport::DokonczRaport(RaportyOdczytu& raporty)
{
    while (!raporty.dopiszOczekujace()) {
        // Another computer appends its line in a moment: its lock is waited
        // for a while, the window going on, before the operator is asked.
        const QDeadlineTimer koniec(CzekanieNaRaportMs);
        QElapsedTimer odProby;
        odProby.start();
        CzekajAz([&] {
            // True here only ends the wait and does not mean that the lines were written, which is
            // why the pending count is looked at afterwards.
            if (koniec.hasExpired())
                return true;
            if (odProby.elapsed() < OdstepProbRaportuMs)
                return false;
            odProby.restart();
            return raporty.dopiszOczekujace();
        });
        if (raporty.oczekujace() == 0)
            return;
        if (dialogs().messageBox(raporty.pytanieOZajetyRaport(), platform::ui::MsgButtons::YesNo,
                                 platform::ui::MsgIcon::Exclamation)
            != platform::ui::MsgResult::Yes)
            return;
    }
}

// Gives the number only when the name yields one and CzytajUrzadzenie finds the device. Either
// refusal is shown to the operator here, so the caller just returns.
std::optional<QString> FormImport::UrzadzeniePlikuOsb()
{
    const QString nazwa = QFileInfo(PlikImportu).fileName();
    const std::optional<QString> numer = NumerUrzadzeniaZPlikuOsb(PlikImportu);
    QString odmowa;
    if (!numer) {
        odmowa = QStringLiteral("Nazwa pliku %1 nie kończy się numerem urządzenia od 0001 do 9998 (np. KAV0012.osb).")
                     .arg(nazwa);
    } else if (!CzytajUrzadzenie(*numer)) {
        odmowa = QStringLiteral("Urządzenia %1 z nazwy pliku %2 nie ma w bazie.").arg(*numer, nazwa);
    } else {
        return numer;
    }
    dialogs().messageBox(odmowa + QStringLiteral("\rPlik nie został odczytany."), platform::ui::MsgButtons::OK,
                         platform::ui::MsgIcon::Exclamation);
    return std::nullopt;
}

void FormImport::CzytajPlikUrzadzenia(bool zapis, const QString& numer, RaportyOdczytu& raporty)
{
    // Twips of the progress bar for one record, in whole numbers: a window 10800 wide gives (10800
    // - 800) / 1000 = 10, so record 51 stands at 500.
    const int krok = (platform::ui::widthTwips(this) - 800) / 1000;
    platform::ui::setWidthTwips(ListBazy, platform::ui::screenWidthTwips() - 200);
    platform::files::RandomAccessFile plik;
    // A file gone since it was chosen is not made anew.
    if (!QFileInfo(PlikImportu).isFile() || !plik.open(PlikImportu, DlugoscRekorduOsb)) {
        PokazBladFormatu(QStringLiteral("Nie można otworzyć pliku ") + PlikImportu + QStringLiteral(": ")
                         + plik.errorString());
        return;
    }
    // The count of records is fixed and not taken from the file's size. Slices count from 0 and
    // records from 1, hence n = k + 1. The lambda holds references to locals, so the slices must
    // be finished before this method returns.
    WPlasterkach(RekordyPlikuOsb, [&](int k) {
        const int n = k + 1;
        const RekordOsb rekord = CzytajRekordOsb(plik.get(n));
        const WpisOsobyTab wpis = WpisZRekorduOsb(n, rekord);
        WpiszDoOsobyTab(n, wpis);
        // A record without a person still fills its place in OsobyTab above, but it is neither
        // checked nor logged.
        if (rekord.jestOsoba() && zapis) {
            const WynikKarty wynik = SprawdzCzyJestTakaKarta(wpis.Karta.tekst(), rekord.Nazwisko, n);
            Loguj(wynik.Dziennik);
            if (wynik.JestTakaKarta) {
                const QString karta = KartaImportuWOsobach(wpis.Karta.tekst());
                DoGrid(LiniaZnanejKartyOsb(numer, n, rekord, wpis, wynik.OpisZnalezionejOsoby, karta));
                raporty.raport(LiniaRaportuOsb(numer, n, rekord, wpis, wynik.OpisZnalezionejOsoby, karta));
            }
            // Independent of whether the card was known: an ID above 0 is all that the right
            // needs.
            if (wynik.IdOsoby > 0)
                DopiszDoDepozytorow({numer, rekord.Nazwisko, rekord.Stanowiska, wynik.IdOsoby, rekord.Tryb, rekord.Bramka});
        }
        // Logged in a preview and in a writing run alike, after any line about a known card.
        if (rekord.jestOsoba())
            DoGrid(LiniaOsobyOsb(numer, qlonglong(opcje().NoweIdOsoby) + n - 1, rekord, wpis));
        PokazPostep(n, krok * (n - 1));
    });
}
