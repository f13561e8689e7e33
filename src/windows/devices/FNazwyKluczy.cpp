/*
 * Runs the configuration window of the current device: parameter labels and buttons in a frame, a
 * zone panel and a key grid. The constructor builds the widgets once; each activation reads the
 * device's row anew and lays the window out for the device's type. The labels also carry state:
 * the device number and the port are read back from Label6 to decide which zones and address
 * fields are usable, so WczytajParametry has to run before those steps. Sending is only checked
 * here and then handed to FTerminale.
 */
#include "devices/FNazwyKluczy.h"

#include "core/ParametryUrzadzenia.h"
#include "core/PodajTekst.h"
#include "devices/FTerminale.h"
#include "link/SprawdzenieWysylki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/StanStref.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"
#include "ui/Colors.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <iterator>

using namespace platform::ui;

namespace {

// Lengths of the design, in twips.
constexpr int LewaRamki = 120;
constexpr int SzerokoscRamki = 5295;
constexpr int WysokoscRamki = 9615;
constexpr int LewaOpisu = 120;
constexpr int SzerokoscOpisu = 2295;
constexpr int LewaWartosci = 2475;
constexpr int SzerokoscWartosci = 735;
constexpr int SzerokoscNazwy = 2160;
constexpr int SzerokoscOktetu = 360;
constexpr int SzerokoscKropki = 120;
// Twelve rows in steps of 300 put the last one at 3630 and its foot at 3915, clear of the buttons
// at 7450.
constexpr int GoraWierszy = 330;
constexpr int OdstepWierszy = 300;
constexpr int WysokoscWiersza = 285;
constexpr int GoraPrzyciskow = 7450;
// Three buttons with two gaps reach 120 + 3 * 1455 + 2 * 165 = 4815, inside the frame's 5295.
constexpr int SzerokoscPrzycisku = 1455;
constexpr int WysokoscPrzycisku = 375;
constexpr int OdstepPrzyciskow = 165;
constexpr int GoraKomunikatu = 7900;

// The parameter rows top to bottom: value label, caption label.
struct WierszParametru {
    int wartosc;
    int opis;
};
// The two indexes part from the seventh row on, where value 6 stands beside caption 7. The order
// of the pairs alone decides the place on screen.
constexpr WierszParametru Wiersze[] = {{0, 0},  {1, 1},   {2, 2},  {3, 3},   {4, 4},  {5, 5},
                                       {6, 7},  {7, 8},   {11, 9}, {12, 11}, {14, 6}, {15, 12}};

// The buttons from left to right.
constexpr int Akceptacja = 0;
constexpr int Zamknij = 1;
constexpr int Wyslij = 2;
// Must name each of 0..2 once: UlozPrzyciski uses the entries as indexes into an array of this
// length. The number identifies a button, not its place, so Zamknij is 1 but stands last.
constexpr int KolejnoscPrzyciskow[] = {Akceptacja, Wyslij, Zamknij};

constexpr VbColor KolorKomunikatu = vbcolor::Black;
constexpr VbColor KolorBledu = vbcolor::Red;

// The label belongs to its parent widget, which deletes it.
Label* NowaEtykieta(QWidget* rodzic, double left, double top, double width, double height)
{
    auto* etykieta = new Label(rodzic);
    setGeometryTwips(etykieta, left, top, width, height);
    return etykieta;
}

}  // namespace

FNazwyKluczy::FNazwyKluczy()
{
    setObjectName(QStringLiteral("FNazwyKluczy"));
    setMdiChild(true);
    // The layout in twips is made for the small dialog font of the window system.
    QFont czcionka = font();
    czcionka.setPointSizeF(8);
    setFont(czcionka);

    ZbudujParametry();
    ZbudujStrefy();
    ZbudujGrid();

    // The place is provisional: Form_Load gives the label its text and centres it in the window.
    Label1 = NowaEtykieta(this, 0, 0, 3000, 400);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();

    TimerZmiany = new QTimer(this);
    // Ticks twice a second from construction on, so the handler can be called while the window is
    // hidden.
    TimerZmiany->setInterval(500);
    connect(TimerZmiany, &QTimer::timeout, this, &FNazwyKluczy::TimerZmiany_Timer);
    TimerZmiany->start();
    resizeTwips(this, LewaRamki + SzerokoscRamki + 200, WysokoscRamki + 300);
}

