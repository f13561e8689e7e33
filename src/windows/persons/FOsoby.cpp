#include "persons/FOsoby.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "import/FormImport.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/SimpleCombo.h"
#include "ui/VbEvents.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRubberBand>
#include <QStyle>

using namespace platform::ui;

namespace {

// Design geometry (twips).
constexpr int SzerokoscSiatki = 11700;
constexpr int WysokoscSiatki = 6000;
constexpr int SzerokoscPanelu = 14835;
constexpr int WysokoscPanelu = 1100;
constexpr int BokPrzycisku = 500;
constexpr int GoraPrzyciskow = 80;
constexpr int LewaKomunikatu = 10680;
constexpr int SzerokoscKomunikatu = 4155;
constexpr int GoraPaska = 620;
constexpr int WysokoscPaska = 165;
constexpr int GoraKomunikatu = 810;
constexpr int WysokoscKomunikatu = 255;
constexpr int SzerokoscRamkiDanych = 12645;
constexpr int WysokoscRamkiDanych = 3195;
constexpr int GoraRamkiDanych = 2880;
constexpr int LewaOtwartejRamkiDanych = 1000;
constexpr int SzerokoscRamkiZdjecia = 1845;
constexpr int OdstepPodRamkaDanych = 50;
constexpr VbColor KolorKomunikatu = 0x800000;  // dark blue, as the action menu
constexpr int TekstNieOdczytana = 561;  // "Nie wszystkie dane osób zostały już odczytane: ..."
constexpr int TekstUsunieta = 562;      // "Tej osoby nie ma już w bazie danych: ..."
constexpr int TekstNieczytelnyWykaz = 563;  // "Części wykazu osób nie można odczytać z bazy danych:"
// The persons read at once when a list is read, more than the tallest grid
// shows; the rest is read while the window is already on screen.
constexpr int WierszeEkranu = 128;

// The action buttons of the design, left to right: those the compact layout
// moves first, in its order, then the others; each with the picture it
// shows (SP_CustomBase: none, the button has a caption).
struct PrzyciskAkcji {
    int indeks;
    int lewa;
    QStyle::StandardPixmap obraz;
};
constexpr PrzyciskAkcji PrzyciskiAkcji[] = {
    {0, 100, QStyle::SP_FileDialogNewFolder},     {2, 660, QStyle::SP_FileDialogContentsView},
    {4, 1220, QStyle::SP_DesktopIcon},            {7, 1780, QStyle::SP_FileDialogDetailedView},
    {5, 2340, QStyle::SP_CustomBase},             {3, 2900, QStyle::SP_MessageBoxWarning},
    {6, 3460, QStyle::SP_DriveHDIcon},            {8, 4020, QStyle::SP_FileDialogListView},
    {9, 4580, QStyle::SP_DialogSaveButton},       {11, 5300, QStyle::SP_TrashIcon},
    {1, 5900, QStyle::SP_CustomBase},             {12, 6440, QStyle::SP_MessageBoxInformation},
    {13, 6980, QStyle::SP_CustomBase},            {14, 7520, QStyle::SP_ArrowRight},
    {15, 8060, QStyle::SP_CustomBase},            {16, 8600, QStyle::SP_ComputerIcon},
    {17, 9140, QStyle::SP_CustomBase},            {18, 9680, QStyle::SP_CustomBase},
};
// The compact layout: these buttons in one row from 100 in steps of 520,
// button 11 apart, the progress bar and the notice after it.
constexpr int KolejnoscKompaktowa[] = {0, 2, 4, 7, 5, 3, 6, 8, 9};
constexpr int KrokKompaktowy = 520;
constexpr int LewaPrzycisku11Kompaktowo = 5300;
constexpr int LewaKomunikatuKompaktowo = 5820;
// The screen height (pixels) of the compact layout.
constexpr int WysokoscEkranuKompaktowego = 600;
// The option words that offer the import button.
const QStringList SlowaImportu = {QStringLiteral("IMPORT"), QStringLiteral("BUDOWA"), QStringLiteral("QEV")};

template <class T>
T* Ukryty(T* kontrolka)
{
    kontrolka->hide();
    return kontrolka;
}

Label* Etykieta(QWidget* rodzic, const QString& tekst, int lewa, int gora, int szerokosc, int wysokosc)
{
    auto* etykieta = new Label(tekst, rodzic);
    setGeometryTwips(etykieta, lewa, gora, szerokosc, wysokosc);
    return etykieta;
}

QPushButton* Przycisk(QWidget* rodzic, const QString& tekst, int lewa, int gora, int szerokosc, int wysokosc)
{
    auto* przycisk = new QPushButton(tekst, rodzic);
    setGeometryTwips(przycisk, lewa, gora, szerokosc, wysokosc);
    return przycisk;
}

// Inside the main window the subwindow is what has a size, a place and a
// maximised state.
QWidget* OknoNaEkranie(QWidget* okno)
{
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(okno->parentWidget()))
        return podokno;
    return okno;
}

}  // namespace

