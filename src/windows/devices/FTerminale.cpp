#include "devices/FTerminale.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/Instalacja.h"
#include "core/ObrazyZasobow.h"
#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "db/DbError.h"
#include "devices/PoleObrazu.h"
#include "devices/WyborGodziny.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "ui/Colors.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/LabelMenu.h"
#include "ui/MousePointer.h"
#include "ui/RecordsetModel.h"
#include "ui/SimpleCombo.h"
#include "ui/Twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace platform::ui;

namespace {

// The window's own colour of its background, bars and buttons.
constexpr VbColor KolorOkna = 0x94957D;
// Menu panels: white entries on dark blue; the entry under the pointer
// black on light yellow.
constexpr VbColor KolorMenu = 0x800000;
constexpr VbColor KolorPodswietlenia = vbcolor::LightYellow;

// Lengths of the design, in twips.
constexpr int WysokoscPaska = 600;
constexpr int WysokoscPozycjiMenu = 260;
constexpr int SzerokoscOkna = 19100;
constexpr int WysokoscOkna = 11200;
// The status line on the tool bar: its place, and the nearest it comes to
// the bar's buttons on a window narrower than the design.
constexpr int LewaKomunikatu = 9000;
constexpr int NajblizejPrzyciskow = 180;
// On a window narrower than the design the card with the panel's state keeps
// to the right edge, the device list gives up width and height, and the
// report settings come under the list.
constexpr int LewaKarty = 8800;
constexpr int OdstepOdKrawedzi = 100;
constexpr int WysokoscListyWaskiej = 2000;
constexpr int GoraRaportowWaskich = 2100;
constexpr int LewaRaportowWaskich = 60;
// The row of the record count and the person chooser (the count's labels a
// little lower in it), and the persons grid.
constexpr int GoraWierszaLiczby = 3900;
constexpr int WysokoscWierszaLiczby = 330;
constexpr int GoraLiczbyWWierszu = 50;
constexpr int GoraOsob = 4300;
constexpr int OdstepPodLista = 70;

Label* NowaEtykieta(QWidget* rodzic, double left, double top, double width, double height)
{
    auto* etykieta = new Label(rodzic);
    setGeometryTwips(etykieta, left, top, width, height);
    return etykieta;
}

QFrame* NowaRamka(QWidget* rodzic, VbColor kolor)
{
    auto* ramka = new QFrame(rodzic);
    ramka->setFrameShape(QFrame::Box);
    ramka->setAutoFillBackground(true);
    QPalette paleta = ramka->palette();
    paleta.setColor(QPalette::Window, fromVbColor(kolor));
    ramka->setPalette(paleta);
    return ramka;
}

QToolButton* NowyPrzycisk(QWidget* rodzic, QStyle::StandardPixmap ikona)
{
    auto* przycisk = new QToolButton(rodzic);
    przycisk->setIcon(rodzic->style()->standardIcon(ikona));
    przycisk->setIconSize(QSize(24, 24));
    return przycisk;
}

// Fills a menu panel: the entries of `kolejnosc` one below the other from
// `top` (twips), the array's elements created with those indexes.
void WypelnijMenu(QFrame* ramka, ControlArray<Label>& pozycje, const QList<int>& kolejnosc, int top,
                  int szerokosc)
{
    int y = top;
    for (const int indeks : kolejnosc) {
        Label* pozycja = NowaEtykieta(ramka, 60, y, szerokosc - 120, WysokoscPozycjiMenu - 10);
        pozycja->setForeColor(vbcolor::White);
        pozycja->setBackColor(KolorPodswietlenia);
        pozycja->setMouseTracking(true);
        pozycja->setCursor(Qt::PointingHandCursor);
        pozycje.add(indeks, pozycja);
        y += WysokoscPozycjiMenu;
    }
    setGeometryTwips(ramka, 0, 0, szerokosc, y + 60);
    ramka->hide();
}

}  // namespace

FTerminale::FTerminale()
{
    setObjectName(QStringLiteral("FTerminale"));
    setMdiChild(true);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, fromVbColor(KolorOkna));
    setPalette(paleta);
    // The layout in twips is made for the small dialog font of the window system.
    QFont czcionka = font();
    czcionka.setPointSizeF(8);
    setFont(czcionka);

    ZbudujListeUrzadzen();
    ZbudujOsoby();
    ZbudujWizytowke();
    ZbudujPanelTROM();
    ZbudujWskazniki();
    ZbudujRaporty();
    ZbudujPasek();
    ZbudujListy();
    ZbudujMenu();
    ZbudujTimery();
    PodepnijListeNazw();
    PodepnijRaporty();
    PodepnijAlarmDrzwi();
    PodepnijSiatkeOsob();
    PodepnijWyborOsoby();
    PodepnijListeWyboru();
    PodepnijKalendarz();
    resizeTwips(this, SzerokoscOkna, WysokoscOkna);
    // A change of a device's persons shows in the persons grid.
    connect(&zmianyOsobWTerminalu(), &ZmianyOsobWTerminalu::zmienione, this, [this] {
        OdswiezBaze();
        LabelIloscRekordow(1).setText(QString::number(Baza->recordCount()));
    });
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FTerminale::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