// Builds the frame from the table Wiersze, then styles the value labels in one sweep. The control
// arrays take the table's numbers as indexes, which lets the other methods reach a field by its
// PoleParametru index.
void FNazwyKluczy::ZbudujParametry()
{
    FrameKAV = new QGroupBox(this);
    FrameKAV->setObjectName(QStringLiteral("FrameKAV"));
    setGeometryTwips(FrameKAV, LewaRamki, 120, SzerokoscRamki, WysokoscRamki);

    int top = GoraWierszy;
    for (const WierszParametru& w : Wiersze) {
        Label5.add(w.opis, NowaEtykieta(FrameKAV, LewaOpisu, top, SzerokoscOpisu, WysokoscWiersza));
        Label5(w.opis).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The address is one row with several labels: an octet, then a dot unless it was the last.
        // From 2475 the first dot stands at 2835 and the second octet at 2955.
        if (w.wartosc == PoleParametru::PierwszyOktet) {
            int left = LewaWartosci;
            for (int oktet = PoleParametru::PierwszyOktet; oktet <= PoleParametru::OstatniOktet; ++oktet) {
                Label6.add(oktet, NowaEtykieta(FrameKAV, left, top, SzerokoscOktetu, WysokoscWiersza));
                left += SzerokoscOktetu;
                if (oktet < PoleParametru::OstatniOktet) {
                    // Dots are numbered from 0, octets from PierwszyOktet.
                    Label7.add(oktet - PoleParametru::PierwszyOktet,
                               NowaEtykieta(FrameKAV, left, top, SzerokoscKropki, WysokoscWiersza));
                    Label7(oktet - PoleParametru::PierwszyOktet).setText(QStringLiteral("."));
                    Label7(oktet - PoleParametru::PierwszyOktet).setAlignment(Qt::AlignCenter);
                    left += SzerokoscKropki;
                }
            }
        } else {
            const int szerokosc = w.wartosc == PoleParametru::Nazwa ? SzerokoscNazwy : SzerokoscWartosci;
            Label6.add(w.wartosc, NowaEtykieta(FrameKAV, LewaWartosci, top, szerokosc, WysokoscWiersza));
        }
        top += OdstepWierszy;
    }
    Label6.forEach([](int, Label& wartosc) {
        wartosc.setOpaque(true);
        wartosc.setBackColor(vbcolor::White);
        wartosc.setFrameShape(QFrame::Panel);
        wartosc.setFrameShadow(QFrame::Sunken);
        wartosc.setAlignment(Qt::AlignCenter);
        wartosc.setCursor(Qt::PointingHandCursor);
    });
    // Has to follow the sweep, which centres every value, the name included.
    Label6(PoleParametru::Nazwa).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label6.connectEach(this, &Label::clicked, [this](int i) { Label6_Click(i); });

    TxtKav = new QLineEdit(FrameKAV);
    TxtKav->setObjectName(QStringLiteral("TxtKav"));
    TxtKav->hide();
    TxtKav->installEventFilter(this);

    int left = LewaOpisu;
    // Equal widths are enough here, as the buttons have no captions yet; UlozPrzyciski sets the
    // final ones.
    for (const int indeks : KolejnoscPrzyciskow) {
        auto* przycisk = new QPushButton(FrameKAV);
        setGeometryTwips(przycisk, left, GoraPrzyciskow, SzerokoscPrzycisku, WysokoscPrzycisku);
        Command1.add(indeks, przycisk);
        left += SzerokoscPrzycisku + OdstepPrzyciskow;
    }
    Command1.connectEach(this, &QPushButton::clicked, [this](int i) { Command1_Click(i); });

    LKom = NowaEtykieta(FrameKAV, LewaOpisu, GoraKomunikatu, SzerokoscRamki - 2 * LewaOpisu, 480);
    LKom->setObjectName(QStringLiteral("LKom"));
    LKom->setWordWrap(true);
    LKom->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(LKom, &Label::clicked, this, &FNazwyKluczy::LKom_Click);
}