FOsoby::FOsoby()
{
    setObjectName(QStringLiteral("FOsoby"));
    setMdiChild(true);
    UtworzKontrolki();
    PodlaczOkno();
    PodlaczSiatke();
    PodlaczEdytory();
    PodlaczKalendarz();
    PodlaczUprawnienia();
    PodlaczAkcje();
    PodlaczWyszukiwarke();
    PodlaczZdjecia();
    PodlaczDzialy();
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FOsoby::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

// The application's focus changes and the controls' events reach the
// window's handlers only while it is whole: its children go while it is torn
// down.
FOsoby::~FOsoby()
{
    disconnect(qApp, nullptr, this, nullptr);
    platform::ui::removeEventHooks(this);
}

// The controls of the window, where the design puts them, with the design's
// captions; the layout and the handlers that open them move them.
void FOsoby::UtworzKontrolki()
{
    setWindowTitle(QStringLiteral("Wykaz użytkowników systemu"));
    resizeTwips(this, SzerokoscPanelu + 300, 9000);
    DatOsoby = new DataControl(this);
    DatOsoby->setObjectName(QStringLiteral("DatOsoby"));
    // A row another computer took into use or freed since it was read is
    // not written over.
    DatOsoby->recordset().setUpdateGuard(QStringLiteral("Nowy"));
    DatOsoby->setReadInParts(WierszeEkranu);
    connect(DatOsoby, &DataControl::reset, this, [this] { LiczbaOsobListy.reset(); });
    connect(DatOsoby, &DataControl::readError, this, [](const QString& opis) {
        dialogs().messageBox(PodajTekst(TekstNieczytelnyWykaz) + u'\r' + opis, MsgButtons::OK, MsgIcon::Critical);
    });
    DataGridOsob = new DataGrid(this);
    DataGridOsob->setObjectName(QStringLiteral("DataGridOsob"));
    setGeometryTwips(DataGridOsob, 0, 500, SzerokoscSiatki, WysokoscSiatki);
    UtworzPanel();
    UtworzRamkeDanych();
    UtworzRamkiIEdytory();
}

void FOsoby::UtworzPanel()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    setGeometryTwips(Picture1, 0, 500 + WysokoscSiatki + 50, SzerokoscPanelu, WysokoscPanelu);
    const int bok = twipsToPixelsX(BokPrzycisku);
    for (const PrzyciskAkcji& p : PrzyciskiAkcji) {
        QPushButton* przycisk = Przycisk(Picture1, QString(), p.lewa, GoraPrzyciskow, BokPrzycisku, BokPrzycisku);
        if (p.obraz != QStyle::SP_CustomBase) {
            przycisk->setIcon(style()->standardIcon(p.obraz));
            przycisk->setIconSize(QSize(bok * 3 / 5, bok * 3 / 5));
        }
        ComAkcja.add(p.indeks, przycisk);
    }
    // Captions of the design where a button has one; 17 and 18 make the
    // grid's letters larger and smaller.
    const std::pair<int, QString> napisy[] = {{1, QStringLiteral("1000")}, {5, QStringLiteral("PIN")},
                                             {13, QStringLiteral("KARTA")}, {15, QStringLiteral("SPRAWDŹ")},
                                             {17, QStringLiteral("A+")},    {18, QStringLiteral("A-")}};
    for (const auto& [indeks, napis] : napisy) {
        ComAkcja(indeks).setText(napis);
        QFont czcionka = ComAkcja(indeks).font();
        czcionka.setPointSizeF(napis.size() > 5 ? 5 : napis.size() > 3 ? 6 : 7);
        ComAkcja(indeks).setFont(czcionka);
        ComAkcja(indeks).setStyleSheet(QStringLiteral("padding: 0px"));
    }
    PoszerzPrzyciskiDoNapisow();
    ComAkcja(12).setToolTip(QStringLiteral("Brak aktywności osób."));
    ComAkcja(14).setToolTip(QStringLiteral("Eksportuj"));
    ComAkcja(16).setToolTip(QStringLiteral("Obecność osób"));

    CommandImport = Przycisk(Picture1, QStringLiteral("Import danych"), 10260, GoraPrzyciskow, 1400, BokPrzycisku);
    CommandImport->setToolTip(QStringLiteral("Import danych z wersji 3.82"));
    BarOsob = new QProgressBar(Picture1);
    BarOsob->setTextVisible(false);
    setGeometryTwips(BarOsob, LewaKomunikatu, GoraPaska, SzerokoscKomunikatu, WysokoscPaska);
    KomunikatOsob = Etykieta(Picture1, QString(), LewaKomunikatu, GoraKomunikatu, SzerokoscKomunikatu,
                             WysokoscKomunikatu);
    // The notices are written in white (a push of a person change sets it
    // again): they stand on dark blue.
    KomunikatOsob->setObjectName(QStringLiteral("KomunikatOsob"));
    KomunikatOsob->setOpaque(true);
    KomunikatOsob->setBackColor(KolorKomunikatu);
    KomunikatOsob->setForeColor(vbcolor::White);
    KomunikatOsob->setIndent(4);
}

