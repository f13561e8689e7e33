// The send timer of the device window (TimerWysylka, 500 ms while a send
// runs): the steps of link/Wysylka decide, this file shows them. While the
// send waits for the reader program the window is busy (pointer 99, persons
// grid hidden); its status text is copied to the persons window and the
// configuration window.

#include "devices/FTerminale.h"

#include "core/BezWejsciaPonownego.h"
#include "core/Czekaj.h"
#include "core/PodajTekst.h"
#include "devices/FNazwyKluczy.h"
#include "link/Wysylka.h"
#include "persons/FOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QTimer>

using namespace platform::ui;

namespace {

constexpr int TekstWylaczony = 981;      // "Program KAV-READ jest wyłączony."
constexpr int TekstProszeCzekac = 987;   // "Proszę czekać na wprowadzenie zmian."
constexpr int TekstBladPrzesylania = 988;
constexpr int TekstZmianaKomunikacji = 989;
constexpr int TekstSukces = 10001;       // "Wprowadzanie zmian zakończyło się sukcesem."
constexpr VbColor KolorKomunikatu = 0xE0E0E0;
constexpr int PrzyciskOsobUrzadzenia = 4;

// The trimming lets a type name padded with blanks still match; the comparison is case-sensitive.
bool TypTROM()
{
    return biezaceUrzadzenie().NazwaTypu().trimmed() == QLatin1String("TROM");
}

}  // namespace

// Each call clears dodajWTejWysylce_, even when the timer already runs. A running timer is left
// alone, because QTimer::start would begin its interval again and delay the next tick.
void FTerminale::UruchomWysylke()
{
    dodajWTejWysylce_ = false;
    if (!TimerWysylka->isActive())
        TimerWysylka->start();
}

void FTerminale::TimerWysylka_Timer()
{
    // Message boxes and waits inside a step can let the timer fire again. The guard makes such a
    // nested tick return at once, so no step runs twice at the same time.
    const BezWejsciaPonownego takt(wTakcieWysylki_);
    if (!takt)
        return;

    if (!stanCzytnika().ProgramOdczytuAktywny) {
        dialogs().messageBox(PodajTekst(TekstWylaczony));
        PokazKomunikatWysylki(PodajTekst(TekstWylaczony), true, OknoKonfiguracjiWidoczne());
        ZatrzymajWysylke();
        return;
    }
    // Busy is set again at every tick; a step that gets its final reply clears it.
    UstawZajetosc(true);
    PokazKomunikatWysylki(PodajTekst(TekstProszeCzekac), true, OknoKonfiguracjiWidoczne());

    // A step that stops the timer lets the tick run to its end.
    WysylkaOsobWTakcie();
    WysylkaUrzadzenWTakcie();
    WysylkaDodajWTakcie();
    if (WysylkaZakonczona())
        ZatrzymajWysylke();
}

void FTerminale::WysylkaOsobWTakcie()
{
    // Each final reply clears the busy state, which brings the persons grid back. Other replies
    // fall to the default and leave the window busy until a later tick.
    const KrokOsob krok = WysylkaOsob();
    switch (krok.odpowiedz) {
    case OdpowiedzOsob::OK:
        OdswiezBaze();
        UstawZajetosc(false);
        PokazKomunikatWysylki(PodajTekst(TekstSukces), true, false);
        form<FOsoby>().UstawPrzejscieDoWysylki(false);
        Czekaj(1);
        Komunikat->setBackColor(KolorKomunikatu);
        PokazOsobyUrzadzenia(biezaceUrzadzenie().Numer());
        break;
    case OdpowiedzOsob::Blad:
        UstawZajetosc(false);
        PokazKomunikatWysylki(PodajTekst(TekstBladPrzesylania), true, false);
        // The bare stop is enough here, as the busy state was cleared two lines above.
        TimerWysylka->stop();
        OdswiezBaze();
        break;
    case OdpowiedzOsob::BladZapisu:
        // BladZapisu must come with a message in krok.blad, since it is read here without a test.
        krok.blad->pokaz();
        ZatrzymajWysylke();
        break;
    default:
        break;
    }
}

void FTerminale::WysylkaUrzadzenWTakcie()
{
    switch (WysylkaUrzadzen()) {
    case OdpowiedzUrzadzen::OK:
        UstawZajetosc(false);
        PokazKomunikatWysylki(PodajTekst(TekstSukces), false, true);
        Komunikat->setBackColor(KolorKomunikatu);
        if (TypTROM())
            EdycjaParametrowUrzadzenia = false;
        if (OknoKonfiguracjiWidoczne())
            form<FNazwyKluczy>().PokazKlucze(QString(), QString(), 0);
        // Sending the persons can be queued behind the configuration. The flag is cleared before
        // the button's handler runs, so a later OK does not start it again.
        if (zmianyDoWyslania().WyslijOsobyPoKonfiguracji) {
            zmianyDoWyslania().WyslijOsobyPoKonfiguracji = false;
            Przycisk_Click(PrzyciskOsobUrzadzenia);
        }
        break;
    case OdpowiedzUrzadzen::Blad:
        UstawZajetosc(false);
        PokazKomunikatWysylki(PodajTekst(TekstBladPrzesylania), false, true);
        break;
    default:
        break;
    }
}

void FTerminale::WysylkaDodajWTakcie()
{
    // The message text and the error are tested separately, so one tick may show both. An error
    // ends the whole send, not just this step.
    const KrokDodaj krok = WysylkaDodaj(dodajWTejWysylce_);
    if (krok.wyslano)
        PokazKomunikatWysylki(PodajTekst(TekstZmianaKomunikacji), false, true);
    if (krok.blad) {
        krok.blad->pokaz();
        ZatrzymajWysylke();
    }
}

// Ends the send for the whole window: without clearing busy here, the pointer and the hidden grid
// would stay as the last tick left them.
void FTerminale::ZatrzymajWysylke()
{
    TimerWysylka->stop();
    UstawZajetosc(false);
}

void FTerminale::UstawZajetosc(bool zajety)
{
    setMousePointer(this, zajety ? mousepointer::Custom : mousepointer::Default);
    DGO->setVisible(!zajety);
}

// This window's own text is set whatever the flags say. The configuration window gets it only if
// already loaded, though it may be hidden; a caller that wants it visible as well passes
// OknoKonfiguracjiWidoczne().
void FTerminale::PokazKomunikatWysylki(const QString& tekst, bool oknuOsob, bool oknuKonfiguracji)
{
    Komunikat->setText(tekst);
    if (oknuOsob)
        form<FOsoby>().PokazKomunikat(tekst);
    if (oknuKonfiguracji && isFormLoaded<FNazwyKluczy>())
        form<FNazwyKluczy>().PokazKomunikat(tekst);
}

// The loaded test comes first, so form<FNazwyKluczy>() is not called for a window that is not
// loaded.
bool FTerminale::OknoKonfiguracjiWidoczne()
{
    return isFormLoaded<FNazwyKluczy>() && form<FNazwyKluczy>().isVisible();
}
