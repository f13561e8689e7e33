/*
 * Builds the event review window, lays it out and takes it as far as the start of a search. The
 * constructor makes the controls, Form_Load gives them their texts, and Form_Activate returns to
 * the installation's events database, opens it and puts the search options in front.
 * Command2_Click hides those options and calls ZnajdzZdarzenia; Form_Deactivate closes the
 * connection. Grid, options and person card overlap on one surface, so showing one goes with
 * hiding another. Form_Resize recomputes the layout from current sizes, and eventFilter turns keys
 * and presses on inner widgets into handler calls.
 */
#include "events/FPrzeglad.h"

#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "events/ModelZdarzen.h"
#include "events/PoleDaty.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "ui/Colors.h"
#include "ui/Label.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <exception>

using platform::ui::Label;
using platform::ui::setGeometryTwips;

namespace {

constexpr int WysokoscPaska = 660;  // the command bar, in twips
constexpr int TekstNazwyListyOsob = 406;  // "Lista osób w systemie.": the person picker's name
constexpr platform::ui::VbColor KolorZaznaczonejRodziny = platform::ui::vbRGB(0, 255, 0);
constexpr platform::ui::VbColor KolorPustejRodziny = platform::ui::vbRGB(192, 192, 192);

// Sets both the Window and the Button role, as styles differ in which one they paint a control's
// back with. Without the automatic fill a child widget would leave its Window colour unpainted and
// let the parent show through.
void UstawTlo(QWidget* kontrolka, platform::ui::VbColor kolor)
{
    QPalette paleta = kontrolka->palette();
    // A disabled family box keeps a caption that can be read on its grey.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    paleta.setColor(QPalette::Window, platform::ui::fromVbColor(kolor));
    paleta.setColor(QPalette::Button, platform::ui::fromVbColor(kolor));
    kontrolka->setPalette(paleta);
    kontrolka->setAutoFillBackground(true);
}

// The room of a count's label: any count up to 9,999,999 read whole in its
// font, so the bar keeps its place from one search to the next.
int SzerokoscLiczby(const QLabel& etykieta)
{
    return platform::ui::textWidthPixels(etykieta.font(), QStringLiteral("9999999")) + 2 * etykieta.margin()
           + 2 * etykieta.frameWidth();
}

QPushButton* PrzyciskZObrazem(QWidget* rodzic, QStyle::StandardPixmap obraz)
{
    auto* przycisk = new QPushButton(rodzic);
    przycisk->setIcon(rodzic->style()->standardIcon(obraz));
    przycisk->setIconSize(QSize(24, 24));
    return przycisk;
}

}  // namespace

// The Utworz... calls come before ZastosujUprawnienia, which already reaches for ComPrint(1). It's
// called once by hand because the session's signal tells only of later changes.
FPrzeglad::FPrzeglad()
    : DataZdarzen(new QTableView(this)),
      Zdarzenia(new ModelZdarzen(this)),
      Label5(new Label(this))
{
    setObjectName(QStringLiteral("FPrzeglad"));
    DataZdarzen->setObjectName(QStringLiteral("DataZdarzen"));
    setMdiChild(true);
    resize(platform::ui::twipsToPixelsX(12000), platform::ui::twipsToPixelsY(9000));

    // The wait text lies on the window's own surface, under the grid and the
    // frames: it shows while they are hidden.
    Label5->setAlignment(Qt::AlignCenter);
    setGeometryTwips(Label5, 0, 0, 3000, 400);
    Label5->lower();

    DataZdarzen->setModel(Zdarzenia);
    DataZdarzen->setItemDelegate(new KomorkaZdarzenia(DataZdarzen));
    DataZdarzen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataZdarzen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataZdarzen->verticalHeader()->hide();
    DataZdarzen->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DataZdarzen->setWordWrap(false);

    UtworzPasekPolecen();
    UtworzOpcjeSzukania();
    UtworzWizytowke();
    UtworzRamkeWydruku();
    UtworzRamkeUwag();

    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FPrzeglad::ZastosujUprawnienia);
    connect(&sesja(), &Sesja::operatorOdchodzi, this, &FPrzeglad::OdwolajUsuwanie);
    ZastosujUprawnienia();
}