void FNazwyKluczy::Form_Load()
{
    const QRect ekran(0, 0, screenWidthTwips(), screenHeightTwips());
    moveTwips(this, (ekran.width() - widthTwips(this)) / 2, 0);
    moveTwips(Label1, (widthTwips(this) - widthTwips(Label1)) / 2, (heightTwips(this) - heightTwips(Label1)) / 2);
    Label1->setText(PodajTekst(40));
    setWindowTitle(PodajTekst(816));
    // These tooltips last until the first activation, when OpisFormyNazwy gives the same labels
    // other texts.
    const std::pair<int, int> podpowiedzi[] = {{0, 98}, {1, 93}, {2, 94}, {6, 95}, {7, 96}};
    for (const auto& [indeks, tekst] : podpowiedzi)
        LStrefy(indeks).setToolTip(PodajTekst(tekst));
    const std::pair<int, int> pozycje[] = {{0, 176}, {1, 256}, {2, 177}};
    for (const auto& [indeks, tekst] : pozycje)
        WyborAkcji(indeks).setText(PodajTekst(tekst));
    // Loading leaves the window hidden. The code that wants it calls show(), and the activation
    // then fills it.
    hide();
}

// Starts the window afresh for the current device, whichever one it showed before. The order
// counts: WczytajParametry fills Label6 and the two counts, and the grid, the title and the zone
// rule below all read them.
void FNazwyKluczy::Form_Activate()
{
    Zamknieto_ = false;
    LKom->setForeColor(KolorKomunikatu);
    LKom->clear();
    OpisFormyNazwy();
    WczytajParametry();
    NazwaZmieniona = false;
    TXT->hide();

    const bool panelTROM = biezaceUrzadzenie().Typ() == IdTypuTROM;
    UlozDlaPanelu(panelTROM);
    if (!panelTROM) {
        GridKl->setBackColor(vbcolor::Grey);
        WygladGridu();
        DaneKluczyWGridzie(Label6(PoleParametru::Numer).text(), IloscKluczy, IloscSchowkow);
        GridKl->show();
        Picture1->show();
        setWindowTitle(Label6(PoleParametru::Numer).text() + QStringLiteral(" - ") + PodajTekst(816));
    }

    // The zone state lives outside the window and is kept between activations, so it is cleared
    // before zones of this device are shown.
    stanStref().WyczyscStrefyUrzadzenia();
    // Zones 9..16 are known to devices numbered from 300 on.
    const bool strefyDalsze = LiczbaWpisana(Label6(PoleParametru::Numer).text()) >= 300;
    // A label's index is its zone less one, so 8..15 are zones 9..16. Device "0300" gets them
    // enabled, "0299" disabled.
    for (int indeks = 8; indeks <= 15; ++indeks)
        LStrefy(indeks).setEnabled(strefyDalsze);

    // 0 means that no zone is chosen; Command1_Click then has no zone to store.
    BiezacaStrefa = 0;
    PokazKlucze(QString(), QString(), 0);
}

