// The schedule window: its controls, the two views of the grid and the
// opening of a listed row in the edit panel.

#include "rights/FHarmonogram.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "core/ZakonczenieProgramu.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/SimpleCombo.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>

using namespace platform::ui;

namespace {

// Lengths in twips.
constexpr int LewaKrawedzGridu = 400;
constexpr int GornaKrawedzGridu = 120;
constexpr int WysokoscPaska = 600;
constexpr int MiejsceNaCzekanie = 900;  // below the grid: the wait label
constexpr int WidoczneWiersze = 20;  // more rows scroll
constexpr int MarginesOkna = 1000;   // the window is as wide as the grid and this
constexpr int SzerokoscPanelu = 6000;
constexpr int WysokoscPanelu = 3100;
constexpr int WysokoscEtykiety = 300;
constexpr int KolumnaOpisu = 1560;   // where the value labels begin
constexpr int SzerokoscKodu = 480;   // one position label
constexpr int OdstepKodow = 520;

// The value labels' places in the panel: left, top, width.
struct Miejsce {
    int lewa, gora, szerokosc;
};
constexpr Miejsce MiejscaWartosci[] = {
    {KolumnaOpisu, 360, 1300},  // 0 date
    {3700, 360, 900},           // 1 time
    {KolumnaOpisu, 720, 700},   // 2 device number
    {2340, 720, 3500},          // 3 device name
    {KolumnaOpisu, 1080, 700},  // 4 person ID
    {2340, 1080, 3500},         // 5 person name
    {KolumnaOpisu, 1440, 1800}, // 6 mode text
    {4900, 1440, 700},          // 7 active
};
constexpr Miejsce MiejsceIndeksuTrybu{3440, 1440, 300};  // 16
constexpr int GoraKodow = 1800;

constexpr Miejsce MiejscaOpisow[] = {
    {120, 360, 1400},   // "DATA"
    {3000, 360, 700},   // "Godz."
    {120, 720, 1400},   // "Urządzenie"
    {120, 1080, 1400},  // "Użytkownik"
    {120, 1440, 1400},  // "Tryb logowania"
    {3860, 1440, 1000}, // "Aktywny"
    {120, 1800, 1400},  // "Uprawnienia"
};

// The header of a column: its text padded with blanks, as wide as it is.
struct Naglowek {
    int przed;
    int tekst;  // text id; 0: `staly`
    int po;
    const char* staly = nullptr;
};

// Column 2's word "Numer" comes from text 720 or, for the view buttons, 741;
// the grid is wider than its columns by 350 or, for the view buttons, 500.
constexpr int TekstNumeru = 720;
constexpr int TekstNumeruPrzyciskow = 741;
constexpr int DodatekSzerokosci = 350;
constexpr int DodatekSzerokosciPrzyciskow = 500;

QString TekstNaglowka(const Naglowek& n, int tekstNumeru)
{
    const int id = n.tekst == TekstNumeru ? tekstNumeru : n.tekst;
    const QString srodek = id ? PodajTekst(id) : QString::fromUtf8(n.staly);
    return QString(n.przed, u' ') + srodek + QString(n.po, u' ');
}

constexpr Naglowek Naglowki[] = {
    {6, 80, 6},                         // "Data"
    {2, 81, 1},                         // "Godz."
    {1, TekstNumeru, 1},                // "Numer"
    {11, 87, 11},                       // "Nazwa"
    {0, 0, 0, "   ID   "},
    {16, 84, 14},                       // "Nazwisko,Imię"
    {8, 730, 8},                        // "Tryb dostępu"
    {0, 0, 0, " A "},
    {0, 0, 0, " ST1 "}, {0, 0, 0, " ST2 "}, {0, 0, 0, " ST3 "}, {0, 0, 0, " ST4 "},
    {0, 0, 0, " ST5 "}, {0, 0, 0, " ST6 "}, {0, 0, 0, " ST7 "}, {0, 0, 0, " ST8 "},
};
static_assert(std::size(Naglowki) == LiczbaKolumnHarmonogramu);

// The cell margin a column keeps beside its header's text.
constexpr int MarginesKolumny = 120;

}  // namespace