FTerminale::~FTerminale() = default;

void FTerminale::ZastosujUprawnienia()
{
    Przycisk(6).setEnabled(ElementDozwolony(ElementUprawnien::FTerminale_Przycisk6));
}

void FTerminale::ZbudujListeUrzadzen()
{
    DGU = new FlexGrid(this);
    DGU->setObjectName(QStringLiteral("DGU"));
    DGU->setFixedCols(0);
    DGU->setCols(9);
    DGU->setRows(2);
    // The rows' colours show the selection; Qt's own highlight would hide them.
    DGU->setSelectionMode(QAbstractItemView::NoSelection);
    DGU->clearSelection();
    DGU->setFocusPolicy(Qt::NoFocus);
    DGU->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    DGU->setTextElideMode(Qt::ElideNone);  // a narrow column cuts its text
    setGeometryTwips(DGU, 0, 0, 8700, 3600);
    connect(DGU, &FlexGrid::mouseDown, this,
            [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers shift, QPoint pozycja) {
                DGU_MouseDown(przycisk, shift, pixelsToTwipsX(pozycja.x()), pixelsToTwipsY(pozycja.y()));
            });
}

void FTerminale::ZbudujOsoby()
{
    Baza = new DataControl(this);
    Baza->setObjectName(QStringLiteral("Baza"));
    connect(Baza, &DataControl::dataError, this,
            [this](const QString& opis, int kod) { Baza_Error(kod, opis); });

    LabelIloscRekordow.add(0, NowaEtykieta(this, 60, GoraWierszaLiczby + GoraLiczbyWWierszu, 1640, 285));
    LabelIloscRekordow.add(1, NowaEtykieta(this, 1700, GoraWierszaLiczby + GoraLiczbyWWierszu, 1000, 285));

    DGO = new DataGrid(this);
    DGO->setObjectName(QStringLiteral("DGO"));
    setGeometryTwips(DGO, 0, GoraOsob, SzerokoscOkna, 5500);

    Lista = new SimpleCombo(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    setGeometryTwips(Lista, 2800, GoraWierszaLiczby, 3400, WysokoscWierszaLiczby);
    Lista->hide();
    BazaListy = new DataControl(this);
    BazaListy->setObjectName(QStringLiteral("BazaListy"));
    auto* osobyListy = new RecordsetModel(BazaListy, Lista);
    osobyListy->setColumns({QStringLiteral("NazwiskoImie"), QStringLiteral("IDosoby")});
    Lista->setModel(osobyListy);
    Lista->setModelColumn(0);

    DGO->setDataSource(Baza);
    UstawKolumnyOsob();
}

void FTerminale::ZbudujWizytowke()
{
    Obraz = new PoleObrazu(this);
    Obraz->setObjectName(QStringLiteral("Obraz"));
    setGeometryTwips(Obraz, 8800, 100, 1100, 1250);

    const int topy[] = {100, 450, 800, 1400};
    const int wysokosci[] = {315, 315, 560, 285};
    for (int i = 0; i < 4; ++i) {
        Label* linia = &Wizytowka.add(i, NowaEtykieta(this, 10000, topy[i], 5300, wysokosci[i]));
        linia->setOpaque(true);
        linia->setBackColor(vbcolor::Grey);
        linia->setForeColor(vbcolor::Black);
        linia->setIndent(4);
    }
    Wizytowka(0).setBold(true);
    Wizytowka(2).setWordWrap(true);
    Wizytowka(3).setForeColor(vbcolor::Red);
    Wizytowka(3).setBold(true);
    Wizytowka(3).hide();
}

void FTerminale::ZbudujPanelTROM()
{
    auto* panel = new QGroupBox(this);
    Frame1.add(1, panel);
    setGeometryTwips(panel, 8800, 1750, 6550, 2000);
    panel->hide();

    NazwaST = NowaEtykieta(panel, 120, 240, 5000, 285);
    NazwaST->setBold(true);
    Label3.add(0, NowaEtykieta(panel, 6150, 260, 240, 240));
    Label3(0).setOpaque(true);
    Label3(0).setBackColor(vbcolor::Grey);
    Label3(0).setFrameShape(QFrame::Box);

    auto nowePole = [panel](double left, double top, double width) {
        auto* pole = new QCheckBox(panel);
        setGeometryTwips(pole, left, top, width, 270);
        return pole;
    };
    Aktywne = nowePole(120, 560, 1800);
    KontrolaWejsc = nowePole(120, 830, 1800);
    FunkcjaSluzy = nowePole(120, 1100, 1800);
    Dwustronne = nowePole(120, 1370, 1800);
    Monitoruj = nowePole(1950, 560, 2850);
    No_Nc = nowePole(1950, 830, 2850);
    ZawszeOtwarte = nowePole(1950, 1100, 2850);

    const std::pair<ControlArray<Label>*, int> alarmy[] = {
        {&AWP, 560}, {&SAB, 800}, {&AZAS, 1040}, {&ZDO, 1280}, {&SIL, 1520}};
    for (const auto& [alarm, top] : alarmy) {
        Label* etykieta = &alarm->add(0, NowaEtykieta(panel, 4850, top, 1600, 230));
        etykieta->setOpaque(true);
        etykieta->setBackColor(vbcolor::Grey);
        etykieta->setForeColor(vbcolor::Black);
        etykieta->setAlignment(Qt::AlignCenter);
        etykieta->setEnabled(false);
    }
    OstatnieZdarzenie = NowaEtykieta(panel, 120, 1700, 6300, 270);

    // Shown for an external-key depository in place of the panel.
    auto* bel = new QGroupBox(this);
    Frame1.add(2, bel);
    setGeometryTwips(bel, 8800, 1750, 6550, 450);
    bel->hide();
}

void FTerminale::ZbudujWskazniki()
{
    for (int i = 0; i < 2; ++i) {
        QFrame* ramka = &Frame2.add(i, NowaRamka(this, vbcolor::White));
        setGeometryTwips(ramka, i == 0 ? 0 : 8800, i == 0 ? 9300 : 3830, 3400, 420);
        Label* etykieta = &LAktualizacja.add(i, NowaEtykieta(ramka, 60, 60, 3280, 300));
        etykieta->setOpaque(true);
        etykieta->setBackColor(vbcolor::White);
        etykieta->setForeColor(vbcolor::Red);
        etykieta->setAlignment(Qt::AlignCenter);
        etykieta->setCursor(Qt::PointingHandCursor);
        ramka->hide();
    }
    LAktualizacja.connectEach(this, &Label::clicked, [this](int i) { LAktualizacja_Click(i); });

    Label3.add(1, NowaEtykieta(this, 0, 5600, 4500, 600));
    Label3(1).setOpaque(true);
    Label3(1).setBackColor(vbcolor::LightYellow);
    Label3(1).setForeColor(vbcolor::Black);
    Label3(1).setAlignment(Qt::AlignCenter);
    Label3(1).setFrameShape(QFrame::Box);
    QFont duza = Label3(1).font();
    duza.setPointSizeF(duza.pointSizeF() * 1.5);
    duza.setBold(true);
    Label3(1).setFont(duza);
    Label3(1).hide();
}

void FTerminale::ZbudujRaporty()
{
    Label2 = NowaEtykieta(this, 15450, 100, 3350, 285);
    Label2->setBold(true);
    DTPicker1 = new WyborGodziny(this);
    setGeometryTwips(DTPicker1, 15450, 450, 1250, 330);
    DTPicker2 = new WyborGodziny(this);
    setGeometryTwips(DTPicker2, 15450, 850, 1250, 330);
    for (int i = 0; i < 2; ++i) {
        Label* raport = &LabelRaport.add(i, NowaEtykieta(this, 16800, 470 + i * 400, 2000, 285));
        raport->setOpaque(true);
        raport->setBackColor(vbcolor::White);
        raport->setForeColor(vbcolor::Black);
        raport->setFrameShape(QFrame::Box);
        raport->setCursor(Qt::PointingHandCursor);
    }
    CheckAnalizaPobrania = new QCheckBox(this);
    setGeometryTwips(CheckAnalizaPobrania, 15450, 1300, 2600, 285);
    LabCzasZdania = NowaEtykieta(this, 18050, 1300, 400, 285);
    LabCzasZdania->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the arrows: the label beside them shows the value.
    UpDown1 = new QSpinBox(this);
    // 1..255: no 0, which the options file would read back as 24.
    UpDown1->setRange(1, 255);
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown1->setFrame(false);
    if (auto* pole = UpDown1->findChild<QLineEdit*>())
        pole->hide();
    setGeometryTwips(UpDown1, 18450, 1260, 300, 330);

    FrameRaport = NowaRamka(this, KolorMenu);
    WypelnijMenu(FrameRaport, LabelTypuRaportu, {0, 1, 2, 3}, 60, 2400);
    moveTwips(FrameRaport, 16500, 750);
}

void FTerminale::ZbudujPasek()
{
    Pasek = NowaRamka(this, KolorOkna);
    Pasek->setFrameShape(QFrame::StyledPanel);

    const QStyle::StandardPixmap ikony[] = {
        QStyle::SP_DialogSaveButton,  QStyle::SP_BrowserReload,   QStyle::SP_ArrowRight,
        QStyle::SP_ArrowForward,      QStyle::SP_MediaPlay,       QStyle::SP_MediaSeekForward,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_ArrowDown};
    int x = 60;
    for (int i = 0; i < 8; ++i, x += 520)
        setGeometryTwips(&Przycisk.add(i, NowyPrzycisk(Pasek, ikony[i])), x, 60, 480, 480);
    Przycisk.connectEach(this, &QToolButton::clicked, [this](int i) { Przycisk_Click(i); });
    x += 200;
    KopiaKonfiguracji = NowyPrzycisk(Pasek, QStyle::SP_DriveHDIcon);
    setGeometryTwips(KopiaKonfiguracji, x, 60, 480, 480);
    connect(KopiaKonfiguracji, &QToolButton::clicked, this, &FTerminale::KopiaKonfiguracji_Click);
    PokazListeNazw = NowyPrzycisk(Pasek, QStyle::SP_FileDialogListView);
    setGeometryTwips(PokazListeNazw, x += 520, 60, 480, 480);
    x += 720;
    Narzedzia.add(0, NowyPrzycisk(Pasek, QStyle::SP_ComputerIcon));
    setGeometryTwips(&Narzedzia(0), x, 60, 480, 480);
    Narzedzia.add(1, NowyPrzycisk(Pasek, QStyle::SP_DirHomeIcon));
    setGeometryTwips(&Narzedzia(1), x += 520, 60, 480, 480);
    Narzedzia.connectEach(this, &QToolButton::clicked, [this](int i) { Narzedzia_Click(i); });
    x += 720;
    Command1 = new QPushButton(QStringLiteral("<"), Pasek);
    setGeometryTwips(Command1, x, 60, 400, 480);
    Command2 = new QPushButton(QStringLiteral(">"), Pasek);
    setGeometryTwips(Command2, x + 420, 60, 400, 480);

    Komunikat = NowaEtykieta(this, LewaKomunikatu, 0, 9900, 480);
    Komunikat->setBold(true);
    // A long status on a narrow window takes a second line.
    Komunikat->setWordWrap(true);
}

void FTerminale::ZbudujListy()
{
    ListBox = new QListWidget(this);
    setGeometryTwips(ListBox, 6000, 4600, 2600, 2200);
    ListBox->hide();

    WyborDaty = new QCalendarWidget(this);
    WyborDaty->hide();

    FrameListaNazwKluczy = new QGroupBox(this);
    FrameListaNazwKluczy->setObjectName(QStringLiteral("FrameListaNazwKluczy"));
    FrameListaNazwKluczy->setAutoFillBackground(true);
    setGeometryTwips(FrameListaNazwKluczy, 12000, 4600, 3600, 4200);
    ListaNazwKluczy = new QListWidget(FrameListaNazwKluczy);
    setGeometryTwips(ListaNazwKluczy, 90, 300, 3420, 3800);
    FrameListaNazwKluczy->setCursor(Qt::SizeAllCursor);
    ListaNazwKluczy->setCursor(Qt::ArrowCursor);
    FrameListaNazwKluczy->hide();
}

void FTerminale::ZbudujMenu()
{
    FrameUrzadzen = NowaRamka(this, KolorMenu);
    // "Cancel" closes each menu; the hidden element stays at the end.
    WypelnijMenu(FrameUrzadzen, PolecenieUrzadzen, {0, 1, 2, 5, 6, 7, 8, 9, 3, 4}, 60, 2800);
    PolecenieUrzadzen(4).hide();
    MenuUrzadzen = new LabelMenu(FrameUrzadzen, PolecenieUrzadzen, this);
    MenuUrzadzen->setClickHandler([this](int i) { PolecenieUrzadzen_Click(i); });

    FrameDodajUsun = NowaRamka(this, KolorMenu);
    WypelnijMenu(FrameDodajUsun, WyborAkcji, {0, 1, 2, 4, 5, 3}, 60, 3000);
    MenuAkcji = new LabelMenu(FrameDodajUsun, WyborAkcji, this);
    MenuAkcji->setClickHandler([this](int i) { WyborAkcji_Click(i); });

    FrameWydruk = NowaRamka(this, KolorMenu);
    WypelnijMenu(FrameWydruk, Wydruk, {1, 2, 3, 0}, 360, 3800);
    Label1 = NowaEtykieta(FrameWydruk, 60, 60, 3680, 270);
    Label1->setForeColor(vbcolor::LightYellow);
    Label1->setBold(true);
    Label1->setAlignment(Qt::AlignCenter);
    moveTwips(FrameWydruk, 3000, 5000);
    MenuWydruku = new LabelMenu(FrameWydruk, Wydruk, this);
    MenuWydruku->setClickHandler([this](int i) { Wydruk_Click(i); });

    MenuTypuRaportu = new LabelMenu(FrameRaport, LabelTypuRaportu, this);
}

void FTerminale::ZbudujTimery()
{
    TimerTerm = new QTimer(this);
    TimerTerm->setInterval(500);
    connect(TimerTerm, &QTimer::timeout, this, &FTerminale::TimerTerm_Timer);
    TimerWysylka = new QTimer(this);
    TimerWysylka->setInterval(500);
    connect(TimerWysylka, &QTimer::timeout, this, &FTerminale::TimerWysylka_Timer);
    TimerKopia = new QTimer(this);
    TimerKopia->setInterval(200);
    connect(TimerKopia, &QTimer::timeout, this, &FTerminale::TimerKopia_Timer);
    // The status timer runs from the moment the window exists, hidden or shown.
    TimerTerm->start();
}

void FTerminale::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Pasek->setGeometry(0, height() - twipsToPixelsY(WysokoscPaska), width(), twipsToPixelsY(WysokoscPaska));
    // The status line where the design puts it; on a narrower window as near
    // the bar's last button as it may come, so that a status has the room
    // for its two lines.
    const int lewa = WaskieOkno() ? Command2->geometry().right() + 1 + twipsToPixelsX(NajblizejPrzyciskow)
                                  : twipsToPixelsX(LewaKomunikatu);
    Komunikat->setGeometry(lewa, Pasek->y() + twipsToPixelsY(60), std::max(0, width() - lewa - twipsToPixelsX(200)),
                           Komunikat->height());
    Frame2(0).move(Frame2(0).x(), Pasek->y() - Frame2(0).height());
    UlozPanele();
}

