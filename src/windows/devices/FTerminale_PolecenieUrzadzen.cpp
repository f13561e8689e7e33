// The device menu's commands: add, delete and renumber a device, send its
// configuration, read back the configuration stored in it, open the
// configuration window, and have its events read again from a date.

#include "devices/FTerminale.h"

#include "core/Czekaj.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "devices/DodajUrzadzenie.h"
#include "devices/FNazwyKluczy.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/PoleceniaUrzadzenia.h"
#include "link/SprawdzenieWysylki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>

using platform::ui::dialogs;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// The menu's elements.
enum Polecenie {
    DodajKAV = 0,
    DodajTROM = 1,
    Usun = 2,
    ZmienNumer = 5,
    WyslijKonfiguracje = 6,
    OdczytajKonfiguracje = 7,
    Edycja = 8,
    PonownyOdczyt = 9,
};

// Journal code of a device deleted.
constexpr int KodUsunietoUrzadzenie = 523;

bool zapytaj(const QString& tekst, MsgButtons przyciski, MsgResult tak, MsgIcon ikona = MsgIcon::None)
{
    return dialogs().messageBox(tekst, przyciski, ikona) == tak;
}

}  // namespace

void FTerminale::PolecenieUrzadzen_Click(int Index)
{
    FrameUrzadzen->hide();
    bool dodano = false;
    switch (Index) {
    case DodajKAV:
        dodano = DodajUrzadzenie(IdTypuKAV, QStringLiteral("KAV"));
        break;
    case DodajTROM:
        dodano = DodajUrzadzenie(IdTypuTROM, QStringLiteral("TROM"));
        break;
    case Usun:
        UsunBiezaceUrzadzenie();
        break;
    case ZmienNumer:
        ZmienNumerUrzadzenia();
        break;
    case WyslijKonfiguracje:
        WyslijKonfiguracjeZPolecenia();
        break;
    case OdczytajKonfiguracje:
        OdczytajKonfiguracjeUrzadzenia();
        break;
    case Edycja: {
        // Its activation loads the current device.
        FNazwyKluczy& okno = platform::ui::form<FNazwyKluczy>();
        okno.show();
        okno.zOrderFront();
        break;
    }
    case PonownyOdczyt:
        PonowOdczytZdarzen();
        break;
    default:
        // "Anuluj" and the hidden element only close the menu.
        break;
    }
    // The new device, now the current one, is in the list and selected.
    if (dodano) {
        const QString nowy = biezaceUrzadzenie().Numer();
        WypelnijSiatkeUrzadzen();
        for (int r = 1; r < DGU->rows(); ++r)
            if (NumerWDGU(r) == nowy)
                ZaznaczWDGU(r, 0, false);
    }
}

void FTerminale::UsunBiezaceUrzadzenie()
{
    const QString numer = biezaceUrzadzenie().Numer();
    PokazOsobyUrzadzenia(numer);
    const int osoby = LabelIloscRekordow(1).text().toInt();

    if (osoby == 0) {
        if (!zapytaj(PodajTekst(279) + numer + QStringLiteral(" ?"), MsgButtons::YesNo, MsgResult::Yes))
            return;
    } else {
        if (!zapytaj(PodajTekst(20) + u'\n' + PodajTekst(21), MsgButtons::YesNo, MsgResult::Yes,
                     MsgIcon::Exclamation))
            return;
        // On No the device goes and its person rows stay.
        if (zapytaj(PodajTekst(22), MsgButtons::YesNo, MsgResult::Yes, MsgIcon::Question)) {
            DGO->hide();
            UsunOsobyUrzadzenia(numer);
            DGO->show();
        }
    }

    // A delete that failed (shown by the executor) leaves the device, the
    // journal and the pending changes as they were.
    if (!UsunWierszUrzadzenia(numer))
        return;
    ZapiszZdarzenieKonfiguracji(KodUsunietoUrzadzenie, QString(), numer);
    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    WypelnijSiatkeUrzadzen();
    // The reader program learns of it through "DODAJ".
    zmianyDoWyslania().ZmianaUrzadzen = true;
    ZaznaczWDGU(1, 0, PominietyWDGU(1));
}