FHarmonogram::FHarmonogram()
    : Picture1(new QWidget(this)),
      GridHar(new FlexGrid(this)),
      Label3(new QLabel(QStringLiteral("Proszę czekać."), this)),
      Timer1(new QTimer(this)),
      FrameDodaj(new QGroupBox(QStringLiteral("Edycja danych harmonogramu"), this)),
      DTPicker(new QDateTimeEdit(FrameDodaj)),
      Lista(new SimpleCombo(FrameDodaj)),
      ListaWyboru(new QListWidget(FrameDodaj))
{
    setObjectName(QStringLiteral("FHarmonogram"));
    // A window of the main window: it opens in its area, below the menus.
    setMdiChild(true);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    GridHar->setObjectName(QStringLiteral("GridHar"));
    Label3->setObjectName(QStringLiteral("Label3"));
    FrameDodaj->setObjectName(QStringLiteral("FrameDodaj"));
    DTPicker->setObjectName(QStringLiteral("DTPicker"));
    Lista->setObjectName(QStringLiteral("Lista"));
    ListaWyboru->setObjectName(QStringLiteral("ListaWyboru"));

    const QStringList przyciski{QStringLiteral("Wykonane"), QStringLiteral("Czekające"), QStringLiteral("Usuń wykonane"),
                                QStringLiteral("Dodaj")};
    for (int i = 0; i < przyciski.size(); ++i)
        setGeometryTwips(&Command2.add(i, new QPushButton(przyciski[i], Picture1)), 200 + i * 1700, 100, 1600, 400);
    Command2.connectEach(this, &QPushButton::clicked, [this](int i) { Command2_Click(i); });

    // 16 columns shown, then each row's key and stored mode index.
    GridHar->setFixedRows(1);
    GridHar->setFixedCols(0);
    GridHar->setCols(KolumnaTrybu + 1);
    GridHar->setColumnHidden(KolumnaKlucza, true);
    GridHar->setColumnHidden(KolumnaTrybu, true);
    GridHar->verticalHeader()->setDefaultSectionSize(GridHar->fontMetrics().height() + 6);
    GridHar->verticalHeader()->setMinimumSectionSize(1);
    connect(GridHar, &QTableWidget::cellDoubleClicked, this, [this] { GridHar_DblClick(); });

    Label3->hide();
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    const QStringList przyciskiPanelu{QStringLiteral("Akceptacja"), QStringLiteral("Zamknij"),
                                      QStringLiteral("Odśwież"), QStringLiteral("Usuń")};
    for (int i = 0; i < przyciskiPanelu.size(); ++i)
        setGeometryTwips(&Command1.add(i, new QPushButton(przyciskiPanelu[i], FrameDodaj)), 120 + i * 1460, 2500,
                         1380, 400);
    Command1.connectEach(this, &QPushButton::clicked, [this](int i) { Command1_Click(i); });

    const QStringList opisy{QStringLiteral("DATA"),           QStringLiteral("Godz."),   QStringLiteral("Urządzenie"),
                            QStringLiteral("Użytkownik"),     QStringLiteral("Tryb logowania"),
                            QStringLiteral("Aktywny"),        QStringLiteral("Uprawnienia")};
    for (int i = 0; i < opisy.size(); ++i) {
        const Miejsce& m = MiejscaOpisow[i];
        setGeometryTwips(&Label1.add(i, new Label(opisy[i], FrameDodaj)), m.lewa, m.gora, m.szerokosc,
                         WysokoscEtykiety);
    }
    for (int i = 0; i <= 16; ++i) {
        Miejsce m = i < 8 ? MiejscaWartosci[i]
                  : i < 16 ? Miejsce{KolumnaOpisu + (i - 8) * OdstepKodow, GoraKodow, SzerokoscKodu}
                           : MiejsceIndeksuTrybu;
        auto* etykieta = new Label(FrameDodaj);
        etykieta->setFrameShape(QFrame::Panel);
        etykieta->setFrameShadow(QFrame::Sunken);
        etykieta->setAlignment(Qt::AlignCenter);
        etykieta->setOpaque(true);
        etykieta->setBackColor(vbcolor::WindowBackground);
        setGeometryTwips(&Label2.add(i, etykieta), m.lewa, m.gora, m.szerokosc, WysokoscEtykiety);
    }
    Label2(0).setToolTip(QStringLiteral("Data wykonania"));
    Label2(1).setToolTip(QStringLiteral("Godzina wykonania"));
    Label2.connectEach(this, &Label::clicked, [this](int i) { Label2_Click(i); });
    Label2.onEach([this](int i, Label* etykieta) {
        connect(etykieta, &Label::mouseMoved, this, [this, i] { Label2_MouseMove(i); });
    });
    FrameDodaj->setMouseTracking(true);
    onEvents(FrameDodaj, [this](QEvent* e) {
        if (e->type() == QEvent::MouseMove)
            FrameDodaj_MouseMove();
        return false;
    });
    // Opaque: the panel lies over the grid's rows.
    FrameDodaj->setAutoFillBackground(true);
    resizeTwips(FrameDodaj, SzerokoscPanelu, WysokoscPanelu);
    FrameDodaj->hide();

    ZbudujWybory();
}