// A button whose caption needs more than the design's width gets it (with
// the room its frame keeps), and the buttons to its right move along.
void FOsoby::PoszerzPrzyciskiDoNapisow()
{
    for (const PrzyciskAkcji& p : PrzyciskiAkcji) {
        QPushButton& przycisk = ComAkcja(p.indeks);
        if (przycisk.text().isEmpty())
            continue;
        const int ramka = 2 * przycisk.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &przycisk);
        const int brakuje = przycisk.fontMetrics().horizontalAdvance(przycisk.text()) + ramka - przycisk.width();
        if (brakuje <= 0)
            continue;
        for (const PrzyciskAkcji& dalej : PrzyciskiAkcji)
            if (dalej.lewa > p.lewa)
                ComAkcja(dalej.indeks).move(ComAkcja(dalej.indeks).pos() + QPoint(brakuje, 0));
        przycisk.resize(przycisk.width() + brakuje, przycisk.height());
    }
}

void FOsoby::UtworzRamkeDanych()
{
    FrameDaneOsoby = Ukryty(new QGroupBox(QStringLiteral("Dane Osoby"), this));
    FrameDaneOsoby->setObjectName(QStringLiteral("FrameDaneOsoby"));
    setGeometryTwips(FrameDaneOsoby, LewaOtwartejRamkiDanych, GoraRamkiDanych, SzerokoscRamkiDanych,
                     WysokoscRamkiDanych);
    FrameDaneOsoby->setAutoFillBackground(true);
    ZarysRamki = Ukryty(new QRubberBand(QRubberBand::Rectangle, this));
    const QString pola[] = {QStringLiteral("Nazwisko, Imię"), QStringLiteral("Firma"), QStringLiteral("Opis 2"),
                            QStringLiteral("Opis 3"),         QStringLiteral("Opis 4"), QStringLiteral("Opis 5"),
                            QStringLiteral("Opis 6"),         QStringLiteral("Karta")};
    for (int i = 0; i <= 7; ++i) {
        const int gora = 300 + i * 330;
        Label3.add(i, Etykieta(FrameDaneOsoby, pola[i], 120, gora, 1300, 285));
        Label* wartosc = &Label4.add(i, Etykieta(FrameDaneOsoby, QString(), 1450, gora, 4000, 285));
        wartosc->setOpaque(true);
        wartosc->setBackColor(vbcolor::White);
        wartosc->setForeColor(vbcolor::Black);
        wartosc->setIndent(3);
    }
    Text1 = Ukryty(new QLineEdit(FrameDaneOsoby));
    FlexGridUprawnien = new FlexGrid(FrameDaneOsoby);
    setGeometryTwips(FlexGridUprawnien, 5650, 300, 6850, 2200);
    Label5 = Etykieta(FrameDaneOsoby, QString(), 5650, 300, 6850, 285);
    Label5->setWordWrap(true);
    Command1 = Przycisk(FrameDaneOsoby, QStringLiteral("&Pokaż urządzenia"), 5650, 2640, 2300, 400);
    Command2.add(1, Przycisk(FrameDaneOsoby, QStringLiteral("&PIN"), 8050, 2640, 1200, 400));
    Command2.add(2, Przycisk(FrameDaneOsoby, QStringLiteral("&KARTA"), 9350, 2640, 1200, 400));
    Command2.add(0, Przycisk(FrameDaneOsoby, QStringLiteral("&Zamknij"), 11100, 2640, 1400, 400));
}

