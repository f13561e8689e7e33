// The tool bar's buttons Przycisk(0..7): the export and print menus, the
// devices' clocks, the sends of the current device's configuration and of
// person rows, and restoring a configuration backup. The sends only hand
// records and rows over (link/PoleceniaWysylki) and start the send timer,
// which carries them to the reader program.

#include "devices/FTerminale.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/PoleceniaWysylki.h"
#include "link/Skrytki.h"
#include "link/SprawdzenieWysylki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QToolButton>

using namespace platform::ui;

namespace {

// The buttons by index.
constexpr int PrzyciskEksportu = 0;
constexpr int PrzyciskZegara = 1;
constexpr int PrzyciskKonfiguracji = 2;
constexpr int PrzyciskZaznaczonych = 3;
constexpr int PrzyciskOsobUrzadzenia = 4;
constexpr int PrzyciskUprawnien = 5;
constexpr int PrzyciskWydruku = 6;
constexpr int PrzyciskPrzywracania = 7;

constexpr int TekstPierwszegoPytania = 65;  // 65 + Index: what button 2..5 sends
constexpr int TekstCzyKontynuowac = 71;     // "Czy kontynuować ?"
constexpr int TekstNicDoPrzeslania = 72;    // "Nie ma nic do przesłania."
constexpr int TekstNiewlasciwyPlik = 281;   // "To nie jest właściwy plik."

bool Potwierdzono(int Index)
{
    const QString pytanie = PodajTekst(TekstPierwszegoPytania + Index) + QStringLiteral("\r") +
                            PodajTekst(TekstCzyKontynuowac);
    return dialogs().messageBox(pytanie, MsgButtons::YesNo) == MsgResult::Yes;
}

}  // namespace

void FTerminale::Przycisk_Click(int Index)
{
    if (Index >= PrzyciskKonfiguracji && Index <= PrzyciskUprawnien && !Potwierdzono(Index)) {
        ZakonczPrzycisk();
        return;
    }
    switch (Index) {
    case PrzyciskEksportu:
        PokazMenuWydruku(Index, true);
        break;
    case PrzyciskZegara: {
        // Row 207 of one device asks every device to set its clock.
        WierszKlucza zegar;
        zegar.TXT = UstawienieZegara;
        CzytajZapiszKlucz(biezaceUrzadzenie().Numer(), WierszZegara, TrybKlucza::TXT, zegar);
        break;
    }
    case PrzyciskKonfiguracji:
        // The same checks as every configuration send: a send the reader
        // program or the device can't take is refused before anything is queued.
        if (const std::optional<Wiadomosc> odmowa =
                SprawdzWysylkeKonfiguracji(biezaceUrzadzenie().Numer(), biezaceUrzadzenie().Wersja())) {
            PokazOdmoweWysylki(*odmowa);
            ZakonczPrzycisk();
        } else if (WyslijKonfiguracjeUrzadzenia()) {
            zmianyDoWyslania().WyslijOsobyPoKonfiguracji = true;
        }
        break;
    case PrzyciskZaznaczonych:
        WyslijZaznaczoneOsoby();
        break;
    case PrzyciskOsobUrzadzenia:
        WyslijOsobyUrzadzenia();
        break;
    case PrzyciskUprawnien:
        PrzepiszUprawnieniaDoMonitora();
        break;
    case PrzyciskWydruku:
        PokazMenuWydruku(Index, false);
        break;
    case PrzyciskPrzywracania:
        PrzywrocKopieKonfiguracji();
        break;
    default:
        break;
    }
}

void FTerminale::ZakonczPrzycisk()
{
    DGU->setEnabled(true);
    DGO->show();
}

void FTerminale::PokazMenuWydruku(int przycisk, bool eksport)
{
    TrybEksportu = eksport;
    Label1->setText(eksport ? QStringLiteral("Eksport Excel(csv)") : QStringLiteral("Menu Wydruku"));
    // Left of the pressed button and above the bar, within the window: the
    // leftmost buttons would put it partly beyond the window's left edge.
    moveTwipsWithinParent(FrameWydruk, leftTwips(&Przycisk(przycisk)) - 1200,
                          topTwips(Pasek) - heightTwips(FrameWydruk) - 100);
    FrameWydruk->show();
    FrameWydruk->raise();
    ZakonczPrzycisk();
}

bool FTerminale::WyslijKonfiguracjeUrzadzenia()
{
    const WynikWysylkiKonfiguracji wynik =
        ::WyslijKonfiguracjeUrzadzenia(biezaceUrzadzenie().Dane(), sesja().IdOperatora());
    PokazKomunikatWysylki(wynik.komunikaty.value(0), false, true);
    for (const QString& komunikat : wynik.komunikaty.mid(1))
        Komunikat->setText(komunikat);
    if (wynik.blad) {
        wynik.blad->pokaz();
        return false;
    }
    UruchomWysylke();
    return true;
}

void FTerminale::WyslijZaznaczoneOsoby()
{
    // Every marked row, however many: the selection is read whole first.
    const QList<qlonglong> zaznaczone = DGO->selBookmarks();
    if (zaznaczone.isEmpty()) {
        Wiadomosc{PodajTekst(TekstNicDoPrzeslania), MsgIcon::Information}.pokaz();
        ZakonczPrzycisk();
        return;
    }
    for (const qlonglong zakladka : zaznaczone) {
        if (!Baza->moveToBookmark(zakladka))
            continue;
        const QString numer = Baza->recordset().value(QStringLiteral("IdTerm")).toString();
        const long idOsoby = long(Baza->recordset().value(QStringLiteral("IdOsoby")).toLongLong());
        if (!OznaczOsobeDoWyslania(numer, idOsoby))
            return;  // shown by the executor; nothing is posted
    }
    DGO->clearSelBookmarks();
    OdswiezBaze();
    ZglosOsobyDoWyslania(KodOsoby::PrawaLubWaznosc);
    UruchomWysylke();
}

bool FTerminale::WyslijOsobyUrzadzenia()
{
    // A failed UPDATE posts nothing: a later "OK" would report rows that were
    // never marked.
    if (!OznaczOsobyUrzadzeniaDoWyslania(biezaceUrzadzenie().Numer()))
        return false;
    OdswiezBaze();
    ZglosOsobyDoWyslania(KodOsoby::PrawaLubWaznosc);
    UruchomWysylke();
    return true;
}

void FTerminale::PrzywrocKopieKonfiguracji()
{
    FileDialogOptions opcjeOkna;
    opcjeOkna.filter = QStringLiteral("Wszystkie pliki |*.*|*.mdb|*.mdb");
    opcjeOkna.filterIndex = 2;
    opcjeOkna.initialDir = SciezkaWBazie(QStringLiteral("\\KopieBaz\\"));
    const std::optional<QString> plik = dialogs().openFileDialog(opcjeOkna);
    if (!plik)
        return;
    PlikKopiiDoPrzywrocenia = *plik;
    // Backups are named Konfig...; any other file only on the operator's word.
    if (!plik->contains(QLatin1String("Konfig"), Qt::CaseSensitive)) {
        const QString pytanie = PodajTekst(TekstNiewlasciwyPlik) + QStringLiteral(" Czy chcesz spróbować");
        if (dialogs().messageBox(pytanie, MsgButtons::YesNo) != MsgResult::Yes)
            return;
    }
    PrzywrocKopie = true;
    KopiaKonfiguracji_Click();
}