void FHarmonogram::Form_Load()
{
    Timer1->stop();
    const int wiersz = pixelsToTwipsY(GridHar->verticalHeader()->defaultSectionSize());
    setGeometryTwips(GridHar, LewaKrawedzGridu, GornaKrawedzGridu, SzerokoscPanelu, 2 * wiersz + 550);
    UstawRozmiarOkna(SzerokoscPanelu + 1000, WysokoscOkna());
}

void FHarmonogram::PokazNaSrodku()
{
    // Shown inside the main window first, whose area limits its size, and
    // filled: the list sets the window's width, which is centred.
    KrokBezBledow([this] {
        show();
        // Its own size, also when it was left maximised.
        showNormalInPlace();
    });
    KrokBezBledow([this] { WypelnijGrid(); });
    // Centred across its screen, the main window's area, at its top: never
    // over the menus.
    KrokBezBledow([this] { placeTwips(centredLeftTwips(), 0); });
    KrokBezBledow([this] { zOrderFront(); });
}

QMdiSubWindow* FHarmonogram::Podokno() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QSize FHarmonogram::MiejsceNaOkno() const
{
    const QMdiSubWindow* podokno = Podokno();
    if (!podokno || !podokno->parentWidget())
        return {screenWidthTwips(), screenHeightTwips()};
    // The main window's area less the subwindow's title and frame.
    const QSize obszar = podokno->parentWidget()->size() - (podokno->size() - size());
    return {pixelsToTwipsX(obszar.width()), pixelsToTwipsY(obszar.height())};
}

void FHarmonogram::UstawRozmiarOkna(int szerokosc, int wysokosc)
{
    QMdiSubWindow* podokno = Podokno();
    // Maximised by the operator, the subwindow keeps the area's size.
    if (!podokno || !podokno->isMaximized()) {
        // No higher than the main window's area: a small screen shows fewer rows.
        resizeTwips(this, szerokosc, std::min(wysokosc, MiejsceNaOkno().height()));
        if (podokno)
            podokno->adjustSize();
    }
    UlozPasek();
}

void FHarmonogram::UlozPasek()
{
    setGeometryTwips(Picture1, 0, heightTwips(this) - WysokoscPaska, widthTwips(this), WysokoscPaska);
}

// --- The views ---

void FHarmonogram::WypelnijGrid()
{
    PokazWidok(WidokHarmonogramu::Czekajace, TekstNumeru, DodatekSzerokosci);
}

void FHarmonogram::PokazWidokPrzycisku(WidokHarmonogramu widok)
{
    PokazWidok(widok, TekstNumeruPrzyciskow, DodatekSzerokosciPrzyciskow);
}

void FHarmonogram::PokazWidok(WidokHarmonogramu widok, int tekstNumeru, int dodatekSzerokosci)
{
    BiezacyWidok = widok;
    setWindowTitle(PodajTekst(widok == WidokHarmonogramu::Wykonane ? 365 : 366));

    const std::vector<WierszHarmonogramu> wiersze = CzytajWidokHarmonogramu(widok);
    GridHar->setRows(std::max<int>(2, int(wiersze.size()) + 1));
    GridHar->clearCells();
    for (size_t i = 0; i < wiersze.size(); ++i)
        PokazWiersz(int(i) + 1, wiersze[i].komorki, wiersze[i].IdRekordu, wiersze[i].IDtrybu);
    FormatujListe(tekstNumeru, dodatekSzerokosci);
}

void FHarmonogram::PokazWiersz(int wiersz, const KomorkiHarmonogramu& komorki, qint64 idRekordu, int idTrybu)
{
    for (int k = 0; k < LiczbaKolumnHarmonogramu; ++k)
        GridHar->setTextMatrix(wiersz, k, komorki[size_t(k)]);
    GridHar->setTextMatrix(wiersz, KolumnaKlucza, idRekordu ? QString::number(idRekordu) : QString());
    GridHar->setTextMatrix(wiersz, KolumnaTrybu, idRekordu ? QString::number(idTrybu) : QString());
}