void FOsoby::UtworzRamkiIEdytory()
{
    FrameUrzadzen = Ukryty(new QGroupBox(QStringLiteral("Wybierz urządzenia"), this));
    setGeometryTwips(FrameUrzadzen, LewaOtwartejRamkiDanych,
                     GoraRamkiDanych + WysokoscRamkiDanych + OdstepPodRamkaDanych, 3495, 975);
    FrameUrzadzen->setAutoFillBackground(true);
    FrameZdjecia = Ukryty(new QGroupBox(QStringLiteral("Zdjęcia osób"), this));
    setGeometryTwips(FrameZdjecia, LewaOtwartejRamkiDanych + SzerokoscRamkiDanych, GoraRamkiDanych,
                     SzerokoscRamkiZdjecia, WysokoscRamkiDanych);
    FrameZdjecia->setAutoFillBackground(true);

    FrameUprawnienia = Ukryty(new QGroupBox(this));
    setGeometryTwips(FrameUprawnienia, 3000, 1000, 3600, 3900);
    FrameUprawnienia->setAutoFillBackground(true);
    Label1 = Etykieta(FrameUprawnienia, QStringLiteral("UPRAWNIENIA OPERATORA"), 120, 150, 3360, 285);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setBold(true);
    LabelUprawnienia = Etykieta(FrameUprawnienia, QString(), 120, 450, 3360, 285);
    for (int i = 0; i <= 7; ++i) {
        QCheckBox* pole = &Uprawnienia.add(i, new QCheckBox(FrameUprawnienia));
        setGeometryTwips(pole, 240, 800 + i * 330, 3240, 285);
    }
    CommandOK = Przycisk(FrameUprawnienia, QStringLiteral("&Akceptacja"), 900, 3500 - 130, 1800, 400);

    FrameDodajUsun = Ukryty(new QFrame(this));
    FrameDodajUsun->setFrameShape(QFrame::Box);
    FrameDodajUsun->setAutoFillBackground(true);
    constexpr int WysokoscPozycji = 285;
    setGeometryTwips(FrameDodajUsun, 0, 0, 2600, 12 * WysokoscPozycji + 120);
    for (int i = 0; i <= 11; ++i) {
        Label* pozycja = &WyborAkcji.add(i, Etykieta(FrameDodajUsun, QString(), 60, 60 + i * WysokoscPozycji, 2480,
                                                    WysokoscPozycji));
        pozycja->setIndent(4);
    }

    Combo = Ukryty(new QComboBox(this));
    Combo->setEditable(true);
    Text2 = Ukryty(new QLineEdit(this));
    ListBox = Ukryty(new QListWidget(this));
    ListaWyboru = Ukryty(new QListWidget(this));
    Lista = Ukryty(new SimpleCombo(this));
    ListaWierszy = Lista->rows();
    WyborDaty = Ukryty(new QCalendarWidget(this));
    resizeTwips(WyborDaty, 4000, 3000);
}

