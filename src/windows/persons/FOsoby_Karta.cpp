// The persons window: reading a person's card through the interface reader
// or the USB reader, the card stored, and the card prefix taken from a card.
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/CzytnikInterfejsu.h"
#include "core/Dziennik.h"
#include "core/KartaZCzytnika.h"
#include "core/PodajTekst.h"
#include "core/ProtokolCzytnika.h"
#include "core/ZnakiSterujace.h"
#include "db/Recordset.h"
#include "link/ZmianyOsoby.h"
#include "persons/FKarta.h"
#include "persons/KartaUnique.h"
#include "serial/SerialPort.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QPushButton>

using namespace platform::ui;
using namespace ZnakiSterujace;

namespace {

constexpr int TekstZmienicKarte = 32;    // "Czy chcesz zmienić kartę "
constexpr int TekstZbliz = 33;           // "Proszę zbliżyć kartę do czytnika."
constexpr int TekstJeszczeRaz = 35;      // "Proszę zbliżyć kartę jeszcze raz."
constexpr int TekstOdczytana = 36;       // "Karta została poprawnie odczytana."
constexpr int TekstBladOdczytu = 37;     // "Błąd w odczycie karty."
constexpr int TekstKartaUzywana = 38;    // "Ta karta jest już używana."
constexpr int TekstBrakCzytnika = 39;    // "Brak czytnika."
constexpr int TekstBrakOsoby = 45;       // "Nie została wybrana żadna osoba."
constexpr int TekstInnySystem = 90;      // "Karta jest nie z tego systemu."
constexpr int TekstPrefiksZapisany = 323;
constexpr int TekstPodajPort = 427;      // "Podaj numer portu COM ,"
constexpr int TekstDolaczony = 428;      // "do którego jest dołączony"
constexpr int TekstInterfejs = 429;      // "interfejs KWR-LINK."
constexpr int TekstZlyPort = 450;        // "Nieprawidłowy numer portu."
constexpr int KodZmianyKarty = 506;
// Four blanks stand in the device field of the journal entry, since a card change belongs to a
// person and not to a device.
const QString BezUrzadzenia = QStringLiteral("    ");
// Kept in the same option as the COM port number: OdczytajKarteOsoby compares the two to choose
// the USB path over the serial one.
constexpr int PortUSB = 255;
// Rounds without a full-length number, about a second each, that end the USB wait.
constexpr int UsbRund = 10;
const QString BrakCzytnika = QStringLiteral("Brak czytnika.");

FKarta& Okienko()
{
    return form<FKarta>();
}

// The port is appended in brackets: port 3 turns the text into "... (COM3)".
QString ZPortem(int tekst, int port)
{
    return PodajTekst(tekst) + QStringLiteral(" (COM") + QString::number(port) + u')';
}

// The label after a good second read: a card of another system, the prefix
// taken, or the card read.
QString OpisOdczytanej(bool swojPrefiks, bool trybPrefiksu)
{
    QString opis = PodajTekst(TekstOdczytana);
    if (!swojPrefiks)
        opis += u'\r' + PodajTekst(TekstInnySystem);
    else if (trybPrefiksu)
        opis += u'\r' + PodajTekst(TekstPrefiksZapisany);
    return opis;
}

// The USB reader's wait for a card: a number the reader window read since
// `od`, checked once a second; nothing on the stop request or after ten
// seconds without one ("Brak czytnika.", the reader window hidden).
std::optional<QString> CzekajNaKarteUSB(const QDateTime& od)
{
    // The count of empty rounds needs no reset, because a full-length number ends the wait in the
    // round that finds it. After nine empty rounds a number in the tenth is still returned
    // (pustych stays 9), while a tenth empty round makes it 10 and gives up.
    KartaUnique& czytnik = form<KartaUnique>();
    int pustych = 0;
    for (;;) {
        // Checked at the start of a round, so a stop request made during the one-second wait takes
        // effect in the next one.
        if (odczytKarty().PrzerwijOdczyt)
            return std::nullopt;
        const std::optional<QString> numer = czytnik.PobierzNumer(od);
        if (!numer || numer->size() != ProtokolCzytnika::DlugoscPolaKarty)
            ++pustych;
        Okienko().UstawWskaznik(!Okienko().WskaznikZapalony());
        Czekaj(1.0);
        if (pustych >= UsbRund) {
            Okienko().LKarta->setText(BrakCzytnika);
            czytnik.hide();
            return std::nullopt;
        }
        if (numer && numer->size() == ProtokolCzytnika::DlugoscPolaKarty)
            return numer;
    }
}

}  // namespace