bool FTerminale::WaskieOkno() const
{
    return width() < twipsToPixelsX(SzerokoscOkna);
}

int FTerminale::SzerokoscListyUrzadzen() const
{
    int szerokosc = 2 * DGU->frameWidth();
    for (int c = 0; c < DGU->cols(); ++c)
        szerokosc += DGU->columnWidth(c);
    // Rows beyond the list's height bring the vertical scroll bar.
    int wysokosc = 0;
    for (int r = 0; r < DGU->rows(); ++r)
        wysokosc += DGU->rowHeight(r);
    if (twipsToPixelsY(wysokosc) > DGU->height() - 2 * DGU->frameWidth())
        szerokosc += DGU->verticalScrollBar()->sizeHint().width();
    return szerokosc;
}

void FTerminale::UlozPanele()
{
    const auto przesun = [](std::initializer_list<QWidget*> grupa, QPoint oIle) {
        for (QWidget* kontrolka : grupa)
            kontrolka->move(kontrolka->pos() + oIle);
    };
    const bool waskie = WaskieOkno();
    const int odstep = twipsToPixelsX(OdstepOdKrawedzi);
    const int szerokoscListy = SzerokoscListyUrzadzen();

    const std::initializer_list<QWidget*> ustawieniaRaportow = {
        Label2, DTPicker1, DTPicker2, &LabelRaport(0), &LabelRaport(1), CheckAnalizaPobrania, LabCzasZdania, UpDown1};
    QRect raportyRazem;
    for (const QWidget* kontrolka : ustawieniaRaportow)
        raportyRazem |= kontrolka->geometry();

    // The card, the panel's state and the devices' pending notice; where the
    // window is wide, right of the device list with all its columns as far
    // as the report settings keep their room.
    const QWidget* prawaStrona = &Frame1(1);
    const int szerokoscKarty = prawaStrona->geometry().right() + 1 - Obraz->x();
    const int lewaKarty =
        waskie ? std::min(twipsToPixelsX(LewaKarty), width() - odstep - szerokoscKarty)
               : std::max(twipsToPixelsX(LewaKarty),
                          std::min(DGU->x() + szerokoscListy + odstep,
                                   width() - szerokoscKarty - 2 * odstep - raportyRazem.width()));
    przesun({Obraz, &Wizytowka(0), &Wizytowka(1), &Wizytowka(2), &Wizytowka(3), &Frame1(1), &Frame1(2), &Frame2(1)},
            QPoint(lewaKarty - Obraz->x(), 0));

    // The report settings beside the card, or under the device list.
    const QPoint raporty = waskie ? QPoint(twipsToPixelsX(LewaRaportowWaskich), twipsToPixelsY(GoraRaportowWaskich))
                                  : QPoint(prawaStrona->geometry().right() + 1 + odstep, twipsToPixelsY(100));
    przesun(ustawieniaRaportow, raporty - Label2->pos());

    DGU->resize(std::min(szerokoscListy, Obraz->x() - DGU->x() - odstep), DGU->height());
    if (waskie)
        setHeightTwips(DGU, WysokoscListyWaskiej);

    // The record count and the persons grid under the device list (the
    // German list is higher); the grid keeps its bottom. The row's place
    // comes from the list alone: the person chooser opens elsewhere, in the
    // action menu's place.
    const int wierszLiczby = std::max(twipsToPixelsY(GoraWierszaLiczby),
                                      DGU->geometry().bottom() + 1 + twipsToPixelsY(OdstepPodLista));
    for (Label* liczba : {&LabelIloscRekordow(0), &LabelIloscRekordow(1)})
        liczba->move(liczba->x(), wierszLiczby + twipsToPixelsY(GoraLiczbyWWierszu));
    const int dolOsob = DGO->geometry().bottom() + 1;
    const int goraOsob = std::max(twipsToPixelsY(GoraOsob), wierszLiczby + twipsToPixelsY(WysokoscWierszaLiczby)
                                                                + twipsToPixelsY(OdstepPodLista));
    DGO->setGeometry(DGO->x(), goraOsob, DGO->width(), std::max(0, dolOsob - goraOsob));
    // The name panel stays within the window.
    FrameListaNazwKluczy->move(std::max(0, std::min(FrameListaNazwKluczy->x(), width() - FrameListaNazwKluczy->width())),
                               FrameListaNazwKluczy->y());
}

