/*
 * Shows the key positions of one device as numbered buttons, 16 to a row, above a strip with a
 * connection lamp, alarm lamps and command buttons. Form_Load must have made the buttons before a
 * state can be shown. PokazStanKluczy does the reading and drawing and remembers the device
 * number, which the timer, the printout and the mouse handlers then use. While the window is
 * visible the timer reads the state again. A click on a key stores a command at once, but it is
 * the next timer tick that announces it.
 */
#include "devices/FWidokKluczy.h"

#include "common/DrukujTekst.h"
#include "common/PokazOknoDrukarki.h"
#include "core/PodajTekst.h"
#include "devices/FTerminale.h"
#include "devices/PrzyciskKlucza.h"
#include "link/PoleceniaUrzadzenia.h"
#include "link/Skrytki.h"
#include "link/StanKlucza.h"
#include "print/Printer.h"
#include "state/Sesja.h"
#include "tables/Terminale.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace platform::ui;

namespace {

// Lengths of the design, in twips: the size template of a button and of
// its number, and the strip below the buttons.
constexpr int BokPrzycisku = 570;
constexpr int WysokoscNumeru = 210;
constexpr int WysokoscPaska = 600;
constexpr int PozycjiWRzedzie = 16;
constexpr int SzerokoscListy = 3896;
constexpr int WysokoscListy = 2400;

// The lamps' colours: 255 red, 65280 green; grey while a state is unknown.
constexpr VbColor Czerwony = vbRGB(255, 0, 0);
constexpr VbColor Zielony = vbRGB(0, 255, 0);
constexpr VbColor Niebieski = vbRGB(0, 0, 255);

constexpr int GoraOkna = 100;  // twips from the top of the screen

constexpr int PierwszeOdswiezenie = 1000;  // ms after the window was made
constexpr int Odswiezanie = 10000;         // ms

// The five indicators: caption (a text id, or none: the small dot), tooltip
// text id (0 none) and width.
struct Wskaznik {
    const char* podpis;
    int tekstPodpisu;
    int podpowiedz;
};
// The place in this table is the alarm's index in PokazAlarmy, so the order must match the alarms
// read. The second lamp takes its caption from text 815, the third has neither caption nor
// tooltip, and UlozPasek gives index 2 the small size.
constexpr Wskaznik Wskazniki[LiczbaAlarmow] = {
    {"SAB", 0, 805}, {nullptr, 815, 806}, {nullptr, 0, 0}, {"ERR", 0, 807}, {"PRG", 0, 808}};

// The command buttons: index, icon and tooltip text id, left to right.
struct PrzyciskPolecenia {
    int indeks;
    QStyle::StandardPixmap ikona;
    int podpowiedz;
};
// The first number is the index Command_Click switches on, not the place in the strip: the buttons
// stand as 3, 5, 0.
constexpr PrzyciskPolecenia PrzyciskiPolecen[] = {
    {3, QStyle::SP_ComputerIcon, 812},
    {5, QStyle::SP_FileDialogDetailedView, 814},
    {0, QStyle::SP_DialogCloseButton, 809},
};

// A lamp is green from its creation until the first reading colours it.
Label* Lampka(QWidget* rodzic)
{
    auto* lampka = new Label(rodzic);
    lampka->setAlignment(Qt::AlignCenter);
    lampka->setFrameShape(QFrame::Box);
    lampka->setOpaque(true);
    lampka->setBackColor(Zielony);
    return lampka;
}

}  // namespace

// Builds only the strip, the device list and the timer; the key buttons come in Form_Load. The
// lamps and command buttons must be in their arrays before UlozPasek places them by index.
FWidokKluczy::FWidokKluczy()
    : Picture1(new QFrame(this))
    , FramePasek(new QFrame(Picture1))
    , LOpis(new Label(FramePasek))
    , LKomunikat(new Label(FramePasek))
    , ShapeOdczyt(Lampka(FramePasek))
    , Lista(new QListWidget(this))
    , TimerPobieranie(new QTimer(this))
{
    setObjectName(QStringLiteral("FWidokKluczy"));
    setMdiChild(true);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    setHeightTwips(Picture1, WysokoscPaska);
    FramePasek->setObjectName(QStringLiteral("FramePasek"));
    LOpis->setObjectName(QStringLiteral("LOpis"));
    LOpis->setBold(true);
    LKomunikat->setObjectName(QStringLiteral("LKomunikat"));
    for (int i = 0; i < LiczbaAlarmow; ++i)
        StanKAV.add(i, Lampka(FramePasek));
    for (const PrzyciskPolecenia& p : PrzyciskiPolecen) {
        auto* przycisk = new QToolButton(FramePasek);
        przycisk->setIcon(style()->standardIcon(p.ikona));
        przycisk->setIconSize(QSize(20, 20));
        Command.add(p.indeks, przycisk);
    }
    Command.connectEach(this, &QToolButton::clicked, [this](int i) { Command_Click(i); });
    UlozPasek();

    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setFont(QFont(QStringLiteral("Courier New")));
    Lista->hide();
    // Needed for Esc: eventFilter passes the list's key presses to Lista_KeyDown.
    Lista->installEventFilter(this);
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    TimerPobieranie->setInterval(PierwszeOdswiezenie);
    connect(TimerPobieranie, &QTimer::timeout, this, &FWidokKluczy::TimerPobieranie_Timer);
    TimerPobieranie->start();
}