// Made on first use and then kept. Every CzytnikInterfejsu here is built over this one port, which
// is why a temporary one can close what another opened.
platform::serial::SerialPort& FOsoby::PortCzytnikaKart()
{
    if (!Comm)
        Comm = std::make_shared<platform::serial::SerialPort>();
    return *Comm;
}

// Port 0 means "not set", and the loop runs until that changes. An answer without a value gives up
// with false, 0 shows the error and asks again, and 3, for example, is stored and ends the loop.
// The failure paths below write 0 back so that the next reading asks anew.
bool FOsoby::ZapytajOPortCzytnika()
{
    while (opcje().PortCzytnika == 0) {
        const std::optional<int> port = PortInterfejsuZOdpowiedzi(
            dialogs().inputBox(PodajTekst(TekstPodajPort) + u'\r' + PodajTekst(TekstDolaczony) + u'\r'
                                   + PodajTekst(TekstInterfejs),
                               QString(), QStringLiteral("1")));
        if (!port)
            return false;
        if (*port == 0)
            dialogs().messageBox(PodajTekst(TekstZlyPort), MsgButtons::OK, MsgIcon::Critical);
        else
            opcje().PortCzytnika = std::uint8_t(*port);
    }
    return true;
}

// The focus is set last, as a disabled grid can't take it.
void FOsoby::ZablokujOknoNaOdczyt(bool zablokuj)
{
    DataGridOsob->setEnabled(!zablokuj);
    setEnabled(!zablokuj);
    if (!zablokuj)
        DataGridOsob->setFocus();
}

// Outside prefix mode the person is chosen and confirmed first; in prefix mode id stays 0 and
// nothing is asked. The port then decides between the USB reader and the interface, and both paths
// end in ZakonczOdczytKarty. The returns before that must unlock the window themselves.
void FOsoby::OdczytajKarteOsoby()
{
    const bool trybPrefiksu = odczytKarty().PobierzPrefiksZKarty;
    long id = 0;
    if (!trybPrefiksu) {
        // Read first: a row without its person throws, the window left enabled.
        const std::optional<WybranaOsoba> osoba = OdczytajWybranaOsobe();
        setEnabled(false);
        if (!osoba
            || dialogs().messageBox(PodajTekst(TekstZmienicKarte) + u'\r' + osoba->nazwisko + QStringLiteral(" ?"),
                                    MsgButtons::YesNo, MsgIcon::Exclamation)
                   != MsgResult::Yes) {
            ZablokujOknoNaOdczyt(false);
            return;
        }
        id = osoba->id.toLong();
    }
    DataGridOsob->setEnabled(false);
    // A stop request left from an earlier reading would end the USB wait in its first round.
    odczytKarty().PrzerwijOdczyt = false;
    if (!ZapytajOPortCzytnika()) {
        ZablokujOknoNaOdczyt(false);
        return;
    }
    // Copied, since OdczytajKarteInterfejsem may set the option to 0 while it runs.
    const int port = opcje().PortCzytnika;
    Okienko().PrzygotujOdczyt();
    if (port == PortUSB) {
        OdczytajKarteCzytnikiemUSB(id);
    } else {
        CzytnikInterfejsu czytnik(PortCzytnikaKart(), Okienko().WidokCzytnika());
        if (!czytnik.OtworzPort(port, opcje().PredkoscCzytnika)) {
            // Forgetting the port makes the next reading ask for it instead of failing on the same
            // one again.
            opcje().PortCzytnika = 0;
            Okienko().hide();
            ZablokujOknoNaOdczyt(false);
            return;
        }
        // Caught here so that a lost port still reaches the closing steps below, which unlock the
        // window.
        try {
            OdczytajKarteInterfejsem(id);
        } catch (const BladPortuCzytnika& blad) {
            // The port went away in the middle of an exchange.
            opcje().PortCzytnika = 0;
            dialogs().messageBox(blad.opis(), MsgButtons::OK, MsgIcon::Critical);
        }
    }
    // Runs also when no card came, the two reads differed or the port was lost.
    ZakonczOdczytKarty(id);
}

