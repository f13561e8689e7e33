// The key list window: its controls and their layout, the fill with a
// device's key rows, and the deletion of a position's key row.

#include "rights/FDostepDoKlucza.h"

#include "link/CzytajZapiszKlucz.h"
#include "link/DostepDoKlucza.h"
#include "print/Printer.h"
#include "reguly/NumeracjaStanowisk.h"
#include "reguly/RodzinaUrzadzenia.h"
#include "reguly/Strefy.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace platform::ui;

namespace {

// Lengths in twips.
constexpr int SzerokoscOkna = 8170;
constexpr int WysokoscOkna = 9000;
constexpr int LewaKrawedzGridu = 120;
constexpr int GornaKrawedzGridu = 120;
constexpr int SzerokoscGridu = 7850;
// Together 7500 twips, 350 less than the grid's width.
constexpr int SzerokosciKolumn[] = {500, 2000, 5000};
constexpr int OdstepOkna = 200;           // right of the grid
constexpr int OdstepPrzyWypelnieniu = 1150;  // the window's height less the grid's, at a fill
constexpr int OdstepPrzyZmianie = 1450;      // ... and at a resize
constexpr int OdstepListy = 1500;            // the window's height less the persons list's
constexpr int SzerokoscPrzycisku = 2000;
constexpr int WysokoscPrzycisku = 375;
constexpr int SzerokoscUsun = 3500;
constexpr int LewaKrawedzPaska = 4300;
constexpr int SzerokoscPaska = 3600;
constexpr int WysokoscPaska = 200;
constexpr int LiczbaStref = 15;           // zones 2..16
constexpr int LewaEtykietStref = 120;
// The step is 15 twips less than a label's width, so neighbouring labels overlap slightly and
// leave no gap.
constexpr int OdstepEtykietStref = 480;
constexpr int SzerokoscEtykietyStrefy = 495;
constexpr int WysokoscEtykietyStrefy = 255;
constexpr int Odstep = 20;

constexpr VbColor JasnoZielony = 0x00C0FFC0;
// The bytes run blue, green, red: this is a light red, and read as RGB it would be a light blue.
// fromVbColor converts it for the style sheet.
constexpr VbColor JasnoCzerwony = 0x00C0C0FF;

// One title per column between the bars; the three titles must agree with the three columns and
// widths set in WyczyscSiatke.
const QString NaglowekSiatki = QStringLiteral("ST|Nazwa stanowiska|Data/Godzina zdarzenia");

}  // namespace