void FOsoby::PodlaczOkno()
{
    FrameDaneOsoby->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command2.connectEach(this, &QPushButton::clicked, [this](int i) { Command2_Click(i); });
    connect(CommandImport, &QPushButton::clicked, this, [this] { CommandImport_Click(); });
}

void FOsoby::ZastosujUprawnienia()
{
    using E = ElementUprawnien;
    WyborAkcji(3).setEnabled(ElementDozwolony(E::FOsoby_WyborAkcji3));
    WyborAkcji(6).setEnabled(ElementDozwolony(E::FOsoby_WyborAkcji6));
    ComAkcja(3).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja3));
    ComAkcja(6).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja6));
    ComAkcja(8).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja8));
}

void FOsoby::Form_Load()
{
    ListBox->hide();
    WyborDaty->setSelectedDate(platform::time::now().date());
    UstawListeDomyslna();
    DataGridOsob->setDataSource(DatOsoby);
    UstawKolumnySiatki();
    moveTwips(DataGridOsob, (screenWidthTwips() - widthTwips(DataGridOsob)) / 2, 500);
    setLeftTwips(Picture1, (screenWidthTwips() - widthTwips(Picture1)) / 2);
    JezykFormOsoby();
    TekstTabeliOsob();
    // The departments up to the first empty one (element 0 is no department).
    const auto& dzialy = stanInstalacji().ListaDzialow;
    for (std::size_t i = 1; i < dzialy.size() && !dzialy[i].trimmed().isEmpty(); ++i)
        Combo->addItem(dzialy[i]);
    CommandImport->setVisible(SlowaImportu.contains(opcje().OpcjaKlienta));
}

void FOsoby::Form_Activate()
{
    UlozOknoOsob();
    showMaximizedInPlace();
    ChronBaze([this] {
        ZaladujUrzadzenia();
        FrameDaneOsoby->show();
        KolumnaGridu = 0;
        WyswietlDaneOsoby();
    });
    FrameDaneOsoby->hide();
    FrameUrzadzen->hide();
    FrameZdjecia->hide();
    // The function column widened after the layout: the last column gives
    // it the room, or the columns would not fit the grid at the first
    // opening (a sideways scroll bar, the last column cut).
    DataGridOsob->columns().setWidthTwips(8, 3000);
    UlozOstatniaKolumne();
}

void FOsoby::Form_Deactivate()
{
    FrameUrzadzen->hide();
    hide();
}

void FOsoby::Form_Click()
{
    DataGridOsob->setEnabled(true);
    Combo->hide();
}

QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych)
{
    return PodajTekst(463) + PodajTekst(461) + QString::number(osobWUzyciu) + QStringLiteral("   ")
        + PodajTekst(462) + QString::number(osobAktywnych);
}

void FOsoby::PokazListeOsob(const ListaOsob& lista)
{
    ListaOsobNaEkranie = lista;
    MiejsceOferowane = 0;
    DatOsoby->setRecordSource(lista.sql(), lista.parametry);
    DatOsoby->refresh();
}

void FOsoby::UstawListeDomyslna()
{
    DatOsoby->setConnectionString(stanInstalacji().PolaczenieTerminale);
    ListaOsobNaEkranie = ListaOsobWUzyciu();
    DatOsoby->setRecordSource(ListaOsobNaEkranie.sql(), ListaOsobNaEkranie.parametry);
}

void FOsoby::PokazPodsumowanie(const LiczbaOsob& liczba)
{
    setWindowTitle(TekstPodsumowaniaOsob(liczba.wUzyciu, liczba.aktywnych));
}

void FOsoby::PodsumowanieOsob()
{
    ChronBaze([this] {
        // The default list is read and counted once however often the
        // window is laid out (the menu and the activation both do): again
        // only when the persons changed since.
        UstawListeDomyslna();
        DatOsoby->refreshIfStale();
        if (!DatOsoby->isOpen())
            return;  // a list that can't be read was said when it failed
        if (!LiczbaOsobListy)
            LiczbaOsobListy = PoliczOsoby(DatOsoby->connection());
        PokazPodsumowanie(*LiczbaOsobListy);
    });
}