// Places the strip from left to right with a running x. The lamps stand at 5760, 6300, 6840 (the
// dot), 6990 and 7530, the buttons at 8250, 8770 and 9290, and the bar ends up 9810 twips wide.
// UlozPrzyciskiKluczy needs that width to centre the bar.
void FWidokKluczy::UlozPasek()
{
    setGeometryTwips(LOpis, 60, 150, 3000, 300);
    setGeometryTwips(ShapeOdczyt, 3120, 195, 210, 210);
    setGeometryTwips(LKomunikat, 3420, 150, 2300, 300);
    int x = 5760;
    for (int i = 0; i < LiczbaAlarmow; ++i) {
        if (i == 2) {
            setGeometryTwips(&StanKAV(i), x, 248, 90, 105);
            x += 150;
            continue;
        }
        setGeometryTwips(&StanKAV(i), x, 150, 480, 300);
        x += 540;
    }
    x += 180;
    for (const PrzyciskPolecenia& p : PrzyciskiPolecen) {
        setGeometryTwips(&Command(p.indeks), x, 60, 480, 480);
        x += 520;
    }
    resizeTwips(FramePasek, x, WysokoscPaska);
}

void FWidokKluczy::Form_Load()
{
    setWindowTitle(QStringLiteral("KAV"));
    // Indexes start at 1, so a button's index is its position number.
    for (int n = 1; n <= LiczbaPozycjiKluczy; ++n) {
        auto* numer = new Label(QString::number(n), this);
        numer->setAlignment(Qt::AlignCenter);
        resizeTwips(numer, BokPrzycisku, WysokoscNumeru);
        LNumer.add(n, numer);
        auto* przycisk = new PrzyciskKlucza(this);
        resizeTwips(przycisk, BokPrzycisku, BokPrzycisku);
        Klucz.add(n, przycisk);
        connect(przycisk, &PrzyciskKlucza::mouseMoved, this, [this, n] { Klucz_MouseMove(n); });
        connect(przycisk, &PrzyciskKlucza::mouseReleased, this,
                [this, n](Qt::MouseButton przycisk, Qt::KeyboardModifiers klawisze) {
                    Klucz_MouseUp(n, przycisk, klawisze);
                });
    }
    for (int i = 0; i < LiczbaAlarmow; ++i) {
        const Wskaznik& w = Wskazniki[i];
        if (w.podpis)
            StanKAV(i).setText(QLatin1String(w.podpis));
        if (w.tekstPodpisu)
            StanKAV(i).setText(PodajTekst(w.tekstPodpisu));
        if (w.podpowiedz)
            StanKAV(i).setToolTip(PodajTekst(w.podpowiedz));
    }
    for (const PrzyciskPolecenia& p : PrzyciskiPolecen)
        Command(p.indeks).setToolTip(PodajTekst(p.podpowiedz));
    // This sets the window's size, which UlozOkno then needs to centre it.
    UlozPrzyciskiKluczy();
    UlozOkno();
}

// A list left open from the last visit is emptied and closed.
void FWidokKluczy::Form_Activate()
{
    UlozOkno();
    Lista->clear();
    Lista->hide();
}

// A hidden window is no longer read by the timer, but a command still waiting is announced.
void FWidokKluczy::Form_Deactivate()
{
    hide();
}

void FWidokKluczy::UlozOkno()
{
    showNormalInPlace();
    placeTwips(centredLeftTwips(), GoraOkna);
}