// ---------------------------------------------------------------------------
// Load
// ---------------------------------------------------------------------------

void FTerminale::Form_Load()
{
    UstawIkoneOkna(110);

    if (BazyDoAktualizacji())
        AktualizujStrukturyBaz();

    setLeftTwips(&Label3(1), (screenWidthTwips() - widthTwips(&Label3(1))) / 2.0);
    OpisFormy();
    setHeightTwips(DGO, 5500);

    // A database that can't be read leaves the grid empty; the operator is
    // told as of any other data error and the window loads all the same.
    Baza->setConnectionString(stanInstalacji().PolaczenieTerminale);
    BazaListy->setConnectionString(stanInstalacji().PolaczenieTerminale);
    // Only the current device's persons are read (none before the first
    // selection): the list selects a device and shows its persons when the
    // window is shown, and all persons of all devices would be read for nothing.
    PokazWidok(WidokOsob::Urzadzenia(biezaceUrzadzenie().Numer()));

    Label3(1).setText(PodajTekst(40));
    Wizytowka(3).setText(PodajTekst(163));
    ZaladujUstawieniaRaportow();
}

// ---------------------------------------------------------------------------
// Captions
// ---------------------------------------------------------------------------

void FTerminale::OpisFormy()
{
    setWindowTitle(PodajTekst(744));
    LabelIloscRekordow(0).setText(PodajTekst(743));
    LabelIloscRekordow(1).setText(QStringLiteral("0"));
    // The person chooser, as a screen reader names it: "Lista osób w systemie."
    Lista->setAccessibleName(PodajTekst(406));
    LAktualizacja(0).setText(PodajTekst(14));
    LAktualizacja(1).setText(PodajTekst(14));
    Label1->setText(PodajTekst(747));
    Label2->setText(PodajTekst(233));
    for (int i = 0; i <= 2; ++i)
        LabelTypuRaportu(i).setText(PodajTekst(234 + i));
    LabelTypuRaportu(3).setText(PodajTekst(244));
    CheckAnalizaPobrania->setText(PodajTekst(613));
    for (int i = 0; i <= 5; ++i)
        WyborAkcji(i).setText(PodajTekst(241 + i));
    for (int i = 0; i <= 3; ++i)
        PolecenieUrzadzen(i).setText(PodajTekst(247 + i));
    PolecenieUrzadzen(5).setText(PodajTekst(252));
    PolecenieUrzadzen(6).setText(PodajTekst(253));
    PolecenieUrzadzen(7).setText(PodajTekst(254));
    PolecenieUrzadzen(8).setText(PodajTekst(251));
    PolecenieUrzadzen(4).setText(QStringLiteral("Dodaj depozytor BEL"));
    PolecenieUrzadzen(9).setText(QStringLiteral("Ponów odczyt zdarzeń"));
    for (int i = 0; i <= 3; ++i)
        Wydruk(i).setText(PodajTekst(256 + i));

    Przycisk(0).setToolTip(QStringLiteral("Eksport"));
    Przycisk(1).setToolTip(QStringLiteral("Ustaw czas"));
    for (int i = 2; i <= 5; ++i)
        Przycisk(i).setToolTip(PodajTekst(74 + i));
    Przycisk(6).setToolTip(PodajTekst(745));
    Przycisk(7).setToolTip(PodajTekst(74));
    Narzedzia(0).setToolTip(PodajTekst(884));
    Narzedzia(1).setToolTip(PodajTekst(885));
    KopiaKonfiguracji->setToolTip(PodajTekst(260));
    PokazListeNazw->setToolTip(PodajTekst(261));
    FrameListaNazwKluczy->setTitle(PodajTekst(255));

    QCheckBox* const flagi[] = {Aktywne, FunkcjaSluzy, Dwustronne, Monitoruj, KontrolaWejsc};
    for (int i = 0; i < 5; ++i)
        flagi[i]->setText(PodajTekst(900 + i));
    Label* const alarmy[] = {&AWP(0), &SAB(0), &AZAS(0), &ZDO(0), &SIL(0)};
    for (int i = 0; i < 5; ++i)
        alarmy[i]->setText(PodajTekst(912 + i));
    No_Nc->setText(PodajTekst(917));
    ZawszeOtwarte->setText(PodajTekst(918));

    // The device list's headers until its first fill, which sets its own.
    DGU->setCols(9);
    for (int c = 0; c <= 8; ++c)
        DGU->setTextMatrix(0, c, PodajTekst(720 + c));

    RecordsetModel& kolumny = DGO->columns();
    kolumny.setCaption(0, QStringLiteral("  ID"));
    kolumny.setCaption(1, PodajTekst(729));
    kolumny.setCaption(2, QStringLiteral("A"));
    for (int c = 3; c <= 12; ++c)
        kolumny.setCaption(c, PodajTekst(727 + c));
    for (int c = 13; c <= 20; ++c)
        kolumny.setCaption(c, QStringLiteral("St%1").arg(c - 12));
    kolumny.setCaption(21, PodajTekst(772));
    for (int c = 22; c <= 24; ++c)
        kolumny.setCaption(c, PodajTekst(718 + c));

    DopasujDoPodpisow();
}