void FTerminale::ZmienNumerUrzadzenia()
{
    const QString odpowiedz = dialogs().inputBox(PodajTekst(15), PodajTekst(16), QStringLiteral("0000"));
    if (odpowiedz.isEmpty())
        return;

    const QString stary = biezaceUrzadzenie().Numer();
    const std::optional<QString> nowy = NumerUrzadzeniaZOdpowiedzi(odpowiedz);
    if (!nowy) {
        dialogs().messageBox(PodajTekst(17), MsgButtons::OK, MsgIcon::Exclamation);
    } else if (CzyJestUrzadzenie(*nowy)) {
        // The device's own number is refused as well.
        dialogs().messageBox(PodajTekst(18) + *nowy + PodajTekst(19), MsgButtons::OK, MsgIcon::Exclamation);
    } else if (NadajNowyNumerUrzadzenia(stary, *nowy)) {
        // Only a device that took its new number carries its persons and
        // mailbox rows along; after a failed update (shown by the executor)
        // everything keeps the old number.
        if (zapytaj(PodajTekst(421) + u'\n' + PodajTekst(422), MsgButtons::OKCancel, MsgResult::OK,
                    MsgIcon::Question))
            PrzeniesOsobyNaNowyNumer(stary, *nowy);
        ZmienNumerUrzadzeniaWKluczach(*nowy, stary);
    }

    Czekaj(1);
    WypelnijSiatkeUrzadzen();
    const int ostatni = DGU->rows() - 1;
    ZaznaczWDGU(ostatni, 0, PominietyWDGU(ostatni));
}

void FTerminale::WyslijKonfiguracjeZPolecenia()
{
    const BiezaceUrzadzenie& urzadzenie = biezaceUrzadzenie();
    if (const std::optional<Wiadomosc> odmowa = SprawdzWysylkeKonfiguracji(urzadzenie.Numer(), urzadzenie.Wersja())) {
        PokazOdmoweWysylki(*odmowa);
        return;
    }
    UstawZajetosc(true);
    if (!WyslijKonfiguracjeUrzadzenia())
        UstawZajetosc(false);
}

void FTerminale::OdczytajKonfiguracjeUrzadzenia()
{
    const QString numer = biezaceUrzadzenie().Numer();
    // The stored configuration may be read whatever the version.
    if (const std::optional<Wiadomosc> odmowa = SprawdzWysylkeKonfiguracji(numer, {}, false)) {
        PokazOdmoweWysylki(*odmowa);
        return;
    }
    if (const std::optional<Wiadomosc> blad = WyslijPolecenieKonfig(numer)) {
        blad->pokaz();
        return;
    }
    UstawZajetosc(true);
}

void FTerminale::PokazOdmoweWysylki(const Wiadomosc& odmowa)
{
    if (OdmowaBrakPolaczenia(odmowa)) {
        Komunikat->setText(odmowa.tekst);
        return;
    }
    odmowa.pokaz();
    if (OdmowaCzytnikWylaczony(odmowa))
        Komunikat->setText(odmowa.tekst);
}

void FTerminale::PonowOdczytZdarzen()
{
    const QString numer = biezaceUrzadzenie().Numer();
    if (!zapytaj(QStringLiteral("Czy chcesz ponownie odczytać zdarzenia z urządzenia Nr ") + numer +
                     QStringLiteral(" ?"),
                 MsgButtons::YesNo, MsgResult::Yes, MsgIcon::Question))
        return;
    TrybCofnieciaZdarzen = true;
    dialogs().messageBox(QStringLiteral("Proszę podać datę, do której zostanie cofnięty wskaźnik w urządzeniu ") +
                             numer + QStringLiteral(" ?"),
                         MsgButtons::OK, MsgIcon::None);

    WyborDaty->adjustSize();
    if (const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect obszar = ekran->geometry();
        const QPoint naEkranie((obszar.width() - WyborDaty->width()) / 2, (obszar.height() - WyborDaty->height()) / 2);
        WyborDaty->move(mapFromGlobal(naEkranie));
    }
    WyborDaty->setSelectedDate(platform::time::now().date());
    WyborDaty->show();
    DGO->setEnabled(false);
    WyborDaty->raise();
    WyborDaty->setFocus();
}