void FOsoby::UlozPanelKompaktowo()
{
    int lewa = 100;
    for (const int indeks : KolejnoscKompaktowa) {
        setLeftTwips(&ComAkcja(indeks), lewa);
        lewa += KrokKompaktowy;
    }
    setLeftTwips(&ComAkcja(11), LewaPrzycisku11Kompaktowo);
    setLeftTwips(BarOsob, LewaKomunikatuKompaktowo);
    setWidthTwips(BarOsob, widthTwips(Picture1) - LewaKomunikatuKompaktowo - 100);
}

void FOsoby::UlozOknoOsob()
{
    QWidget* okno = OknoNaEkranie(this);
    if (okno->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        okno->setWindowState(Qt::WindowNoState);
    const int szerokoscEkranu = screenWidthTwips();
    const int wysokoscEkranu = screenHeightTwips();
    resizeTwips(okno, szerokoscEkranu - 100, wysokoscEkranu - 1200);

    const bool kompaktowy = screenSizePixels().height() == WysokoscEkranuKompaktowego;
    // The panel lies under the grid, placed from the grid's top as it is
    // now (the second layout finds the grid at 100).
    setLeftTwips(DataGridOsob, 0);
    setHeightTwips(DataGridOsob, wysokoscEkranu - 2500);
    setLeftTwips(Picture1, 0);
    if (kompaktowy) {
        setWidthTwips(Picture1, widthTwips(okno) - 150);
        setTopTwips(Picture1, heightTwips(DataGridOsob) + topTwips(DataGridOsob) + 100);
        UlozPanelKompaktowo();
    } else {
        setWidthTwips(DataGridOsob, szerokoscEkranu - 250);
        setWidthTwips(Picture1, widthTwips(okno) - 200);
        setTopTwips(Picture1, heightTwips(DataGridOsob) + topTwips(DataGridOsob) + 50);
    }
    moveTwips(okno, (szerokoscEkranu - widthTwips(okno)) / 2, 0);

    PodsumowanieOsob();
    UlozOstatniaKolumne();

    setTopTwips(DataGridOsob, 100);
    DataGridOsob->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DataGridOsob->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PokazZmianyDoWyslania();
}

void FOsoby::UlozOstatniaKolumne()
{
    // A least width where the screen is too narrow for the other columns.
    constexpr int NajmniejszaSzerokoscOstatniej = 1500;
    constexpr int ZapasSiatki = 600;
    const bool kompaktowy = screenSizePixels().height() == WysokoscEkranuKompaktowego;
    RecordsetModel& kolumny = DataGridOsob->columns();
    kolumny.setWidthTwips(10, 1700);
    int suma = kompaktowy ? 520 : 0;
    for (int c = 0; c <= 10; ++c)
        suma += kolumny.widthTwips(c);
    kolumny.setWidthTwips(11, std::max(widthTwips(DataGridOsob) - suma - ZapasSiatki, NajmniejszaSzerokoscOstatniej));
}

void FOsoby::PokazZmianyDoWyslania()
{
    const bool zmiany = zmianyDoWyslania().ZmianyOsobDoWyslania;
    UstawPrzejscieDoWysylki(zmiany);
    PokazKomunikat(zmiany ? PodajTekst(374) : QString());
}

void FOsoby::PokazKomunikat(const QString& tekst)
{
    KomunikatOsob->setText(tekst);
    UlozKomunikat();
}

void FOsoby::UlozKomunikat()
{
    const int prawaPanelu = widthTwips(Picture1) - 100;
    const int szerokosc = std::max(widthTwips(BarOsob), pixelsToTwipsX(KomunikatOsob->sizeHint().width()));
    const int lewa = std::max(std::min(leftTwips(BarOsob), prawaPanelu - szerokosc),
                              leftTwips(&ComAkcja(KolejnoscKompaktowa[0])));
    setGeometryTwips(KomunikatOsob, lewa, GoraKomunikatu, std::min(szerokosc, prawaPanelu - lewa), WysokoscKomunikatu);
}

void FOsoby::UstawPrzejscieDoWysylki(bool wlaczone)
{
    ComAkcja(15).setEnabled(wlaczone);
}

void FOsoby::ObsluzBladBazy(const platform::db::DbError& blad)
{
    using platform::db::DbErrorKind;
    // A person of the list not read yet or gone since: the action had
    // nobody to act on.
    if (blad.kind() == DbErrorKind::NotRead)
        dialogs().messageBox(PodajTekst(TekstNieOdczytana), MsgButtons::OK, MsgIcon::Exclamation);
    else if (blad.kind() == DbErrorKind::Deleted)
        dialogs().messageBox(PodajTekst(TekstUsunieta), MsgButtons::OK, MsgIcon::Exclamation);
    else
        dialogs().messageBox(blad.description(), MsgButtons::OK, MsgIcon::Critical);
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (osoby.isOpen()) {
        try {
            osoby.cancelUpdate();
        } catch (const platform::db::DbError&) {
            // Nothing was pending.
        }
    }
    for (QWidget* edytor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                            static_cast<QWidget*>(Combo), static_cast<QWidget*>(ListBox),
                            static_cast<QWidget*>(ListaWyboru), static_cast<QWidget*>(Lista),
                            static_cast<QWidget*>(WyborDaty), static_cast<QWidget*>(FrameDodajUsun),
                            static_cast<QWidget*>(FrameUprawnienia)})
        edytor->hide();
    DataGridOsob->show();
    DataGridOsob->setEnabled(true);
}

