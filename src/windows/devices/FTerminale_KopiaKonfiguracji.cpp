// The configuration backup of the device window. The reader program works on
// the configuration database too, so it is asked to pause first (slot 002,
// link/UzgodnienieKopii) and TimerKopia waits for its answer; then the
// database is backed up (core/KopiaKonfiguracji), a chosen backup restored, a
// configuration read from a device taken over, and only then is the reader
// program let go on. With the reader program not running all of it happens at
// once.

#include "devices/FTerminale.h"

#include "core/BezWejsciaPonownego.h"
#include "core/KopiaKonfiguracji.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "persons/FOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QTimer>

#include <utility>

using namespace platform::ui;

namespace {

constexpr int TekstKopiaNiepoprawna = 282;  // "Nie będzie można wykonać prawidłowo kopii konfiguracji."
constexpr int TekstMimoTo = 283;            // "Czy pomimo to wprowdzić nowe dane?"
constexpr int TekstTrwaKopia = 979;         // " Proszę czekać. Trwa tworzenie kopii konfiguracji."
constexpr int TekstNiePrzywrocono = 995;    // "Kopia konfiguracji nie została przywrócona."

}  // namespace

void FTerminale::KopiaKonfiguracji_Click()
{
    pozycjaBazy_ = Baza->absolutePosition();
    pozycjaOsob_ = form<FOsoby>().PozycjaOsob();
    if (uzgodnienieKopii_.rozpocznij()) {
        if (!TimerKopia->isActive())
            TimerKopia->start();
        return;
    }
    WykonajKopieKonfiguracji();
    ZakonczKopie();
}

// A tick that comes while the handler waits in a message box is skipped: the
// handler never runs inside itself.
void FTerminale::TimerKopia_Timer()
{
    const BezWejsciaPonownego takt(wTakcieKopii_);
    if (!takt)
        return;

    // Another computer may be using the database as well: no backup is made,
    // and a configuration read back is taken over only on the operator's word.
    if (stanCzytnika().InnyKonfiguratorOstrzezony) {
        TimerKopia->stop();
        const bool mimoTo = dialogs().messageBox(PodajTekst(TekstKopiaNiepoprawna) + QStringLiteral("\r\n") +
                                                     PodajTekst(TekstMimoTo),
                                                 MsgButtons::OKCancel, MsgIcon::Critical) == MsgResult::OK;
        // A restore waits for a backup made first: it is dropped, not kept for the next one.
        if (std::exchange(PrzywrocKopie, false))
            dialogs().messageBox(PodajTekst(TekstNiePrzywrocono), MsgButtons::OK, MsgIcon::Exclamation);
        if (!mimoTo && std::exchange(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje, false))
            UstawZajetosc(false);  // the configuration read is not taken over: the window is usable again
        ZakonczKopie();
        return;
    }

    const QString czekaj = PodajTekst(TekstTrwaKopia);
    Komunikat->setText(czekaj);
    form<FOsoby>().PokazKomunikat(czekaj);
    if (!uzgodnienieKopii_.takt())
        return;
    TimerKopia->stop();
    WykonajKopieKonfiguracji();
    ZakonczKopie();
}

void FTerminale::WykonajKopieKonfiguracji()
{
    std::optional<QString> doPrzywrocenia;
    if (std::exchange(PrzywrocKopie, false))
        doPrzywrocenia = PlikKopiiDoPrzywrocenia;

    ZwolnijBazyOkien();
    const WynikKopiiKonfiguracji wynik = KopiujBazeKonfiguracji(doPrzywrocenia);
    OtworzBazyOkien(wynik.przywrocono);

    for (const Wiadomosc& wiadomosc : wynik.wiadomosci)
        wiadomosc.pokaz();
    form<FOsoby>().PokazKomunikat(QString());
    Komunikat->setText(QString());
}

void FTerminale::ZakonczKopie()
{
    // Lowered before the take-over, so that no later backup acts on it.
    if (std::exchange(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje, false))
        OdbierzKonfiguracjeUrzadzenia();
    uzgodnienieKopii_.zakoncz();
}

void FTerminale::ZwolnijBazyOkien()
{
    Baza->close();
    // The chooser's persons are found anew at the next search.
    BazaListy->close();
    form<FOsoby>().ZwolnijBazeOsob();
}

void FTerminale::OtworzBazyOkien(bool przywrocono)
{
    form<FOsoby>().OtworzBazeOsob(pozycjaOsob_);
    if (przywrocono) {
        // Another database: its devices, the current one again when it has
        // it (the first otherwise), with its persons.
        WypelnijSiatkeUrzadzen();
        int wiersz = 1;
        for (int r = 1; r <= int(urzadzenia_.size()); ++r)
            if (NumerWDGU(r) == biezaceUrzadzenie().Numer())
                wiersz = r;
        ZaznaczWDGU(wiersz, 0, PominietyWDGU(wiersz));
    }
    // Failures here are not shown: the grid stays empty until its next refresh.
    try {
        if (!Baza->isOpen())
            Baza->refresh();
    } catch (const platform::db::DbError&) {
        return;
    }
    if (!przywrocono)
        Baza->moveToPosition(pozycjaBazy_);
}