FDostepDoKlucza::FDostepDoKlucza()
    : GridKl(new FlexGrid(this)),
      UsunKlucz(new QPushButton(QStringLiteral("Usuń uprawnienie do stanowiska"), this)),
      ListaOsob(new QListWidget(this)),
      Label2(new Label(this)),
      Bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("FDostepDoKlucza"));
    GridKl->setObjectName(QStringLiteral("GridKl"));
    UsunKlucz->setObjectName(QStringLiteral("UsunKlucz"));
    ListaOsob->setObjectName(QStringLiteral("ListaOsob"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Bar->setObjectName(QStringLiteral("Bar"));

    // The heading counts as row 0, so key rows start at 1 and a grid of one row is empty.
    GridKl->setFixedRows(1);
    GridKl->setFixedCols(0);
    GridKl->verticalHeader()->setDefaultSectionSize(GridKl->fontMetrics().height() + 4);
    GridKl->verticalHeader()->setMinimumSectionSize(1);
    setGeometryTwips(GridKl, LewaKrawedzGridu, GornaKrawedzGridu, SzerokoscGridu,
                     WysokoscOkna - OdstepPrzyWypelnieniu);
    WyczyscSiatke();
    // WyczyscSiatke leaves the grid hidden, so it has to be shown again here.
    GridKl->show();
    connect(GridKl, &FlexGrid::mouseDown, this,
            [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers klawisze) { GridKl_MouseDown(przycisk, klawisze); });
    // Ctrl is excluded because Ctrl with the left button asks for a deletion in GridKl_MouseDown;
    // the same gesture shouldn't also act as a click.
    connect(GridKl, &FlexGrid::mouseUp, this, [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers klawisze) {
        if (przycisk == Qt::LeftButton && !(klawisze & Qt::ControlModifier))
            GridKl_Click();
    });

    const QString przyciski[] = {QStringLiteral("Statystyka pobrań"), QStringLiteral("Eksport uprawnień")};
    // The buttons stand side by side, at 120 and 2220 twips. Their top of 0 is provisional:
    // Form_Resize places them under the grid.
    for (int i = 0; i < 2; ++i) {
        auto* przycisk = new QPushButton(przyciski[i], this);
        przycisk->setObjectName(QStringLiteral("ComKlucz%1").arg(i));
        setGeometryTwips(&ComKlucz.add(i, przycisk), LewaKrawedzGridu + i * (SzerokoscPrzycisku + 100), 0,
                         SzerokoscPrzycisku, WysokoscPrzycisku);
    }
    ComKlucz.connectEach(this, &QPushButton::clicked, [this](int i) { ComKlucz_Click(i); });

    QFont pogrubiona = UsunKlucz->font();
    pogrubiona.setBold(true);
    UsunKlucz->setFont(pogrubiona);
    UsunKlucz->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }")
                                 .arg(fromVbColor(JasnoCzerwony).name()));
    resizeTwips(UsunKlucz, SzerokoscUsun, WysokoscPrzycisku);
    UsunKlucz->hide();
    connect(UsunKlucz, &QPushButton::clicked, this, [this] { UsunKlucz_Click(); });

    QFont stala = ListaOsob->font();
    // Should the family be missing, the typewriter hint below steers Qt to another fixed-width
    // face.
    stala.setFamily(platform::print::printableFontFamily(QStringLiteral("Courier New CE")));
    stala.setStyleHint(QFont::TypeWriter);
    ListaOsob->setFont(stala);
    ListaOsob->hide();
    Label2->hide();
    connect(ListaOsob, &QListWidget::itemClicked, this, [this] { ListaOsob_Click(); });

    Bar->setTextVisible(false);
    resizeTwips(Bar, SzerokoscPaska, WysokoscPaska);
    Bar->hide();

    // Index 0 carries the number KodPierwszejStrefy, the next index one more, and so on. The
    // labels start hidden, and PokazEtykietyStref decides which are seen.
    for (int i = 0; i < LiczbaStref; ++i) {
        auto* etykieta = new Label(QString::number(KodPierwszejStrefy + i), this);
        etykieta->setBold(true);
        etykieta->setOpaque(true);
        etykieta->setBackColor(JasnoZielony);
        etykieta->setAlignment(Qt::AlignCenter);
        etykieta->setCursor(Qt::PointingHandCursor);
        setGeometryTwips(&STR.add(i, etykieta), LewaEtykietStref + OdstepEtykietStref * i, 0,
                         SzerokoscEtykietyStrefy, WysokoscEtykietyStrefy);
        etykieta->hide();
    }
    STR.connectEach(this, &Label::clicked, [this](int i) { STR_Click(i); });

    resizeTwips(this, SzerokoscOkna, WysokoscOkna);
    // Qt holds back the resize event of a window not yet shown, so the layout is run by hand. It
    // must come last, because it reaches for every control created above.
    Form_Resize();
}

// Empties the grid down to its heading and leaves it hidden; whoever fills it must show it again.
void FDostepDoKlucza::WyczyscSiatke()
{
    GridKl->clearCells();
    GridKl->setRows(1);
    GridKl->setCols(3);
    GridKl->setFormatString(NaglowekSiatki);
    GridKl->hide();
    setWidthTwips(GridKl, SzerokoscGridu);
    for (int kolumna = 0; kolumna < 3; ++kolumna)
        GridKl->setColWidth(kolumna, SzerokosciKolumn[kolumna]);
    GridKl->setColAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
    GridKl->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
}

void FDostepDoKlucza::DodajWierszKlucza(const WierszPozycjiKlucza& wiersz)
{
    const WierszWykazuKluczy w = WierszWykazu(wiersz);
    // The row count before growing is the index of the new row: with just the heading it is 1.
    const int r = GridKl->rows();
    GridKl->setRows(r + 1);
    for (int kolumna = 0; kolumna < w.komorki.size(); ++kolumna)
        GridKl->setTextMatrix(r, kolumna, w.komorki[kolumna]);
    // The colour, when there is one, marks just the first cell.
    if (w.kolor)
        GridKl->setCellBackColor(r, 0, *w.kolor);
}