// --- The detail frame: its buttons and its moving ---

void FOsoby::Command1_Click()
{
    if (FrameUrzadzen->isVisible()) {
        Command1->setText(PodajTekst(368));
        FrameUrzadzen->hide();
        return;
    }
    // A frame without boxes says why.
    if (BrakUrzadzen)
        BrakUrzadzen->pokaz();
    Command1->setText(PodajTekst(369));
    moveTwips(FrameUrzadzen, leftTwips(FrameDaneOsoby),
              topTwips(FrameDaneOsoby) + heightTwips(FrameDaneOsoby) + OdstepPodRamkaDanych);
    FrameUrzadzen->show();
    FrameUrzadzen->raise();
    ZmiescRamkiDanych();
}

void FOsoby::Command2_Click(int Index)
{
    switch (Index) {
    case 0:
        for (QWidget* w : {static_cast<QWidget*>(FrameDaneOsoby), static_cast<QWidget*>(FrameUrzadzen),
                           static_cast<QWidget*>(FrameZdjecia), static_cast<QWidget*>(Combo)})
            w->hide();
        break;
    case 1:
        ChronBaze([this] { WpiszPIN(); });
        break;
    case 2:
        ChronBaze([this] { OdczytajKarteOsoby(); });
        break;
    default:
        break;
    }
}

void FOsoby::FrameDaneOsoby_MouseDown(int Button, int, float X, float Y)
{
    if (Button != 1)
        return;
    ChwytX = X;
    ChwytY = int(std::lround(Y));
    ListBox->hide();
    ListaWyboru->hide();
}

void FOsoby::PrzypnijRamkiDoDanych()
{
    moveTwips(FrameZdjecia, leftTwips(FrameDaneOsoby) + widthTwips(FrameDaneOsoby), topTwips(FrameDaneOsoby));
    moveTwips(FrameUrzadzen, leftTwips(FrameDaneOsoby),
              topTwips(FrameDaneOsoby) + heightTwips(FrameDaneOsoby) + OdstepPodRamkaDanych);
}

void FOsoby::Form_DragDrop(float X, float Y)
{
    moveTwips(FrameDaneOsoby, X - ChwytX, Y - ChwytY);
}

void FOsoby::FrameDaneOsoby_DragDrop(float X, float Y)
{
    moveTwips(FrameDaneOsoby, X - ChwytX + leftTwips(FrameDaneOsoby), Y - ChwytY + topTwips(FrameDaneOsoby));
    PrzypnijRamkiDoDanych();
    ListaWyboru->hide();
}

