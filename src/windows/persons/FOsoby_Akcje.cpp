// The persons window: its actions, the buttons and the right button's menu,
// and the actions that are the dispatchers' own (the card prefix, a typed
// card number, a card's removal, the lists of inactive and present persons,
// the way to the device window's rows to send).
#include "persons/FOsoby.h"

#include "core/Bramki.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "db/Recordset.h"
#include "devices/FTerminale.h"
#include "link/ZmianyOsoby.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/LabelMenu.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace platform::ui;

namespace {

constexpr int TekstKartaUzywana = 38;          // "Ta karta jest już używana."
constexpr int TekstZnakowPrefiksu = 316;       // " znaków kodu systemu kart."
constexpr int TekstPrefiksSystemu = 317;       // "Prefiks systemu kart."
constexpr int TekstNumerKarty = 319;           // "Numer karty"
constexpr int TekstPrefiksZKlawiatury = 321;   // "Czy chcesz wpisać prefiks z klawiatury?"
constexpr int TekstPrefiksZCzytnika = 322;     // "Czy chcesz odczytać prefiks z czytnika?"
constexpr int TekstUsunKarte = 330;            // "Czy chcesz usunąć kartę?"
constexpr int TekstWprowadz = 331;             // "Wprowadź "
constexpr int TekstZnakowKarty = 332;          // " znaków numeru karty."
constexpr int TekstIloscDni = 265;             // 265..267: the question of the inactive persons
constexpr int TekstWykazNieaktywnych = 268;    // "Wykaz osób nieaktywnych"
constexpr int TekstNieRejestrowaly = 269;      // "... nie rejestrowały się w systemie do dnia "
constexpr int TekstIloscOsob = 270;            // " Ilość osób: "
constexpr int DlugoscKarty = 14;
const QString DomyslnaLiczbaDni = QStringLiteral("180");
// The runtime's dates end far before this many days from today.
constexpr double NajwiecejDni = 3.0e6;
// The menu: white entries on navy; the entry under the pointer black on
// light yellow.
constexpr VbColor KolorMenu = 0x800000;
constexpr VbColor KolorPodswietlenia = vbcolor::LightYellow;

// The number proper of a card (without the card prefix) as long as the
// prefix leaves it.
int DlugoscNumeruKarty()
{
    return std::max(0, DlugoscKarty - int(opcje().DlugoscPrefiksuKarty));
}

// A typed prefix made `dlugosc` characters long: zeros in front of a shorter
// one, a longer one cut.
QString PrefiksZWpisu(const QString& wpis, int dlugosc)
{
    return wpis.left(dlugosc).rightJustified(dlugosc, u'0');
}

// A typed card number made `dlugosc` characters long: cut, then filled with
// zeros in front or with blanks behind.
QString NumerKartyZWpisu(const QString& wpis, int dlugosc, bool zerami)
{
    const QString numer = wpis.left(dlugosc);
    return zerami ? numer.rightJustified(dlugosc, u'0') : numer.leftJustified(dlugosc, u' ');
}

// The last day of the inactivity asked: today less the typed number of days
// (what is no number is 0; a fraction reaches the day it falls on).
QDate DzienNieaktywnosci(const QString& wpis)
{
    const double dni = std::clamp(WartoscLiczbowa(wpis), -NajwiecejDni, NajwiecejDni);
    return platform::time::now().date().addDays(-qint64(std::ceil(dni)));
}

// While a typed card number is looked up and stored: the grid's moves to the
// card's owner fill no details.
class TrwaWpisywanieKarty {
public:
    TrwaWpisywanieKarty() { odczytKarty().TrwaOdczytKarty = true; }
    ~TrwaWpisywanieKarty() { odczytKarty().TrwaOdczytKarty = false; }
    TrwaWpisywanieKarty(const TrwaWpisywanieKarty&) = delete;
    TrwaWpisywanieKarty& operator=(const TrwaWpisywanieKarty&) = delete;
};

}  // namespace

void FOsoby::PodlaczAkcje()
{
    ComAkcja.connectEach(this, &QPushButton::clicked, [this](int i) { ComAkcja_Click(i); });
    QPalette paleta = FrameDodajUsun->palette();
    paleta.setColor(QPalette::Window, fromVbColor(KolorMenu));
    FrameDodajUsun->setPalette(paleta);
    WyborAkcji.forEach([](int, Label& pozycja) { pozycja.setBackColor(KolorPodswietlenia); });
    MenuAkcji = new LabelMenu(FrameDodajUsun, WyborAkcji, this);
    MenuAkcji->setHoverStyle(LabelMenu::HoverStyle::Bold);
    MenuAkcji->clearHighlight();
    MenuAkcji->setClickHandler([this](int i) { WyborAkcji_Click(i); });
}