void FPrzeglad::UtworzPasekPolecen()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ComOpen = PrzyciskZObrazem(Picture1, QStyle::SP_DialogOpenButton);
    ComPrint.add(0, PrzyciskZObrazem(Picture1, QStyle::SP_DialogSaveButton));
    ComPrint.add(1, PrzyciskZObrazem(Picture1, QStyle::SP_FileDialogDetailedView));
    ComUsun = PrzyciskZObrazem(Picture1, QStyle::SP_TrashIcon);
    ComSelekcja = PrzyciskZObrazem(Picture1, QStyle::SP_FileDialogContentsView);
    ComEnd = PrzyciskZObrazem(Picture1, QStyle::SP_DialogCloseButton);
    Command3 = new QPushButton(QStringLiteral("START"), Picture1);
    Label6 = new Label(Picture1);
    Label3.add(1, new Label(Picture1));
    Label1 = new Label(Picture1);
    IloscRekordow = new Label(Picture1);
    IloscRekordow->setObjectName(QStringLiteral("IloscRekordow"));

    // Five buttons at a step of 600 start at 60, 660, 1260, 1860 and 2460 and leave `lewa` at
    // 3060, so Command3 starts at 3180 and Label6 at 4140.
    int lewa = 60;
    for (QPushButton* przycisk : {ComOpen, &ComPrint(0), &ComPrint(1), ComUsun, ComSelekcja}) {
        setGeometryTwips(przycisk, lewa, 60, 540, 540);
        lewa += 600;
    }
    setGeometryTwips(ComEnd, 0, 60, 540, 540);  // at the bar's right end (Form_Resize)
    setGeometryTwips(Command3, lewa + 120, 120, 900, 420);
    setGeometryTwips(Label6, lewa + 1080, 160, 900, 300);
    // For this label and the next two only the top and the height last: UlozPasek works out their
    // left edge and width anew.
    setGeometryTwips(&Label3(1), lewa + 2100, 160, 5000, 300);
    setGeometryTwips(Label1, lewa + 7200, 160, 1700, 300);
    setGeometryTwips(IloscRekordow, lewa + 8900, 160, 1200, 300);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(ComSelekcja, &QPushButton::clicked, this, &FPrzeglad::ComSelekcja_Click);
    connect(ComUsun, &QPushButton::clicked, this, &FPrzeglad::ComUsun_Click);
    connect(ComOpen, &QPushButton::clicked, this, &FPrzeglad::ComOpen_Click);
    connect(Command3, &QPushButton::clicked, this, &FPrzeglad::Command3_Click);

    // Only set up here; setInterval doesn't start the timer.
    TimerKopiiZdarzen = new QTimer(this);
    TimerKopiiZdarzen->setInterval(500);
    connect(TimerKopiiZdarzen, &QTimer::timeout, this, &FPrzeglad::TimerKopiiZdarzen_Timer);
    connect(ComEnd, &QPushButton::clicked, this, &FPrzeglad::ComEnd_Click);
}

