// The status timer of the device window (TimerTerm, every 500 ms from the
// load on, hidden or shown): the steps of link/TaktStatusu,
// link/ObecnoscCzytnika and link/TozsamoscKomputera decide, this file shows.
// Its message boxes keep the timers running, so a tick may run inside an
// earlier one: every step has already changed its state when its box opens.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "core/ZakonczenieProgramu.h"
#include "link/ObecnoscCzytnika.h"
#include "link/TaktStatusu.h"
#include "link/TekstRaportow.h"
#include "link/TozsamoscKomputera.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/Colors.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QFrame>
#include <QGroupBox>
#include <QToolButton>

using namespace platform::ui;

namespace {

constexpr VbColor KolorBrakuPolaczenia = 0x0000FF;  // red
constexpr VbColor KolorPolaczenia = 0x00FF00;       // green
constexpr VbColor KolorBezStanu = 0xC0C0C0;         // silver
constexpr VbColor KolorPrzycisku = 0x94957D;        // the window's own
constexpr VbColor KolorMrugniecia = vbcolor::Red;

constexpr int TekstAktualizacjaUdana = 986;  // "Aktualizacja danych powiodła się."
constexpr int TekstBladPrzesylania = 988;    // "Wystąpił błąd w przesyłaniu danych."
constexpr int TekstPytanieOKonfiguracje = 985;

VbColor KolorStanu(const QString& stan)
{
    return BrakPolaczenia(stan) ? KolorBrakuPolaczenia : KolorPolaczenia;
}

VbColor KolorTla(const QToolButton& przycisk)
{
    return toVbColor(przycisk.palette().color(QPalette::Button));
}

void UstawKolorTla(QToolButton& przycisk, VbColor kolor)
{
    QPalette paleta = przycisk.palette();
    paleta.setColor(QPalette::Button, fromVbColor(kolor));
    paleta.setColor(QPalette::Window, fromVbColor(kolor));
    przycisk.setPalette(paleta);
    przycisk.setAutoFillBackground(true);
}

// An indicator of pending changes: while they are pending its frame shows,
// its button blinks red and its label red and white; otherwise the frame
// hides and the button keeps the window's colour.
void Mrugaj(bool oczekuja, QFrame& ramka, QToolButton& przycisk, Label& etykieta)
{
    ramka.setVisible(oczekuja);
    if (!oczekuja) {
        UstawKolorTla(przycisk, KolorPrzycisku);
        return;
    }
    UstawKolorTla(przycisk, KolorTla(przycisk) == KolorMrugniecia ? KolorPrzycisku : KolorMrugniecia);
    etykieta.setBackColor(etykieta.backColor() == vbcolor::White ? vbcolor::Red : vbcolor::White);
}

}  // namespace

void FTerminale::TimerTerm_Timer()
{
    PokazStanPolaczenia(StanPolaczenia(biezaceUrzadzenie().Numer()));

    if (PoliczTakt(taktStatusu_)) {
        if (const std::optional<Wiadomosc> ostrzezenie = SprawdzTozsamoscKomputera())
            ostrzezenie->pokaz();
        PokazWidokCzytnika(SprawdzObecnoscCzytnika(Komunikat->text()));
    }
    PokazWidokCzytnika(PokazStanCzytnika(taktStatusu_.Mrugniecie, Komunikat->text()));

    if (const std::optional<UstawieniaRaportow> ustawienia =
            NoweUstawieniaRaportow(taktStatusu_.OstatnieUstawieniaRaportow))
        PokazUstawieniaRaportow(*ustawienia);

    // From here on a step that fails is passed over and the next one runs.
    KrokBezBledow([this] {
        if (WizytowkaDoPokazania) {
            WizytowkaDoPokazania = false;
            PokazWizytowkeOsoby(IdOsobyDoWizytowki);
        }
    });
    KrokBezBledow([this] { PokazWskazniki(); });
    KrokBezBledow([this] { PokazOdczytKonfiguracji(); });
    KrokBezBledow([this] { PokazOdpowiedzDodaj(); });
    KrokBezBledow([this] { OdswiezPanel(); });
}

// The current device's connection in the card's first line (while the reader
// program runs and the card shows no person) and in the panel's lamp.
void FTerminale::PokazStanPolaczenia(const QString& stan)
{
    if (stanCzytnika().ProgramOdczytuAktywny && !WizytowkaOsoby) {
        Wizytowka(0).setBackColor(KolorStanu(stan));
        Wizytowka(0).setText(stan);
    } else {
        Wizytowka(0).setBackColor(KolorBezStanu);
    }
    if (!Frame1(1).isHidden())
        Label3(0).setBackColor(KolorStanu(stan));
}

void FTerminale::PokazWskazniki()
{
    const ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    Mrugaj(zmiany.ZmianyOsobDoWyslania, Frame2(0), Przycisk(5), LAktualizacja(0));
    UwzglednijZmianeUrzadzen();
    Mrugaj(zmiany.ZmianaListyUrzadzen, Frame2(1), Narzedzia(0), LAktualizacja(1));
}

// The reply to "KONFIG": an accepted configuration is taken over after a
// backup; a refused one is deleted.
void FTerminale::PokazOdczytKonfiguracji()
{
    const std::optional<KrokOdczytuKonfiguracji> krok = OdczytKonfiguracji();
    if (!krok)
        return;
    Komunikat->setText(krok->komunikat);
    switch (krok->odpowiedz) {
    case OdpowiedzKonfig::Czekam:
        break;
    case OdpowiedzKonfig::Blad:
        UstawZajetosc(false);
        break;
    case OdpowiedzKonfig::Gotowa:
        if (dialogs().messageBox(PodajTekst(TekstPytanieOKonfiguracje), MsgButtons::YesNo) == MsgResult::Yes) {
            zmianyDoWyslania().WprowadzOdczytanaKonfiguracje = true;
            KopiaKonfiguracji_Click();
        } else {
            UstawZajetosc(false);
            UsunOdczytanaKonfiguracje(biezaceUrzadzenie().Numer());
        }
        break;
    }
}

void FTerminale::PokazOdpowiedzDodaj()
{
    switch (SprawdzOdpowiedzDodaj()) {
    case OdpowiedzDodaj::OK:
        Komunikat->setText(PodajTekst(TekstAktualizacjaUdana));
        break;
    case OdpowiedzDodaj::Blad:
        Komunikat->setText(PodajTekst(TekstBladPrzesylania));
        break;
    default:
        break;
    }
}

// The panel frame of a TROM device follows its rows; its lamp blinks black.
void FTerminale::OdswiezPanel()
{
    if (Frame1(1).isHidden() || EdycjaParametrowUrzadzenia)
        return;
    PokazStanUrzadzenia();
    if (taktStatusu_.Mrugniecie)
        Label3(0).setBackColor(vbcolor::Black);
}