// A press on the detail frame itself (not on a control inside it) drags it:
// its outline follows the pointer, and where the button is let go the drop
// moves it (Form_DragDrop, DataGridOsob_DragDrop, FrameDaneOsoby_DragDrop).
bool FOsoby::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == FrameDaneOsoby && PrzeciagnijRamkeDanych(static_cast<QWidget*>(obiekt), zdarzenie))
        return true;
    return Form::eventFilter(obiekt, zdarzenie);
}

bool FOsoby::PrzeciagnijRamkeDanych(QWidget* ramka, QEvent* zdarzenie)
{
    const QEvent::Type rodzaj = zdarzenie->type();
    if (rodzaj != QEvent::MouseButtonPress && rodzaj != QEvent::MouseMove && rodzaj != QEvent::MouseButtonRelease)
        return false;
    const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
    const QPoint p = mysz->position().toPoint();
    if (rodzaj == QEvent::MouseButtonPress) {
        // A press on a control inside the frame is that control's.
        if (ramka->childAt(p))
            return false;
        FrameDaneOsoby_MouseDown(vbButton(mysz->button()), vbShift(mysz->modifiers()), pixelsToTwipsX(p.x()),
                                 pixelsToTwipsY(p.y()));
        if (mysz->button() != Qt::LeftButton)
            return false;
        ChwytRamki = p;
        ZarysRamki->setGeometry(ramka->geometry());
        ZarysRamki->show();
        ZarysRamki->raise();
        return true;
    }
    if (ZarysRamki->isHidden())
        return false;
    if (rodzaj == QEvent::MouseMove) {
        ZarysRamki->move(ramka->mapTo(this, p) - ChwytRamki);
        return true;
    }
    if (mysz->button() != Qt::LeftButton)
        return false;
    ZarysRamki->hide();
    UpuscRamkeDanych(ramka->mapTo(this, p));
    return true;
}

// The detail frame let go at point `p` of the window: the control under the
// pointer takes the drop, in its own coordinates. Outside the window
// nothing takes it.
void FOsoby::UpuscRamkeDanych(QPoint p)
{
    if (!rect().contains(p))
        return;
    QWidget* cel = childAt(p);
    const auto w = [cel](QWidget* kontrolka) { return cel == kontrolka || kontrolka->isAncestorOf(cel); };
    if (cel && w(FrameDaneOsoby)) {
        const QPoint naRamce = FrameDaneOsoby->mapFrom(this, p);
        FrameDaneOsoby_DragDrop(pixelsToTwipsX(naRamce.x()), pixelsToTwipsY(naRamce.y()));
    } else if (cel && w(DataGridOsob)) {
        const QPoint naSiatce = DataGridOsob->mapFrom(this, p);
        DataGridOsob_DragDrop(pixelsToTwipsX(naSiatce.x()), pixelsToTwipsY(naSiatce.y()));
    } else {
        Form_DragDrop(pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    }
}

// A click on the window's background is the window's, and so is one on a
// disabled control that lies on the window itself (one inside a frame or
// panel is that container's).
void FOsoby::mouseReleaseEvent(QMouseEvent* zdarzenie)
{
    const QPoint p = zdarzenie->position().toPoint();
    const QWidget* pod = childAt(p);
    while (pod && !pod->isEnabled())
        pod = pod->parentWidget();
    if (rect().contains(p) && (!pod || pod == this))
        Form_Click();
    Form::mouseReleaseEvent(zdarzenie);
}

// --- The import ---

void FOsoby::CommandImport_Click()
{
    if (opcje().OpcjaKlienta == QStringLiteral("BUDOWA")) {
        ImportujOsobyZCsv();
        return;
    }
    // The other words that show the button open the import window.
    form<FormImport>().PokazOkno();
}

// --- The configuration database copied over (a backup or a restore) ---

int FOsoby::PozycjaOsob() const
{
    return DatOsoby->absolutePosition();
}

void FOsoby::ZwolnijBazeOsob()
{
    DatOsoby->close();
    DatListy->close();
}

void FOsoby::OtworzBazeOsob(int pozycja)
{
    UstawListeDomyslna();
    try {
        DatOsoby->refresh();
    } catch (const platform::db::DbError&) {
        return;
    }
    DatOsoby->moveToPosition(pozycja);
}
