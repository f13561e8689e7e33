// The commands of the pending-change indicators (LAktualizacja): the list of
// person rows waiting to be sent, and the update command that queues the
// records of the devices marked for sending (link/ZmianyOczekujace).

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "link/PlikDoWyslania.h"
#include "link/ZmianyOczekujace.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

using namespace platform::ui;

namespace {

constexpr int TekstDaneDoAktualizacji = 456;  // "Dane do aktualizacji"
constexpr int TekstBladPoprzedniejWysylki = 277;
constexpr int TekstWyslacPonownie = 278;

}  // namespace

void FTerminale::LAktualizacja_Click(int Index)
{
    zmianyDoWyslania().AktualizujPoAktywacji = false;
    if (Index == 0)
        PokazOsobyDoWyslania();
    else
        WyslijAktualizacje();
}

void FTerminale::PokazOsobyDoWyslania()
{
    Komunikat->setText(PodajTekst(TekstDaneDoAktualizacji));
    PokazWidok(WidokOsob::Oczekujace());
    if (Baza->recordCount() == 0) {
        zmianyDoWyslania().ZmianyOsobDoWyslania = false;
        PokazOsobyUrzadzenia(biezaceUrzadzenie().Numer(), WidokOsob::Porzadek::IdTerm);
    }
}

void FTerminale::WyslijAktualizacje()
{
    // The reply to the last send is an error: its returned records may go again.
    if (PoprzedniaWysylkaBledna()) {
        const QString pytanie = PodajTekst(TekstBladPoprzedniejWysylki) + QStringLiteral("\r\n") +
                                PodajTekst(TekstWyslacPonownie);
        if (dialogs().messageBox(pytanie, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("ERROR")) ==
            MsgResult::Yes) {
            if (const std::optional<Wiadomosc> blad = PrzepiszNieWyslaneDane()) {
                blad->pokaz();
                return;
            }
        }
    }
    const WynikAktualizacji wynik = WyslijZmianyUrzadzen(sesja().IdOperatora());
    if (wynik.blad)
        wynik.blad->pokaz();
    if (wynik.uruchomWysylke)
        UruchomWysylke();
}