// The card is read twice and counts only when both reads agree; the prefix of the second then
// decides whether it belongs to this system. The outcome isn't returned: it shows in the small
// window and is stored as the person's card or as the prefix.
void FOsoby::OdczytajKarteInterfejsem(long IdOsoby)
{
    const bool trybPrefiksu = odczytKarty().PobierzPrefiksZKarty;
    const bool wul = opcje().OpcjaWUL == QLatin1String("WUL");
    const int dlugosc = opcje().DlugoscPrefiksuKarty;
    const QString prefiksKarty = stanInstalacji().PrefiksKarty;
    const int port = opcje().PortCzytnika;
    FKarta& okienko = Okienko();
    CzytnikInterfejsu czytnik(PortCzytnikaKart(), okienko.WidokCzytnika());

    // An empty reply to the first command is taken as no reader on this port, so the port is
    // forgotten.
    if (czytnik.Wyslij(RamkaEot60604040, KomendaEscPytajnik1q).isEmpty()) {
        okienko.LKarta->setText(ZPortem(TekstBrakCzytnika, port));
        opcje().PortCzytnika = 0;
        okienko.UstawKolorTla(FKarta::KolorBledu);
        return;
    }
    okienko.LKarta->setText(ZPortem(TekstZbliz, port));
    const std::optional<QString> pole1 = czytnik.CyklOdczytu();
    if (!pole1)
        return;
    // With the WUL option the whole field is kept for the comparison, otherwise just the number
    // split from the prefix.
    const QString pierwsza = wul ? *pole1 : PodzielPoleKarty(*pole1, dlugosc).numer;
    // The replies are not looked at: only the first exchange above decides whether a reader is
    // there.
    for (const QString& komenda : {KomendaEsc99q, KomendaEscRowne99q, KomendaEscPytajnik1q})
        czytnik.Wyslij(RamkaEot60604040, komenda);
    okienko.LKarta->setText(PodajTekst(TekstJeszczeRaz));

    const std::optional<QString> pole2 = czytnik.CyklOdczytu();
    if (!pole2)
        return;
    const KartaZCzytnika druga = wul ? KartaWUL(*pole2, prefiksKarty) : PodzielPoleKarty(*pole2, dlugosc);
    czytnik.Wyslij(RamkaEot60604040, KomendaEsc99q);
    czytnik.Wyslij(RamkaEot60604040, KomendaEscRowne99q);
    // Without WUL the numbers alone are compared, so a differing prefix is not caught here but by
    // the test of swojPrefiks.
    if (pierwsza != (wul ? *pole2 : druga.numer)) {
        okienko.LKarta->setText(PodajTekst(TekstBladOdczytu));
        okienko.UstawKolorTla(FKarta::KolorBledu);
        czytnik.Wyslij(RamkaEot60604040, KomendaEsc2q);
        return;
    }
    const bool swojPrefiks = druga.prefiks == prefiksKarty;
    // With WUL the label keeps the request for the second read, and the colour alone tells the
    // result unless the save finds the card in use.
    if (!wul)
        okienko.LKarta->setText(OpisOdczytanej(swojPrefiks, trybPrefiksu));
    okienko.UstawKolorTla(swojPrefiks ? FKarta::KolorDobrejKarty : FKarta::KolorBledu);
    // Must go out before the save, which closes the exchange with the interface.
    czytnik.Wyslij(RamkaEot60604040, KomendaEsc1q);
    // A card of another system changes nothing in normal mode. In prefix mode its prefix replaces
    // the stored one, and no person is touched.
    if (swojPrefiks && !trybPrefiksu)
        ZapiszOdczytanaKarte(IdOsoby, druga.numer, true);
    else if (trybPrefiksu)
        stanInstalacji().PrefiksKarty = druga.prefiks;
}