void FPrzeglad::UtworzOpcjeSzukania()
{
    FrameOpcjeSzukania = new QFrame(this);
    FrameOpcjeSzukania->setObjectName(QStringLiteral("FrameOpcjeSzukania"));
    FrameOpcjeSzukania->setFrameShape(QFrame::Box);
    FrameOpcjeSzukania->setAutoFillBackground(true);
    setGeometryTwips(FrameOpcjeSzukania, 0, 0, 6600, 5200);

    Label2 = new Label(FrameOpcjeSzukania);
    Label2->setBold(true);
    Label2->setAlignment(Qt::AlignCenter);
    setGeometryTwips(Label2, 100, 100, 6400, 360);

    // Row 4 gets a check box but no text label, so TekstOpcji has a gap at index 4 and a loop over
    // it must skip that index. The last row starts at 600 + 5 * 420 = 2700 and ends at 3060, just
    // above the date pickers at 3200.
    for (int i = 0; i <= 5; ++i) {
        auto& opcja = Opcja.add(i, new QCheckBox(FrameOpcjeSzukania));
        setGeometryTwips(&opcja, 400, 600 + i * 420, 2200, 360);
        if (i != 4) {
            auto& tekst = TekstOpcji.add(i, new Label(FrameOpcjeSzukania));
            tekst.setFrameShape(QFrame::StyledPanel);
            setGeometryTwips(&tekst, 2700, 600 + i * 420, 3700, 360);
        }
    }
    Opcja(5).setText(QStringLiteral("Firmy"));
    Opcja(2).setEnabled(false);

    for (int i = 0; i <= 1; ++i) {
        DTPicker.add(i, new PoleDaty(FrameOpcjeSzukania));
        setGeometryTwips(&DTPicker(i), 400 + i * 3000, 3200, 2800, 400);
    }
    static const char* const rodziny[] = {"TROM", "KAV", "PRG"};
    for (int i = 0; i <= 2; ++i) {
        auto& rodzina = Check1.add(i, new QCheckBox(QString::fromLatin1(rodziny[i]), FrameOpcjeSzukania));
        UstawTlo(&rodzina, KolorPustejRodziny);
        setGeometryTwips(&rodzina, 400 + i * 2000, 3800, 1800, 360);
    }
    for (int i = 0; i <= 1; ++i) {
        Command2.add(i, new QPushButton(FrameOpcjeSzukania));
        setGeometryTwips(&Command2(i), 400 + i * 3000, 4450, 2800, 480);
    }

    // Keys reach the list itself, but mouse presses go to its viewport, so the filter has to sit
    // on both.
    Lista = new QListWidget(FrameOpcjeSzukania);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->hide();
    Lista->installEventFilter(this);
    Lista->viewport()->installEventFilter(this);
    // An editable combo takes events in several widgets: its own, the line edit and the viewport
    // of its rows. eventFilter treats the three as one picker for mouse presses, and each needs
    // the filter installed.
    ListaOsob = new platform::ui::SimpleCombo(FrameOpcjeSzukania);
    ListaOsob->setObjectName(QStringLiteral("ListaOsob"));
    ListaOsob->hide();
    ListaOsob->installEventFilter(this);
    ListaOsob->lineEdit()->installEventFilter(this);
    ListaOsob->rows()->viewport()->installEventFilter(this);

    // These handlers hang on clicked, which setChecked doesn't emit: code that ticks a box has to
    // call the handler itself, for example to get the family's colour changed.
    Opcja.connectEach(this, &QCheckBox::clicked, [this](int i) { Opcja_Click(i); });
    Check1.connectEach(this, &QCheckBox::clicked, [this](int i) { Check1_Click(i); });
    Command2.connectEach(this, &QPushButton::clicked, [this](int i) { Command2_Click(i); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, &FPrzeglad::Lista_DblClick);
    // currentIndexChanged also reports changes made by code, while activated reports the
    // operator's choice even when it is the row already current. Choosing a different row can
    // therefore run ListaOsob_Click twice.
    connect(ListaOsob, &QComboBox::currentIndexChanged, this, &FPrzeglad::ListaOsob_Click);
    connect(ListaOsob, &QComboBox::activated, this, [this] { ListaOsob_Click(); });
    connect(ListaOsob, &platform::ui::SimpleCombo::rowDoubleClicked, this, &FPrzeglad::ListaOsob_DblClick);
}

void FPrzeglad::UtworzWizytowke()
{
    FrameOsoba = new QFrame(this);
    FrameOsoba->setObjectName(QStringLiteral("FrameOsoba"));
    FrameOsoba->setFrameShape(QFrame::Box);
    FrameOsoba->setAutoFillBackground(true);
    setGeometryTwips(FrameOsoba, 0, 0, 6600, 2000);
    FrameOsoba->hide();
    // The card closes on a press anywhere on it, so the frame, the picture and the three lines all
    // carry the filter that leads to FrameOsoba_Click.
    FrameOsoba->installEventFilter(this);
    Obraz = new Label(FrameOsoba);
    Obraz->setScaledContents(true);
    Obraz->setFrameShape(QFrame::StyledPanel);
    setGeometryTwips(Obraz, 100, 100, 1400, 1800);
    for (int i = 0; i <= 2; ++i) {
        auto& linia = Wizytowka.add(i, new Label(FrameOsoba));
        linia.setBold(i == 0);
        setGeometryTwips(&linia, 1700, 200 + i * 500, 4700, 400);
        linia.installEventFilter(this);
    }
    Obraz->installEventFilter(this);
}

void FPrzeglad::ZastosujUprawnienia()
{
    ComPrint(1).setEnabled(ElementDozwolony(ElementUprawnien::FPrzeglad_ComPrint1));
}

void FPrzeglad::Form_Load()
{
    DataZdarzen->show();
    // The grid is hidden until the first search; it gets the header of a
    // search at once.
    UlozSiatke();
    const auto t = [](int id) { return PodajTekst(id); };

    setWindowTitle(t(862));
    ComOpen->setToolTip(t(857));
    ComPrint(0).setToolTip(t(869));
    ComPrint(1).setToolTip(t(858));
    ComUsun->setToolTip(t(859));
    ComSelekcja->setToolTip(t(860));
    Label1->setText(t(861));
    Label2->setText(t(863));
    // Captions 0 to 3 are the consecutive texts 864 to 867. Caption 4 lies outside that run, and
    // caption 5 was set when the box was made.
    for (int i = 0; i <= 3; ++i)
        Opcja(i).setText(t(864 + i));
    Opcja(4).setText(t(943));
    Command2(0).setText(t(868));
    Command2(1).setText(t(870));
    Label5->setText(t(40));
    ListaOsob->setAccessibleName(t(TekstNazwyListyOsob));
    Command1(0).setText(QStringLiteral("&START"));
    Command1(1).setText(t(870));

    // Looks for the word anywhere in the option text, in capitals only. Label6 is shown or hidden
    // together with the button, and UlozPasek takes its state as the sign of where the free part
    // of the bar begins.
    const bool import = opcje().OpcjaKlienta.contains(QLatin1StringView("IMPORT"));
    Command3->setVisible(import);
    Label6->setVisible(import);
    PrzygotujRysowanieSiatki();
}

// The connection text is set first because OtworzBazePrzegladu reads it, so a text set since the
// last activation is dropped here. The window is maximized before anything is centred, since
// WysrodkujWOknie works from the window's size at that moment.
void FPrzeglad::Form_Activate()
{
    DataZdarzen->hide();
    PolaczeniePrzegladu = stanInstalacji().PolaczenieZdarzenia;
    DanePliku(stanInstalacji().SciezkaZdarzenia);
    OtworzBazePrzegladu();
    showMaximizedInPlace();
    WysrodkujWOknie(FrameOpcjeSzukania);
    FrameOpcjeSzukania->show();
    FrameOpcjeSzukania->raise();
    WysrodkujWOknie(Label5);
    Form_Resize();
}

void FPrzeglad::OtworzBazePrzegladu()
{
    // A connection that can't be opened shows nothing here: the search
    // reports the database's error.
    try {
        // Closed first so that the call also serves to move from an open database to the one
        // PolaczeniePrzegladu now names.
        BazaPrzegladu.close();
        BazaPrzegladu.open(PolaczeniePrzegladu);
    } catch (const std::exception&) {
    }
}

// The connection is held only while the window is active; the next Form_Activate opens it again.
void FPrzeglad::Form_Deactivate()
{
    BazaPrzegladu.close();
}

void FPrzeglad::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// The order matters: the bar is placed first, then the close button at its right end, since
// UlozPasek measures the room up to that button and the grid takes its height from the bar's top.
void FPrzeglad::Form_Resize()
{
    const int wysokoscPaska = platform::ui::twipsToPixelsY(WysokoscPaska);
    Picture1->setGeometry(0, height() - wysokoscPaska, width(), wysokoscPaska);
    ComEnd->move(Picture1->width() - ComEnd->width() - platform::ui::twipsToPixelsX(60), ComEnd->y());
    UlozPasek();
    DataZdarzen->setGeometry(0, 0, std::max(0, width() - platform::ui::twipsToPixelsX(100)),
                             std::max(0, Picture1->y() - 1));
    // The description takes what the other columns leave, and no less than
    // its title.
    const int ostatnia = Zdarzenia->columnCount() - 1;
    // With no column or a single one there is nothing to share the width with, and the step is
    // skipped.
    if (ostatnia > 0) {
        int suma = 0;
        for (int c = 0; c < ostatnia; ++c)
            suma += DataZdarzen->columnWidth(c);
        // With a grid 1000 pixels wide, other columns of 600 together and the 400 twips taking 26,
        // the last column gets 374, or the width of its title when that is larger.
        const int szerokosc = std::max(SzerokoscTytulu(ostatnia),
                                       DataZdarzen->width() - suma - platform::ui::twipsToPixelsX(400));
        // An unchanged width is left alone, so repeated resizes don't set the column again for
        // nothing.
        if (szerokosc != DataZdarzen->columnWidth(ostatnia))
            ZmienSzerokosciKolumn([&] { DataZdarzen->setColumnWidth(ostatnia, szerokosc); });
    }
}

void FPrzeglad::UlozPasek()
{
    // The file label, the count's caption and the count follow the buttons
    // (and the repair's, when shown), each as wide as its text; the file
    // label gives up room before the count reaches the close button.
    const int odstep = platform::ui::twipsToPixelsX(120);
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // window isn't shown yet, and the labels would then be laid over the repair's controls.
    QWidget* przed = Label6->isHidden() ? static_cast<QWidget*>(ComSelekcja) : Label6;
    // QRect's right() is the last pixel inside the rectangle, hence the 1.
    int x = przed->geometry().right() + 1 + odstep;
    const int liczba = std::max(IloscRekordow->sizeHint().width(), SzerokoscLiczby(*IloscRekordow));
    // Room for the file label, with three gaps taken off: after it, after the caption and before
    // the close button. With the button at 900, x at 400, gaps of 8, a caption of 100 and a count
    // of 60 it's 316: the caption then starts at 724 and the count runs from 832 to 892, one gap
    // short of the button.
    const int miejsce = ComEnd->x() - odstep - x - Label1->sizeHint().width() - liczba - 2 * odstep;
    // The file label shrinks down to 0 and no further, while the caption and the count keep their
    // full width whatever the room.
    const std::pair<QLabel*, int> etykiety[] = {
        {&Label3(1), std::max(0, std::min(Label3(1).sizeHint().width(), miejsce))},
        {Label1, Label1->sizeHint().width()},
        {IloscRekordow, liczba}};
    for (const auto& [etykieta, szerokosc] : etykiety) {
        etykieta->setGeometry(x, etykieta->y(), szerokosc, etykieta->height());
        x += szerokosc + odstep;
    }
}

// A control larger than the window is put at the left or top edge, so that its beginning stays in
// view instead of a negative position cutting it off.
void FPrzeglad::WysrodkujWOknie(QWidget* kontrolka)
{
    kontrolka->move(std::max(0, (width() - kontrolka->width()) / 2),
                    std::max(0, (height() - kontrolka->height()) / 2));
}

void FPrzeglad::Check1_Click(int Index)
{
    UstawTlo(&Check1(Index), Check1(Index).isChecked() ? KolorZaznaczonejRodziny : KolorPustejRodziny);
}

// Button 0 searches; the other one leaves the options frame open. Both hide the grid and put the
// person card and the person picker away.
void FPrzeglad::Command2_Click(int Index)
{
    DataZdarzen->hide();
    if (Index == 0) {
        FrameOpcjeSzukania->hide();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Hiding the grid and the options uncovers the wait text, but it is painted only when
        // events are handled. The search runs in this same call, so without this line the old
        // picture could stay on the screen until it ended.
        QApplication::processEvents();
        ZnajdzZdarzenia(QString());
        // Override cursors are stacked, so each one set needs exactly one restore.
        QApplication::restoreOverrideCursor();
    }
    CzyszczenieWizytowki();
    FrameOsoba->hide();
    ListaOsob->hide();
}

// Shows the same frame again with the choices still in it. It's centred anew because the window
// may have changed size since, and raised so that it lies over the grid.
void FPrzeglad::ComSelekcja_Click()
{
    FrameOsoba->hide();
    WysrodkujWOknie(FrameOpcjeSzukania);
    FrameOpcjeSzukania->show();
    FrameOpcjeSzukania->raise();
    WysrodkujWOknie(Label5);
}

// The window is hidden, not destroyed, so its controls keep their contents.
void FPrzeglad::ComEnd_Click()
{
    hide();
}

// Returning true swallows the event and false lets the widget handle it too. The branches go from
// single widgets to groups, and whatever matches none of them goes to the base form.
bool FPrzeglad::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    const auto typ = zdarzenie->type();
    if ((obiekt == TextUwagi || obiekt == DataZdarzen) && typ == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (obiekt == TextUwagi)
            TextUwagi_KeyDown(klawisz);
        else
            DataZdarzen_KeyDown(klawisz);
        // Escape in the remarks field is used up here; other keys still reach the field, and the
        // grid gets all of its own.
        return obiekt == TextUwagi && klawisz == Qt::Key_Escape;
    }
    if (obiekt == Lista && typ == QEvent::KeyPress) {
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        Lista_KeyDown(klawisz->key(), klawisz->modifiers());
        return klawisz->key() == Qt::Key_Escape;
    }
    if (obiekt == Lista->viewport() && typ == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(zdarzenie)->button();
        Lista_MouseDown(button);
        // A right press is swallowed so that it doesn't also change the list's selection; a left
        // one goes on to select the row.
        return button == Qt::RightButton;
    }
    // The picker has the focus while it is open: the keys typed are its.
    if (obiekt == ListaOsob && (typ == QEvent::KeyPress || typ == QEvent::KeyRelease)) {
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        // A key held down produces repeated press and release pairs. The presses all count, but
        // only the real release at the end reaches ListaOsob_KeyUp.
        if (typ == QEvent::KeyPress)
            ListaOsob_KeyDown(klawisz->key(), klawisz->modifiers());
        else if (!klawisz->isAutoRepeat())
            ListaOsob_KeyUp(klawisz->key(), klawisz->modifiers());
        // Not swallowed, so the combo still edits its text and moves through its rows after the
        // handler.
        return false;
    }
    const bool naLiscieOsob =
        obiekt == ListaOsob || obiekt == ListaOsob->lineEdit() || obiekt == ListaOsob->rows()->viewport();
    // The right button closes the picker and opens no menu of the text.
    if (naLiscieOsob && typ == QEvent::ContextMenu)
        return true;
    if (naLiscieOsob && typ == QEvent::MouseButtonPress) {
        ListaOsob_MouseDown(static_cast<QMouseEvent*>(zdarzenie)->button());
        return false;
    }
    // Wizytowka.indexOf is asked whether the widget is one of the card's lines; a result below 0
    // means it isn't.
    const bool naWizytowce = obiekt == FrameOsoba || obiekt == Obraz || Wizytowka.indexOf(obiekt) >= 0;
    if (naWizytowce && typ == QEvent::MouseButtonPress) {
        FrameOsoba_Click();
        return true;
    }
    return Form::eventFilter(obiekt, zdarzenie);
}