// Copies the device's row into the labels and counts. Without a row they keep their former values,
// and the steps after the block still run on them.
void FNazwyKluczy::WczytajParametry()
{
    const std::optional<Urzadzenie> wiersz = CzytajUrzadzenie(biezaceUrzadzenie().Numer());
    if (wiersz) {
        using namespace PoleParametru;
        // Here IloscKluczy is the member: class scope is searched before names brought in by the
        // using directive. The field indexes of the same name therefore need PoleParametru::
        // below.
        IloscKluczy = wiersz->IloscKluczy;
        IloscSchowkow = wiersz->IloscSchowkow;
        const std::pair<int, QString> wartosci[] = {
            {Numer, wiersz->Numer},
            {Nazwa, wiersz->Nazwa},
            {PoleParametru::IloscKluczy, QString::number(wiersz->IloscKluczy)},
            {PoleParametru::IloscSchowkow, QString::number(wiersz->IloscSchowkow)},
            {CzasRygla, QString::number(wiersz->CzasRygla)},
            {CzasSchowka, QString::number(wiersz->CzasSchowka)},
            {PortCom, wiersz->PortCom},
            {RemotePort, wiersz->RemotePort},
            {CzasAZAS, QString::number(wiersz->CzasAZAS)},
            {SaBramki, PodajTekst(wiersz->SaBramki ? 424 : 425)},
            {AktywacjaKart, PodajTekst(wiersz->AktywacjaKart ? 424 : 425)},
        };
        for (const auto& [pole, tekst] : wartosci)
            Label6(pole).setText(tekst);
        // The address is cut at its dots; octets it doesn't have stay as they were.
        qsizetype poczatek = 0;
        // Each pass takes the text up to the next dot and moves poczatek past it.
        for (int oktet = PierwszyOktet; oktet < OstatniOktet; ++oktet) {
            const qsizetype kropka = wiersz->IP.indexOf(QLatin1Char('.'), poczatek);
            if (kropka < 0)
                break;
            Label6(oktet).setText(wiersz->IP.mid(poczatek, kropka - poczatek));
            poczatek = kropka + 1;
            // No dot follows the last octet, so it is taken as soon as the dot before it is found,
            // three characters at most.
            if (oktet == OstatniOktet - 1)
                Label6(OstatniOktet).setText(wiersz->IP.mid(poczatek, 3));
        }
    }
    Label6(PoleParametru::AktywacjaKart).setEnabled(WersjaAktywacjaKart(biezaceUrzadzenie().Wersja()));
    // A device off LAN shows no address (a commit of the port keeps the texts).
    const bool lan = Label6(PoleParametru::PortCom).text() == PortLAN;
    // Relies on the port label having been filled above, since lan is read from its text.
    UstawWierszeAdresu(lan);
    // The test of lan is part of the loop condition, so on LAN the body never runs. Off LAN it
    // overwrites the address and port just loaded from the row.
    for (int pole = PoleParametru::PierwszyOktet; !lan && pole <= PoleParametru::RemotePort; ++pole)
        Label6(pole).setText(QStringLiteral(" "));
}

// Switches the address and remote port rows on or off, leaving their texts alone. A disabled label
// gets no mouse clicks, so its value can't be picked for editing. The loop needs the octets and
// RemotePort to have consecutive indexes.
void FNazwyKluczy::UstawWierszeAdresu(bool lan)
{
    const VbColor kolor = lan ? vbcolor::ButtonText : vbcolor::Grey;
    for (int pole = PoleParametru::PierwszyOktet; pole <= PoleParametru::RemotePort; ++pole) {
        Label6(pole).setEnabled(lan);
        Label6(pole).setForeColor(kolor);
    }
    // Captions 8 and 9 are the ones Wiersze pairs with the first octet and with value 11.
    for (const int opis : {8, 9})
        Label5(opis).setForeColor(kolor);
}

void FNazwyKluczy::UlozDlaPanelu(bool panelTROM)
{
    GridKl->setVisible(!panelTROM);
    Picture1->setVisible(!panelTROM);
    if (panelTROM) {
        // Only the parameter rows and the close button under them: the frame
        // ends above the zone panel, the window around the frame.
        moveTwips(&Command1(Zamknij), leftTwips(&Command1(Zamknij)), topTwips(Picture1) - 400);
        // The button, 375 high and placed 400 above Picture1's top value, ends 125 twips above the
        // frame's lower edge.
        setHeightTwips(FrameKAV, topTwips(Picture1) + 100);
        // The width is 120 + 5295 + 200 = 5615, the same as at construction; the height leaves 100
        // twips under the frame.
        UstawRozmiarOkna(leftTwips(FrameKAV) + widthTwips(FrameKAV) + 200,
                         topTwips(FrameKAV) + topTwips(Picture1) + 200);
        // Replaces the title OpisFormyNazwy has set; Form_Activate writes a new one only for the
        // other types.
        setWindowTitle(QString());
    } else {
        // One window serves all devices, so a close button raised for a TROM must come back down.
        // Wyslij is never moved vertically and marks the row.
        moveTwips(&Command1(Zamknij), leftTwips(&Command1(Zamknij)), topTwips(&Command1(Wyslij)));
    }
}