namespace {

// A menu panel as wide as its widest entry needs (its design width at least).
void DopasujMenu(QFrame* ramka, ControlArray<Label>& pozycje, QWidget* naglowek = nullptr)
{
    int szerokosc = 0;
    pozycje.forEach([&](int, Label& pozycja) { szerokosc = std::max(szerokosc, pozycja.sizeHint().width()); });
    if (naglowek)
        szerokosc = std::max(szerokosc, naglowek->sizeHint().width());
    const int margines = twipsToPixelsX(60);
    szerokosc = std::max(szerokosc, ramka->width() - 2 * margines);
    pozycje.forEach([&](int, Label& pozycja) { pozycja.resize(szerokosc, pozycja.height()); });
    if (naglowek)
        naglowek->resize(szerokosc, naglowek->height());
    ramka->resize(szerokosc + 2 * margines, ramka->height());
}

// A control at least as wide as its caption needs.
void DopasujDoPodpisu(QWidget* kontrolka)
{
    kontrolka->resize(std::max(kontrolka->width(), kontrolka->sizeHint().width()), kontrolka->height());
}

}  // namespace

void FTerminale::DopasujDoPodpisow()
{
    DopasujMenu(FrameUrzadzen, PolecenieUrzadzen);
    DopasujMenu(FrameDodajUsun, WyborAkcji);
    DopasujMenu(FrameWydruk, Wydruk, Label1);
    DopasujMenu(FrameRaport, LabelTypuRaportu);

    // The panel's flags; its alarm labels keep to the panel's right edge,
    // all as wide as the longest, and the flags beside them end before them.
    for (QCheckBox* pole : {Aktywne, KontrolaWejsc, FunkcjaSluzy, Dwustronne, Monitoruj, No_Nc, ZawszeOtwarte})
        DopasujDoPodpisu(pole);
    Label* const alarmy[] = {&AWP(0), &SAB(0), &AZAS(0), &ZDO(0), &SIL(0)};
    const int prawaAlarmow = alarmy[0]->geometry().right() + 1;
    int szerokoscAlarmu = alarmy[0]->width();
    for (const Label* alarm : alarmy)
        szerokoscAlarmu = std::max(szerokoscAlarmu, alarm->sizeHint().width() + twipsToPixelsX(60));
    for (Label* alarm : alarmy)
        alarm->setGeometry(prawaAlarmow - szerokoscAlarmu, alarm->y(), szerokoscAlarmu, alarm->height());
    for (QCheckBox* pole : {Monitoruj, No_Nc, ZawszeOtwarte})
        pole->resize(std::max(pole->sizeHint().width(), std::min(pole->width(), alarmy[0]->x() - pole->x())),
                     pole->height());

    // The record count follows its caption.
    Label& opisLiczby = LabelIloscRekordow(0);
    DopasujDoPodpisu(&opisLiczby);
    LabelIloscRekordow(1).move(opisLiczby.geometry().right() + twipsToPixelsX(60), LabelIloscRekordow(1).y());

    // The held-key check box, then the hours and their arrows after it.
    DopasujDoPodpisu(CheckAnalizaPobrania);
    LabCzasZdania->move(std::max(LabCzasZdania->x(), CheckAnalizaPobrania->geometry().right() + 1), LabCzasZdania->y());
    UpDown1->move(LabCzasZdania->geometry().right() + 1, UpDown1->y());
}

