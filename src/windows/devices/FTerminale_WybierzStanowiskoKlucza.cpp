// Who may take a key: the key position asked for, from the person action
// menu and the print menu.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "reguly/KodStanowiska.h"
#include "reguly/RodzinaUrzadzenia.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

using namespace platform::ui;

namespace {

constexpr int TekstBlednaDana = 17;         // "Błędna dana"
constexpr int TekstPodajStanowisko = 50;    // "Proszę podać numer stanowiska."
constexpr int TekstWyborStanowiska = 51;    // "Wybór stanowiska."
constexpr int TekstZakresStanowiska = 54;   // "Numer stanowiska musi sie zawierać"
constexpr int TekstOdDo192 = 55;            // "w przedziale od 1 do 192."
constexpr int TekstNieDotyczyTROM = 59;     // "Dostęp do stanowisk nie dotyczy TROM."
constexpr int TekstZmienNaKAV = 60;         // "Proszę zmienić urządzenie na KAV."
// Only the answer's first three characters are read.
constexpr int ZnakiOdpowiedzi = 3;

}  // namespace

void FTerminale::WybierzStanowiskoKlucza()
{
    if (const std::optional<QString> stanowisko = ZapytajOStanowiskoKlucza())
        PokazOsobyZDostepemDoKlucza(*stanowisko);
    // Whatever the answer, a printout waiting for the choice goes on.
    OczekiwanieNaWybor = false;
}

std::optional<QString> FTerminale::ZapytajOStanowiskoKlucza()
{
    PokazOpisUrzadzenia(biezaceUrzadzenie().Numer());
    if (biezaceUrzadzenie().Typ() == IdTypuTROM) {
        dialogs().messageBox(PodajTekst(TekstNieDotyczyTROM) + u'\r' + PodajTekst(TekstZmienNaKAV), MsgButtons::OK,
                             MsgIcon::Exclamation);
        return std::nullopt;
    }
    const QString pytanie = Wizytowka(0).text() + u'\r' + Wizytowka(1).text() + u'\r' +
                            PodajTekst(TekstPodajStanowisko);
    for (;;) {
        const QString odpowiedz = dialogs().inputBox(pytanie, PodajTekst(TekstWyborStanowiska));
        if (odpowiedz.isEmpty())
            return std::nullopt;
        const double numer = CalkowitaZTekstu(QStringView(odpowiedz).left(ZnakiOdpowiedzi));
        if (numer >= 1 && numer <= OstatniaPozycja)
            return KodTrzyCyfry(int(numer));
        dialogs().messageBox(PodajTekst(TekstBlednaDana) + u'\r' + PodajTekst(TekstZakresStanowiska) + u'\r' +
                                 PodajTekst(TekstOdDo192),
                             MsgButtons::OK, MsgIcon::Critical);
    }
}