void FNazwyKluczy::UstawRozmiarOkna(int szerokosc, int wysokosc)
{
    // Outside a subwindow the cast below gives null and this resize is all that happens.
    resizeTwips(this, szerokosc, wysokosc);
    // Inside the main window the subwindow takes the window's size.
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget()))
        podokno->adjustSize();
}

// Sets the captions on every activation, so that they follow the language in use at that time.
void FNazwyKluczy::OpisFormyNazwy()
{
    // The number comes from the current device, because Label6 is not yet filled for it at this
    // point.
    setWindowTitle(biezaceUrzadzenie().Numer() + QStringLiteral(" - ") + PodajTekst(816));
    const QString kreska = QStringLiteral(" -");
    const std::pair<int, QString> opisy[] = {
        {0, PodajTekst(720) + kreska}, {1, PodajTekst(722) + kreska}, {2, PodajTekst(314)},
        {3, PodajTekst(315)},          {4, PodajTekst(340)},          {5, PodajTekst(341)},
        {6, PodajTekst(352) + kreska}, {7, PodajTekst(342)},          {8, PodajTekst(343)},
        {9, PodajTekst(344)},          {11, QStringLiteral("Czas AWZAS (min.)  -")},
        {12, QStringLiteral("Zew. aktywacja kart  -")},
    };
    // The indexes are those of the caption column in Wiersze, where 10 doesn't occur either. A new
    // caption needs an entry in both tables.
    for (const auto& [indeks, tekst] : opisy)
        Label5(indeks).setText(tekst);
    Label5(5).setToolTip(QStringLiteral("Maksymalny czas otwarcia bez alarmu"));
    Label5(11).setToolTip(QStringLiteral("Sygnalizacja awarii zasilania"));
    FrameKAV->setTitle(PodajTekst(329));

    // The zone labels: the zone's name, the first with its function.
    for (int z = 1; z <= 17; ++z)
        LStrefy(z - 1).setText(NazwaStrefy(z));
    // This and the next line replace names the loop has just written, so they must come after it.
    LStrefy(0).setText(PodajTekst(351));
    LStrefy(16).setText(PodajTekst(490));
    const std::pair<int, int> podpowiedzi[] = {{0, 351}, {1, 347}, {2, 348}, {6, 349}, {7, 350}, {16, 306}};
    for (const auto& [indeks, tekst] : podpowiedzi)
        LStrefy(indeks).setToolTip(PodajTekst(tekst));

    Command1(Akceptacja).setText(PodajTekst(800));
    Command1(Zamknij).setText(PodajTekst(227));
    Command1(Wyslij).setText(PodajTekst(353));
    // Comes last because it measures the captions set above.
    UlozPrzyciski();
}

void FNazwyKluczy::UlozPrzyciski()
{
    // Each button as wide as the design makes it or as its caption needs in
    // the language shown; the gaps between them give way within the frame.
    const QStyle* styl = style();
    const int obramowanie = 2 * (styl->pixelMetric(QStyle::PM_ButtonMargin) + styl->pixelMetric(QStyle::PM_DefaultFrameWidth));
    // Indexed by button number, not by place from the left.
    int szerokosci[std::size(KolejnoscPrzyciskow)] = {};
    int razem = 0;
    for (const int indeks : KolejnoscPrzyciskow) {
        QPushButton& przycisk = Command1(indeks);
        // The ampersand marks the shortcut letter and isn't drawn, so it must not add to the
        // width.
        const QString tekst = QString(przycisk.text()).remove(QLatin1Char('&'));
        szerokosci[indeks] = std::max(twipsToPixelsX(SzerokoscPrzycisku),
                                      przycisk.fontMetrics().horizontalAdvance(tekst) + obramowanie);
        razem += szerokosci[indeks];
    }
    const int lewa = twipsToPixelsX(LewaOpisu);
    // The room left is shared by the two gaps. At 15 twips a pixel the frame is 353 wide and the
    // margins 8: buttons of 97 each leave (353 - 16 - 291) / 2 = 23, cut to 11, while a total of
    // 331 leaves 3. With no room the gap is 0 and the buttons touch.
    const int odstep = std::clamp((FrameKAV->width() - 2 * lewa - razem) / 2, 0, twipsToPixelsX(OdstepPrzyciskow));
    int x = lewa;
    for (const int indeks : KolejnoscPrzyciskow) {
        QPushButton& przycisk = Command1(indeks);
        // Only the left edge and the width change. UlozDlaPanelu changes only the vertical place
        // of the close button, so neither undoes the other.
        przycisk.setGeometry(x, przycisk.y(), szerokosci[indeks], przycisk.height());
        x += szerokosci[indeks] + odstep;
    }
}