void FHarmonogram::FormatujListe(int tekstNumeru, int dodatekSzerokosci)
{
    GridHar->hide();

    QStringList naglowki;
    int szerokosc = 0;
    for (int k = 0; k < LiczbaKolumnHarmonogramu; ++k) {
        const QString tekst = TekstNaglowka(Naglowki[k], tekstNumeru);
        naglowki << tekst;
        const int kolumna = pixelsToTwipsX(GridHar->fontMetrics().horizontalAdvance(tekst)) + MarginesKolumny;
        GridHar->setColWidth(k, kolumna);
        szerokosc += GridHar->colWidth(k);
    }
    GridHar->setFormatString(naglowki.join(u'|'));

    // The empty row a new change goes into.
    GridHar->setRows(GridHar->rows() + 1);
    // Never wider than the screen (the main window's area) lets the window
    // be: the columns scroll.
    const int najszerszy = MiejsceNaOkno().width() - MarginesOkna;
    setGeometryTwips(GridHar, LewaKrawedzGridu, GornaKrawedzGridu, std::min(szerokosc + dodatekSzerokosci, najszerszy),
                     heightTwips(GridHar));

    for (int k = 0; k < LiczbaKolumnHarmonogramu; ++k)
        GridHar->setColAlignment(k, (k == 4 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    if (QTableWidgetItem* naglowek = GridHar->item(0, 4))
        naglowek->setTextAlignment(Qt::AlignCenter);

    GridHar->show();
    GridHar->setEnabled(true);
    UstawRozmiarOkna(widthTwips(GridHar) + MarginesOkna, WysokoscOkna());
    UstawWysokoscGridu();
}

int FHarmonogram::WysokoscOkna() const
{
    // At most 20 rows show, with room below for the wait label and the bar.
    const int wiersz = pixelsToTwipsY(GridHar->verticalHeader()->defaultSectionSize());
    return GornaKrawedzGridu + WidoczneWiersze * wiersz + 550 + MiejsceNaCzekanie + WysokoscPaska;
}

void FHarmonogram::UstawWysokoscGridu()
{
    const int wiersze = std::min(GridHar->rows(), WidoczneWiersze);
    // A window made lower than its design (a small screen) keeps the wait
    // label's room and the bar below the grid: its rows scroll.
    const int najwyzej = heightTwips(this) - GornaKrawedzGridu - MiejsceNaCzekanie - WysokoscPaska;
    setHeightTwips(GridHar, std::min(wiersze * GridHar->rowHeight(0) + 50 + 500, najwyzej));
}

// --- The button bar ---

void FHarmonogram::Command2_Click(int Index)
{
    FrameDodaj->hide();
    switch (Index) {
    case 0:
        PokazWidokPrzycisku(WidokHarmonogramu::Wykonane);
        break;
    case 1:
        PokazWidokPrzycisku(WidokHarmonogramu::Czekajace);
        break;
    case 2:
        if (dialogs().messageBox(PodajTekst(367), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes
            && UsunWykonaneZmianyHarmonogramu())
            GridHar->clearCells();
        break;
    case 3:
        // The list stays on screen: the new change goes into its empty last row.
        WyczyscDane();
        moveTwips(FrameDodaj, 100, heightTwips(this) - heightTwips(Picture1) - heightTwips(FrameDodaj) - 100);
        FrameDodaj->show();
        FrameDodaj->raise();
        break;
    default:
        break;
    }
}

// --- Opening a listed row ---

void FHarmonogram::GridHar_DblClick()
{
    const int r = GridHar->row();
    if (r < GridHar->fixedRows())
        return;
    for (int i = 0; i < LiczbaKolumnHarmonogramu; ++i)
        Label2(i).setText(GridHar->textMatrix(r, i));
    Label2(7).setText(TekstAktywnosci(GridHar->textMatrix(r, 7) == ZnakAktywnosci));

    if (WartoscLiczbowa(Label2(2).text()) > 0) {
        // The row's own key: rows alike in due time, device and person are
        // each opened as themselves.
        IdEdytowanegoRekordu = GridHar->textMatrix(r, KolumnaKlucza).toLongLong();
        // A mode text of another language: the stored index stands.
        const std::optional<int> tryb = IndeksTrybu(Label2(6).text());
        Label2(16).setText(QString::number(tryb ? *tryb : GridHar->textMatrix(r, KolumnaTrybu).toInt()));
    } else {
        WyczyscDane();
    }

    // Below the row (at it when it is the last), over the device column,
    // kept inside the window above the bar.
    const int ponizej = r + 1 < GridHar->rows() ? r + 1 : r;
    const QPoint wiersz = GridHar->viewport()->mapTo(
        this, QPoint(GridHar->columnViewportPosition(2), GridHar->rowViewportPosition(ponizej)));
    const int najnizej = heightTwips(this) - heightTwips(Picture1) - heightTwips(FrameDodaj);
    moveTwips(FrameDodaj, pixelsToTwipsX(wiersz.x()),
              std::clamp(pixelsToTwipsY(wiersz.y()) + 50, 0, std::max(najnizej, 0)));
    FrameDodaj->show();
    FrameDodaj->raise();
}