// With buttons of 570 and numbers of 210 twips, the step is 620 across and 930 down. Key 16 stands
// at x 9400; key 17 starts the second row with its number at 100, 940 and its button at y 1150.
// The strip goes under the last button and is 10120 wide, so the bar of 9810 starts at 155.
void FWidokKluczy::UlozPrzyciskiKluczy()
{
    // Element 1 of each array is the size template.
    const int wysokoscNumeru = heightTwips(&LNumer(1));
    const int w = widthTwips(&Klucz(1)) + 50;
    const int h = heightTwips(&Klucz(1)) + wysokoscNumeru + 150;
    for (int i = 0; i < LiczbaPozycjiKluczy; ++i) {
        const int n = i + 1;
        const int x = 100 + w * (i % PozycjiWRzedzie);
        const int y = 10 + h * (i / PozycjiWRzedzie);
        moveTwips(&LNumer(n), x, y);
        moveTwips(&Klucz(n), x, y + wysokoscNumeru);
    }
    const PrzyciskKlucza& ostatni = Klucz(LiczbaPozycjiKluczy);
    setTopTwips(Picture1, topTwips(&ostatni) + heightTwips(&ostatni) + 100);
    setWidthTwips(Picture1, 200 + PozycjiWRzedzie * w);
    resizeTwips(this, 800 + PozycjiWRzedzie * w, topTwips(Picture1) + heightTwips(Picture1) + 100);
    // The bar in the middle of the strip.
    moveTwips(FramePasek, (widthTwips(Picture1) - widthTwips(FramePasek)) / 2, 0);
}

// The result's pierwszySchowek replaces LiczbaStanowisk and goes into the next call, so the
// outcome for one position can depend on those handled before it. Without a look in the result the
// button stays as it was.
void FWidokKluczy::UstawStanKlucza(int n, std::uint8_t c, std::int16_t t)
{
    const StanKlucza stan = RozpoznajStanKlucza(n, c, t, WersjaUrzadzenia, LiczbaStanowisk);
    LiczbaStanowisk = stan.pierwszySchowek;
    if (stan.wyglad)
        Klucz(n).pokaz(*stan.wyglad);
}

// PokazStanKluczy does not touch LOpis, so the description is set here, as Lista_DblClick does for
// a device chosen there.
void FWidokKluczy::PokazUrzadzenie(const QString& Numer, const QString& Nazwa)
{
    LOpis->setText(Numer + QLatin1Char(' ') + Nazwa);
    show();
    zOrderFront();
    PokazStanKluczy(Numer);
}

void FWidokKluczy::PokazAlarmy(const std::optional<AlarmyUrzadzenia>& alarmy)
{
    for (int i = 0; i < LiczbaAlarmow; ++i) {
        // With no alarms read, every lamp turns grey rather than keeping its last colour.
        StanKAV(i).setBackColor(!alarmy ? vbcolor::Grey : (*alarmy)[i] ? Czerwony : Zielony);
        StanKAV(i).show();
    }
}

void FWidokKluczy::PokazStanKluczy(const QString& Numer, bool drukuj)
{
    // From here on the timer, the printout and the clicks on keys refer to this device.
    NumerUrzadzeniaWidoku = Numer;
    const StanKluczy stan = CzytajStanKluczy(Numer);

    ShapeOdczyt->setBackColor(stan.polaczenie.brak ? Czerwony : Zielony);
    LKomunikat->setText(stan.polaczenie.komunikat);
    PokazAlarmy(stan.alarmy);

    // Both values must be set before the loop, because UstawStanKlucza passes them on for each
    // position.
    LiczbaStanowisk = stan.pierwszySchowek;
    WersjaUrzadzenia = stan.wersja;
    // Hiding them all first keeps positions that are not in this reading from showing the previous
    // device's keys.
    Klucz.forEach([](int, PrzyciskKlucza& przycisk) { przycisk.hide(); });
    for (const PozycjaKlucza& p : stan.pozycje)
        UstawStanKlucza(p.pozycja, p.NrKlucza, p.TypZD);

    if (!drukuj)
        return;
    platform::print::programPrinter().setPrintQuality(platform::print::Printer::HighQuality);
    // The printout uses the same reading as the buttons, so paper and window agree.
    DrukujTekst(TekstStanuKluczy(Numer, stan.pozycje, platform::time::now()),
                {.orientacja = platform::print::Printer::Orientation::Portrait,
                 .czcionka = QStringLiteral("Courier New CE"),
                 .rozmiar = 9.0,
                 .pogrubiona = true});
}