// Both reads come before any change, so a false result leaves the window with its previous device
// and rows. False covers an unknown device, the excluded type, a failed read and an empty list
// alike; a caller can't tell them apart.
bool FDostepDoKlucza::DostepDoKlucza(const QString& NumerUrzadzenia)
{
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(NumerUrzadzenia);
    if (!urzadzenie || urzadzenie->Idtypu == IdTypuTROM)
        return false;
    const NumeracjaStanowisk numeracja{urzadzenie->IloscKluczy, urzadzenie->IloscSchowkow};
    const std::optional<std::vector<WierszPozycjiKlucza>> wiersze = CzytajKluczeISchowki(NumerUrzadzenia, numeracja);
    if (!wiersze || wiersze->empty())
        return false;

    // From here on the window is the device's: its actions work on it.
    urzadzenie_ = urzadzenie;
    setWindowTitle(QStringLiteral("Wykaz kluczy z urządzenia ") + NumerUrzadzenia + QStringLiteral(" - ") +
                   urzadzenie->Nazwa.trimmed());
    WyczyscSiatke();
    for (const WierszPozycjiKlucza& wiersz : *wiersze)
        DodajWierszKlucza(wiersz);

    // A 9000 twip window gives the grid 7850 here, while Form_Resize would give it 7550.
    setHeightTwips(GridKl, heightTwips(this) - OdstepPrzyWypelnieniu);
    GridKl->show();
    for (const int i : ComKlucz.indexes())
        setTopTwips(&ComKlucz(i), topTwips(GridKl) + heightTwips(GridKl) + Odstep);
    // 120 + 7850 + 200 = 8170, the width the constructor sets, so an unresized window keeps its
    // size.
    setWidthTwips(this, leftTwips(GridKl) + widthTwips(GridKl) + OdstepOkna);
    // Reads urzadzenie_, so it has to follow the assignment above.
    PokazEtykietyStref();
    show();
    zOrderFront();
    return true;
}

void FDostepDoKlucza::PokazEtykietyStref()
{
    for (int i = 0; i < LiczbaStref; ++i) {
        Label& etykieta = STR(i);
        etykieta.setText(QString::number(KodPierwszejStrefy + i));
        // Strefa is indexed by zone number: label 0 looks at element 2 and label 14 at element 16.
        // Before a device is loaded the left side is false and all labels stay hidden.
        etykieta.setVisible(urzadzenie_ && StrefaZdefiniowana(urzadzenie_->Strefa[std::size_t(i + 2)]));
    }
}

void FDostepDoKlucza::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// Stacks the controls from the top down, each position built on a height set just before. At 9000
// twips the grid is 7550 high, the buttons and the bar stand at 120 + 7550 + 20 = 7690, and the
// zone labels at 7690 + 375 + 20 = 8085.
void FDostepDoKlucza::Form_Resize()
{
    const int wysokosc = heightTwips(this);
    // Held at zero because a low window would give a negative height: 1000 - 1450 = -450.
    setHeightTwips(GridKl, std::max(wysokosc - OdstepPrzyZmianie, 0));
    setHeightTwips(ListaOsob, std::max(wysokosc - OdstepListy, 0));
    setTopTwips(UsunKlucz, topTwips(ListaOsob) + heightTwips(ListaOsob) + Odstep);
    const int podSiatka = topTwips(GridKl) + heightTwips(GridKl) + Odstep;
    for (const int i : ComKlucz.indexes())
        setTopTwips(&ComKlucz(i), podSiatka);
    setGeometryTwips(Bar, LewaKrawedzPaska, podSiatka, SzerokoscPaska, WysokoscPaska);
    const int podPrzyciskami = podSiatka + heightTwips(&ComKlucz(0)) + Odstep;
    for (int i = 0; i < LiczbaStref; ++i)
        setTopTwips(&STR(i), podPrzyciskami);
    PokazEtykietyStref();
}

void FDostepDoKlucza::GridKl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    // Other modifier bits, such as the keypad's, are masked out; what is left must be Ctrl alone,
    // so Ctrl+Shift does nothing.
    const Qt::KeyboardModifiers klawisze = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Button != Qt::LeftButton || klawisze != Qt::ControlModifier || !urzadzenie_)
        return;
    const int r = GridKl->row();
    // Keeps the heading from being taken for a position.
    if (r < GridKl->fixedRows() || r >= GridKl->rows())
        return;
    const QString stanowisko = GridKl->textMatrix(r, 0);
    // A copy, because DostepDoKlucza replaces urzadzenie_ during the reload below while still
    // using the number passed to it.
    const QString numer = urzadzenie_->Numer;
    if (dialogs().messageBox(QStringLiteral("Czy na pewno usunąć stanowisko nr ") + stanowisko +
                                 QStringLiteral(" z wykazu kluczy urządzenia ") + numer + u'?',
                             MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    // An empty result means success. After an error the list is read again too, and if that read
    // fails the old rows stay.
    const std::optional<QString> blad = UsunWierszStanowiska(numer, stanowisko);
    if (blad)
        dialogs().messageBox(*blad, MsgButtons::OK, MsgIcon::Critical);

    // The device's last key row gone: no row of it is left to show.
    if (!DostepDoKlucza(numer) && !blad)
        WyczyscSiatke();
    // The same index now holds the row that followed the deleted one: with row 3 of 5 gone, the
    // former row 4 is selected. If the last row went, r equals the row count and the selection
    // isn't set here.
    if (r < GridKl->rows()) {
        GridKl->setRow(r);
        GridKl->setCol(0);
    }
}