// Works like the interface reading, but the numbers come from the reader window, and the first
// read also looks up the card's holder.
void FOsoby::OdczytajKarteCzytnikiemUSB(long IdOsoby)
{
    if (!CzytnikUSBDostepny())
        return;
    const bool trybPrefiksu = odczytKarty().PobierzPrefiksZKarty;
    const int dlugosc = opcje().DlugoscPrefiksuKarty;
    const QString prefiksKarty = stanInstalacji().PrefiksKarty;
    // Taken before the reader window is shown, so that numbers from an earlier reading don't
    // count.
    const QDateTime start = platform::time::now();
    FKarta& okienko = Okienko();
    KartaUnique& czytnik = form<KartaUnique>();
    czytnik.Text1->clear();
    czytnik.show();
    czytnik.Odczyt_Click();
    czytnik.Odczyt->setText(QStringLiteral("Odczyt aktywny"));
    okienko.LKarta->setText(QStringLiteral("Proszę zbliżyć kartę do czytnika USB"));

    const std::optional<QString> pole1 = CzekajNaKarteUSB(start);
    if (!pole1)
        return;
    const KartaZCzytnika pierwsza = PodzielPoleKarty(*pole1, dlugosc);
    if (pierwsza.prefiks == prefiksKarty && !trybPrefiksu) {
        // The flag is up just for the search, as in ZapiszOdczytanaKarte. A card not found is only
        // reported for two seconds; the reading goes on.
        odczytKarty().TrwaOdczytKarty = true;
        if (!ZnajdzOsobePoKarcie(pierwsza.numer)) {
            okienko.LKarta->setText(QStringLiteral("Brak takiej Karty.\r\n") + pierwsza.numer);
            Czekaj(2.0);
        }
        odczytKarty().TrwaOdczytKarty = false;
    }
    // With no person to give the card to, the search above was all there was to do. Prefix mode
    // also has id 0 but needs the second read.
    if (IdOsoby == 0 && !trybPrefiksu) {
        czytnik.hide();
        okienko.hide();
        return;
    }
    okienko.LKarta->setText(PodajTekst(TekstJeszczeRaz));
    const std::optional<QString> pole2 = CzekajNaKarteUSB(start);
    if (!pole2)
        return;
    const KartaZCzytnika druga = PodzielPoleKarty(*pole2, dlugosc);
    if (pierwsza.numer != druga.numer) {
        okienko.LKarta->setText(PodajTekst(TekstBladOdczytu));
        okienko.UstawKolorTla(FKarta::KolorBledu);
    } else {
        const bool swojPrefiks = druga.prefiks == prefiksKarty;
        okienko.LKarta->setText(OpisOdczytanej(swojPrefiks, trybPrefiksu));
        okienko.UstawKolorTla(swojPrefiks ? FKarta::KolorDobrejKarty : FKarta::KolorBledu);
        // Keeps the message readable, since the closing steps hide the window at once.
        if (!swojPrefiks)
            Czekaj(2.0);
        if (swojPrefiks && !trybPrefiksu)
            ZapiszOdczytanaKarte(IdOsoby, druga.numer, false);
        else if (trybPrefiksu)
            stanInstalacji().PrefiksKarty = druga.prefiks;
    }
    czytnik.hide();
}

// A number the search already finds is refused and nothing is saved. `interfejs` tells whether
// there is a serial exchange to end before the save; the USB path passes false.
void FOsoby::ZapiszOdczytanaKarte(long IdOsoby, const QString& numer, bool interfejs)
{
    odczytKarty().TrwaOdczytKarty = true;
    if (ZnajdzOsobePoKarcie(numer)) {
        Okienko().UstawKolorTla(FKarta::KolorBledu);
        Okienko().LKarta->setText(PodajTekst(TekstKartaUzywana));
        Czekaj(2.0);
    } else {
        if (interfejs) {
            CzytnikInterfejsu(PortCzytnikaKart(), Okienko().WidokCzytnika()).Zakoncz();
            Czekaj(1.0);
        }
        // A failure to save is shown; the reading still ends through its
        // closing steps.
        ChronBaze([&] { ZapiszKarteOsoby(IdOsoby, numer); });
    }
    odczytKarty().TrwaOdczytKarty = false;
}

// False means that the person is no longer in the list and nothing was written. Otherwise the row
// is saved first, then the change is entered in the journal and pushed to the devices.
bool FOsoby::ZapiszKarteOsoby(long IdOsoby, const QString& numer)
{
    // The list may have changed during the reading, so the person is found again by ID rather than
    // by the row.
    DatOsoby->refresh();
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (!osoby.find(QStringLiteral("IdOsoby"), qlonglong(IdOsoby), 1)) {
        // Removed meanwhile (by another computer): no one to give the card.
        dialogs().messageBox(PodajTekst(TekstBrakOsoby), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // The search moved the recordset behind the control's back, so the control is told.
    DatOsoby->repositioned();
    osoby.setValue(QStringLiteral("Karta"), numer);
    ZapiszWierszOsoby();
    ZapiszZdarzenieKonfiguracji(KodZmianyKarty, QString(), BezUrzadzenia, OsobaDziennika{IdOsoby, {}});
    // Set before the push, as for the validity changes. The empty last argument below means that
    // no end date is handed on.
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Karta;
    PokazZmianyOsoby(WprowadzZmianyOsoby(IdOsoby, osoby.value(QStringLiteral("Aktywny")).toBool(),
                                         osoby.value(QStringLiteral("NazwiskoImie")).toString(), QString()));
    return true;
}

// Called after every kind of reading, so Zakoncz also runs after a USB reading and a second time
// after a card saved through the interface.
void FOsoby::ZakonczOdczytKarty(long IdOsoby)
{
    CzytnikInterfejsu(PortCzytnikaKart(), Okienko().WidokCzytnika()).Zakoncz();
    Okienko().hide();
    ChronBaze([&] {
        DatOsoby->refresh();
        // The refresh loses the place in the list; the person is selected again, except in prefix
        // mode, where the id is 0.
        if (IdOsoby > 0 && DatOsoby->recordset().find(QStringLiteral("IdOsoby"), qlonglong(IdOsoby), 1))
            DatOsoby->repositioned();
    });
    ZablokujOknoNaOdczyt(false);
}