// --- The dispatchers ---

void FOsoby::ComAkcja_Click(int Index)
{
    for (QWidget* ramka : {static_cast<QWidget*>(FrameDaneOsoby), static_cast<QWidget*>(FrameUrzadzen),
                           static_cast<QWidget*>(FrameZdjecia), static_cast<QWidget*>(Lista)})
        ramka->hide();
    ListaPoKartach = false;
    bool koniec = true;
    // A button the operator's rights (or the moment) leave disabled does nothing.
    if (ComAkcja.contains(Index) && ComAkcja(Index).isEnabled())
        ChronBaze([&] { koniec = AkcjaPrzycisku(Index); });
    if (koniec)
        ZakonczAkcje();
}

void FOsoby::WyborAkcji_Click(int Index)
{
    FrameDodajUsun->hide();
    ListaPoKartach = false;
    if (WyborAkcji.contains(Index) && WyborAkcji(Index).isEnabled())
        ChronBaze([&] { AkcjaMenu(Index); });
    ZakonczAkcje();
}

// The rights panel keeps the grid disabled until it is accepted, the PIN
// window until it goes.
void FOsoby::ZakonczAkcje()
{
    FrameDodajUsun->hide();
    if (FrameUprawnienia->isHidden() && !OknoPINOtwarte())
        DataGridOsob->setEnabled(true);
}

bool FOsoby::AkcjaPrzycisku(int Index)
{
    switch (Index) {
    case 0:
        TrybZdjecia = false;
        DodajNowaOsobe();
        break;
    case 1:
        TrybZdjecia = false;
        DodajID1000();
        break;
    case 2:
        SzukajOsoby();
        break;
    case 3:
        UprawnieniaOsob();
        break;
    case 4:
        DodajZdjecie();
        break;
    case 5:
        WpiszPIN();
        break;
    case 6:
        PrefiksKart();
        break;
    case 7:
        WpiszNumerKarty(WypelnienieKarty::Zerami);
        break;
    case 8:
        WydrukOsob();
        break;
    case 9:
        form<FTerminale>().KopiaKonfiguracji_Click();
        break;
    case 11:
        UsunOsobe();
        break;
    case 12:
        return ListaNieaktywnych();
    case 13:
        SzukajKarty();
        break;
    case 14:
        EksportOsob();
        break;
    case 15:
        PrzejdzDoWysylki();
        break;
    case 16:
        ListaObecnych();
        break;
    case 17:
        WiekszeLitery();
        break;
    case 18:
        MniejszeLitery();
        break;
    default:
        break;
    }
    return true;
}

void FOsoby::AkcjaMenu(int Index)
{
    switch (Index) {
    case 0:
        TrybZdjecia = false;
        DodajOsobePoID();
        break;
    case 2:
        SzukajOsoby();
        break;
    case 3:
        UprawnieniaOsob();
        break;
    case 4:
        DodajZdjecie();
        break;
    case 5:
        WpiszPIN();
        break;
    case 6:
        PrefiksKart();
        break;
    case 7:
        WpiszNumerKarty(WypelnienieKarty::Spacjami);
        break;
    case 8:
        UsunKarte();
        break;
    case 9:
        UsunOsobe();
        break;
    case 10:
        TrybZdjecia = false;
        DodajID1000();
        break;
    case 11:
        SzukajKarty();
        break;
    default:
        break;  // 1, "Anuluj": the menu closes
    }
}

void FOsoby::WyborAkcji_MouseMove(int Index, int, int, float, float)
{
    MenuAkcji->highlight(Index);
}

// --- The card prefix ---