void FNazwyKluczy::Command1_Click(int Index)
{
    PokazKlucze(QString(), QString(), 0);
    switch (Index) {
    case Akceptacja:
        // The first test keeps 0, no zone, from being used as an index. A zone is stored only when
        // it was changed and that change isn't stored yet.
        if (BiezacaStrefa >= 1 && stanStref()[BiezacaStrefa].Zmieniona && !stanStref()[BiezacaStrefa].Zapisana)
            ZapiszStrefyKluczy();
        BiezacaStrefa = 0;
        break;
    case Zamknij:
        // The window is hidden, not unloaded; showing it again goes through Form_Activate, which
        // reloads the device.
        hide();
        form<FTerminale>().show();
        break;
    case Wyslij:
        WyslijKonfiguracje();
        break;
    default:
        break;
    }
}

// Checks whether the configuration may be sent and, only when nothing stands against it, has
// FTerminale send it.
void FNazwyKluczy::WyslijKonfiguracje()
{
    // An earlier refusal may have left the line red.
    LKom->setForeColor(KolorKomunikatu);
    const QString numer = biezaceUrzadzenie().Numer();
    if (const std::optional<Wiadomosc> odmowa = SprawdzWysylkeKonfiguracji(numer, biezaceUrzadzenie().Wersja())) {
        // No connection goes to the message line alone; the reader program
        // switched off to a box and the message line.
        const bool brakPolaczenia = OdmowaBrakPolaczenia(*odmowa);
        if (!brakPolaczenia)
            odmowa->pokaz();
        // Any other refusal shows its box alone, and the message line keeps its text.
        if (brakPolaczenia || OdmowaCzytnikWylaczony(*odmowa)) {
            LKom->setForeColor(KolorBledu);
            LKom->setText(odmowa->tekst);
        }
        return;
    }
    form<FTerminale>().WyslijKonfiguracjeUrzadzenia();
}

void FNazwyKluczy::LKom_Click()
{
    PokazKlucze(QString(), QString(), 0);
}

// Changes the text only. The colour stays as last set: black after an activation or a new attempt
// to send, red after a refusal written to the line.
void FNazwyKluczy::PokazKomunikat(const QString& tekst)
{
    LKom->setText(tekst);
}

// TxtKav is watched on key release, when the field already holds what was typed. TXT is watched on
// key press, before the field acts on the key.
bool FNazwyKluczy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtKav && event->type() == QEvent::KeyRelease) {
        const auto* klawisz = static_cast<QKeyEvent*>(event);
        TxtKav_KeyUp(vbKeyCode(klawisz->key()), int(klawisz->modifiers()));
    } else if (watched == TXT && event->type() == QEvent::KeyPress) {
        const auto* klawisz = static_cast<QKeyEvent*>(event);
        // When the handler returns true the key is used up and never reaches the field.
        if (TXT_KeyDown(vbKeyCode(klawisz->key()), int(klawisz->modifiers())))
            return true;
    } else if (watched == TXT && event->type() == QEvent::FocusOut) {
        // The event isn't consumed: it goes on below, so the field still does its own work on
        // losing the focus.
        TXT_LostFocus();
    }
    return Form::eventFilter(watched, event);
}