void FWidokKluczy::Command_Click(int Index)
{
    switch (Index) {
    case 0: {
        hide();
        FTerminale& urzadzenia = form<FTerminale>();
        urzadzenia.show();
        urzadzenia.zOrderFront();
        break;
    }
    case 3:
        Lista->clear();
        for (const UrzadzenieKAV& u : CzytajUrzadzeniaKAV()) {
            // Names are padded or cut to one length, so the numbers line up in the fixed-width
            // font.
            auto* pozycja = new QListWidgetItem(u.Nazwa.leftJustified(DlugoscNazwyUrzadzenia, QLatin1Char(' '), true) +
                                                    QLatin1Char(' ') + u.Numer,
                                                Lista);
            // Lista_DblClick takes the number from here and need not cut it out of the text.
            pozycja->setData(Qt::UserRole, u.Numer);
        }
        setGeometryTwips(Lista, (widthTwips(this) - SzerokoscListy) / 2, (heightTwips(this) - WysokoscListy) / 2,
                         SzerokoscListy, WysokoscListy);
        Lista->setCurrentRow(0);
        Lista->show();
        Lista->raise();
        Lista->setFocus();
        break;
    case 5:
        // The state is read anew for the printout; if the printer window is declined nothing is
        // read or printed.
        if (PokazOknoDrukarki())
            PokazStanKluczy(NumerUrzadzeniaWidoku, true);
        break;
    default:
        break;
    }
}

// The key is read at every mouse move, so the tooltip follows its present state. The index has to
// fit in 8 bits.
void FWidokKluczy::Klucz_MouseMove(int Index)
{
    const WynikKlucza wynik =
        CzytajZapiszKlucz(NumerUrzadzeniaWidoku, static_cast<std::uint8_t>(Index), TrybKlucza::Odczyt);
    Klucz(Index).setToolTip(PodpowiedzKlucza(wynik.wiersz));
}

void FWidokKluczy::Klucz_MouseUp(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    // The keypad flag is ignored, but any other modifier beside Shift fails the test. Every
    // release that is not a left click with Shift alone goes on to the key command below,
    // whichever button it was.
    if (Button == Qt::LeftButton && (Shift & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        const WynikOznaczenia wynik = PrzelaczOznaczenieKlucza(NumerUrzadzeniaWidoku, Index);
        if (wynik.blad) {
            wynik.blad->pokaz();
            return;
        }
        Klucz(Index).pokaz({true, wynik.oznaczony ? vbcolor::Black : vbcolor::White, std::nullopt});
        return;
    }
    // The command is stored first; on an error nothing is marked for announcing and the button
    // keeps its look.
    if (std::optional<Wiadomosc> blad = DopiszPolecenieKlucza(NumerUrzadzeniaWidoku, Index)) {
        blad->pokaz();
        return;
    }
    PozycjaPolecenia = Index;
    // A second click before the tick overwrites this value. That loses nothing, since the tick
    // only tests it for being above 0 and announces once for all stored commands.
    PolecenieDoWyslania = Index;
    // Blue lasts until a later reading redraws the button.
    Klucz(Index).pokaz({true, Niebieski, std::nullopt});
}

// If the device can no longer be read, the list closes and the view stays on the previous one.
// Clearing comes last because it deletes the item that pozycja points to.
void FWidokKluczy::Lista_DblClick()
{
    const QListWidgetItem* pozycja = Lista->currentItem();
    if (!pozycja)
        return;
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(pozycja->data(Qt::UserRole).toString());
    Lista->hide();
    if (urzadzenie) {
        LOpis->setText(urzadzenie->Numer + QLatin1Char(' ') + urzadzenie->Nazwa.trimmed());
        PokazStanKluczy(urzadzenie->Numer);
    }
    Lista->clear();
}

void FWidokKluczy::Lista_KeyDown(int KeyCode)
{
    if (KeyCode == Qt::Key_Escape)
        Lista->hide();
}

void FWidokKluczy::TimerPobieranie_Timer()
{
    // The first tick comes after 1000 ms, and this lengthens the later ones to 10000 ms.
    TimerPobieranie->setInterval(Odswiezanie);
    if (isVisible() && !NumerUrzadzeniaWidoku.isEmpty())
        PokazStanKluczy(NumerUrzadzeniaWidoku);
    // This stands outside the visibility test, so a command given just before the window was
    // hidden still goes out.
    if (PolecenieDoWyslania > 0) {
        // Cleared before a message can open, so a tick inside it posts nothing twice.
        PolecenieDoWyslania = 0;
        if (std::optional<Wiadomosc> blad = OglosZmiany(sesja().IdOperatora()))
            blad->pokaz();
    }
}

bool FWidokKluczy::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == Lista && zdarzenie->type() == QEvent::KeyPress)
        Lista_KeyDown(static_cast<QKeyEvent*>(zdarzenie)->key());
    // The key press is only observed; the list still gets it unless the base class filters it out.
    return Form::eventFilter(obiekt, zdarzenie);
}

// Reads and draws without printing, and does not bring the window to the front as PokazUrzadzenie
// does.
void PokazStanKluczy(const QString& Numer)
{
    form<FWidokKluczy>().PokazStanKluczy(Numer);
}