// The file is written whatever was answered, the prefix unchanged or not.
void FOsoby::PrefiksKart()
{
    const int dlugosc = opcje().DlugoscPrefiksuKarty;
    if (dlugosc == 0)
        return;
    FrameDodajUsun->hide();
    const QString tytul = PodajTekst(TekstPrefiksSystemu);
    const MsgResult odpowiedz =
        dialogs().messageBox(PodajTekst(TekstPrefiksZKlawiatury), MsgButtons::YesNoCancel, MsgIcon::Question, tytul);
    if (odpowiedz == MsgResult::Yes) {
        const QString wpis = dialogs().inputBox(
            PodajTekst(TekstWprowadz) + QString::number(dlugosc) + PodajTekst(TekstZnakowPrefiksu), tytul);
        if (!wpis.isEmpty())
            stanInstalacji().PrefiksKarty = PrefiksZWpisu(wpis, dlugosc);
    } else if (odpowiedz == MsgResult::No
               && dialogs().messageBox(PodajTekst(TekstPrefiksZCzytnika), MsgButtons::YesNo, MsgIcon::Question,
                                       tytul) == MsgResult::Yes) {
        struct Pobieranie {
            Pobieranie() { odczytKarty().PobierzPrefiksZKarty = true; }
            ~Pobieranie() { odczytKarty().PobierzPrefiksZKarty = false; }
        } pobieranie;
        OdczytajKarteOsoby();
    }
    if (const std::optional<Wiadomosc> blad = ZapiszPrefiksKarty(stanInstalacji().PrefiksKarty))
        blad->pokaz();
}

// --- A card typed, a card removed ---

// Zero-filled from the buttons, blank-filled from the menu, where a number
// of question marks alone may be any number of persons'.
void FOsoby::WpiszNumerKarty(WypelnienieKarty wypelnienie)
{
    const std::optional<WybranaOsoba> osoba = OdczytajWybranaOsobe();
    if (!osoba)
        return;
    const int dlugosc = DlugoscNumeruKarty();
    const QString wpis = dialogs().inputBox(PodajTekst(TekstWprowadz) + QString::number(dlugosc)
                                                + PodajTekst(TekstZnakowKarty) + u'\r' + osoba->id + u' '
                                                + osoba->nazwisko,
                                            PodajTekst(TekstNumerKarty));
    if (wpis.isEmpty())
        return;
    const bool zerami = wypelnienie == WypelnienieKarty::Zerami;
    const QString numer = NumerKartyZWpisu(wpis, dlugosc, zerami);

    const TrwaWpisywanieKarty trwa;
    const bool nieznany = !zerami && numer == QString(dlugosc, u'?');
    if (ZnajdzOsobePoKarcie(numer) && !nieznany) {
        dialogs().messageBox(PodajTekst(TekstKartaUzywana), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    ZapiszKarteOsoby(osoba->id.toLong(), numer);
}

void FOsoby::UsunKarte()
{
    const std::optional<WybranaOsoba> osoba = OdczytajWybranaOsobe();
    if (!osoba)
        return;
    if (dialogs().messageBox(PodajTekst(TekstUsunKarte) + u'\r' + osoba->nazwisko, MsgButtons::OKCancel,
                             MsgIcon::Question)
        != MsgResult::OK)
        return;
    platform::db::Recordset& osoby = DatOsoby->recordset();
    osoby.setValue(QStringLiteral("Karta"), QString(DlugoscNumeruKarty(), u' '));
    ZapiszWierszOsoby();
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Karta;
    PokazZmianyOsoby(WprowadzZmianyOsoby(osoba->id.toLong(), osoby.value(QStringLiteral("Aktywny")).toBool(),
                                         osoba->nazwisko, QString()));
}

// --- The lists of the persons not registered lately and of those present ---

// An empty answer changes nothing, the grid's state included.
bool FOsoby::ListaNieaktywnych()
{
    const QString pytanie = PodajTekst(TekstIloscDni) + QStringLiteral("\r\n") + PodajTekst(TekstIloscDni + 1)
        + QStringLiteral("\r\n") + PodajTekst(TekstIloscDni + 2);
    const QString wpis = dialogs().inputBox(pytanie, PodajTekst(TekstWykazNieaktywnych), DomyslnaLiczbaDni);
    if (wpis.isEmpty())
        return false;
    const QDate dzien = DzienNieaktywnosci(wpis);
    PokazListeOsob(ListaOsobNieaktywnych(dzien));
    setWindowTitle(PodajTekst(TekstNieRejestrowaly) + dzien.toString(QStringLiteral("yyyy-MM-dd"))
                   + PodajTekst(TekstIloscOsob) + QString::number(DatOsoby->recordCount()));
    return true;
}

void FOsoby::ListaObecnych()
{
    PokazListeOsob(ListaOsobObecnych());
    setWindowTitle(QStringLiteral("Wykaz osob obecnych. Ilość - ") + QString::number(DatOsoby->recordCount()));
}

// --- To the device window's rows to send ---

void FOsoby::PrzejdzDoWysylki()
{
    // The device window lists the rows waiting when it is activated.
    zmianyDoWyslania().AktualizujPoAktywacji = true;
    hide();
    FTerminale& urzadzenia = form<FTerminale>();
    urzadzenia.show();
    urzadzenia.zOrderFront();
}