// ---------------------------------------------------------------------------
// Menus, dragging, data errors, lifecycle
// ---------------------------------------------------------------------------

void FTerminale::Narzedzia_Click(int Index)
{
    ListBox->hide();
    // An open chooser ends as by Esc: the grid usable, no choice awaited.
    if (!Lista->isHidden())
        ZakonczWyborOsoby();
    QFrame* menu = Index == 0 ? FrameUrzadzen : FrameDodajUsun;
    if (Index == 0)
        moveTwips(FrameUrzadzen, 5700, 100);
    else
        moveTwips(FrameDodajUsun, 8000, 2000);
    menu->show();
    menu->raise();
}

void FTerminale::Form_DragDrop(QWidget* Source, double X, double Y)
{
    if (!Source)
        return;
    moveTwips(Source, X - PrzesuniecieX, Y - PrzesuniecieY);
}

void FTerminale::DGU_DragDrop(QWidget* Source, double X, double Y)
{
    Form_DragDrop(Source, X + leftTwips(DGU), Y + topTwips(DGU));
}

void FTerminale::DGO_DragDrop(QWidget* Source, double X, double Y)
{
    Form_DragDrop(Source, X + leftTwips(DGO), Y + topTwips(DGO));
}

bool FTerminale::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FrameListaNazwKluczy)
        return Form::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mysz = static_cast<QMouseEvent*>(event);
        const QPoint p = mysz->position().toPoint();
        FrameListaNazwKluczy_MouseDown(mysz->button(), pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && przeciagany_) {
        const QPoint globalnie = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        QWidget* przeciagniety = przeciagany_;
        przeciagany_ = nullptr;
        // Dropped on its own list: a short move within the panel's area.
        const QPoint naLiscie = ListaNazwKluczy->mapFromGlobal(globalnie);
        if (ListaNazwKluczy->isVisible() && ListaNazwKluczy->rect().contains(naLiscie)) {
            ListaNazwKluczy_DragDrop(przeciagniety, pixelsToTwipsX(naLiscie.x()), pixelsToTwipsY(naLiscie.y()));
            return true;
        }
        // Dropped on a grid: the position is the grid's own.
        for (QWidget* siatka : {static_cast<QWidget*>(DGU), static_cast<QWidget*>(DGO)}) {
            const QPoint p = siatka->mapFromGlobal(globalnie);
            if (siatka->isVisible() && siatka->rect().contains(p)) {
                const double x = pixelsToTwipsX(p.x());
                const double y = pixelsToTwipsY(p.y());
                siatka == DGU ? DGU_DragDrop(przeciagniety, x, y) : DGO_DragDrop(przeciagniety, x, y);
                return true;
            }
        }
        const QPoint p = mapFromGlobal(globalnie);
        Form_DragDrop(przeciagniety, pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
        return true;
    }
    return Form::eventFilter(watched, event);
}

void FTerminale::Baza_Error(long /*Number*/, const QString& Description)
{
    dialogs().messageBox(QStringLiteral("Data error event hit err:") + Description, MsgButtons::OK);
}

void FTerminale::OdswiezBaze()
{
    try {
        Baza->refresh();
    } catch (const platform::db::DbError& blad) {
        Baza_Error(blad.engineCode(), blad.description());
    }
}

void FTerminale::Form_Deactivate()
{
    hide();
}

void FTerminale::Form_Unload(int& /*Cancel*/)
{
    setScreenMousePointer(mousepointer::Default);
}

