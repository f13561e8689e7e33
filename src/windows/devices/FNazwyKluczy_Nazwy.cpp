// The grid of the configuration window and the names of the key positions:
// six pairs of a number column and a name column, 32 positions each (pair 0
// positions 1..32 top to bottom, up to pair 5 with 161..192), and the editor
// laid over a name cell. A name cell is white for a key, light grey for a
// locker and uncoloured for a position the device doesn't have: the editor
// opens only on the coloured ones.

#include "devices/FNazwyKluczy.h"

#include "core/PodajTekst.h"
#include "core/Wiadomosc.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/NazwyKluczy.h"
#include "link/StanKlucza.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Colors.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <map>

using namespace platform::ui;

namespace {

// Six pairs of 32 rows give the 192 positions of OstatniaPozycja, so these three values have to
// change together.
constexpr int Pary = 6;
constexpr int WierszyPary = 32;
constexpr int OstatniaPozycja = 192;
constexpr int DlugoscNazwy = 20;
constexpr int SzerokoscNumeru = 380;
constexpr int SzerokoscNazwyStanowiska = 2200;
constexpr VbColor KolorKlucza = vbcolor::White;
constexpr VbColor KolorSchowka = 0xE0E0E0;
constexpr VbColor KolorEdytora = vbcolor::LightYellow;
// "The name of position ... was not stored."
constexpr int TekstNazwaNieZapisana = 966;

// Name columns are the odd ones and row 0 is the header. Whether a position exists is read back
// from the cell's background, so the colours that DaneKluczyWGridzie paints decide what can be
// edited. Painting a name cell in another colour closes it to the editor.
bool KomorkaNazwyStanowiska(const FlexGrid& grid, int wiersz, int kolumna)
{
    if (kolumna % 2 == 0 || wiersz < 1)
        return false;
    const VbColor kolor = grid.cellBackColor(wiersz, kolumna);
    return kolor == KolorKlucza || kolor == KolorSchowka;
}

}  // namespace

void FNazwyKluczy::ZbudujGrid()
{
    GridKl = new FlexGrid(this);
    GridKl->setObjectName(QStringLiteral("GridKl"));
    GridKl->setFixedRows(1);
    GridKl->setFixedCols(0);
    GridKl->setCols(2 * Pary);
    GridKl->setRows(WierszyPary + 1);
    GridKl->setRangeSelection(true);
    GridKl->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    GridKl->setTextElideMode(Qt::ElideNone);
    GridKl->hide();
    connect(GridKl, &QTableWidget::cellClicked, this, [this] { GridKl_Click(); });
    connect(GridKl, &QTableWidget::cellDoubleClicked, this, [this] { GridKl_DblClick(); });
    connect(GridKl, &FlexGrid::mouseDown, this,
            [this](Qt::MouseButton przycisk, Qt::KeyboardModifiers shift, QPoint pozycja) {
                // The grid reports pixels, while GridKl_MouseDown expects twips.
                GridKl_MouseDown(przycisk, shift, pixelsToTwipsX(pozycja.x()), pixelsToTwipsY(pozycja.y()));
            });

    TXT = new QLineEdit(this);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setMaxLength(DlugoscNazwy);
    TXT->setFrame(false);
    QPalette paleta = TXT->palette();
    paleta.setColor(QPalette::Base, fromVbColor(KolorEdytora));
    TXT->setPalette(paleta);
    TXT->hide();
    TXT->installEventFilter(this);
    connect(TXT, &QLineEdit::textChanged, this, [this] { TXT_Change(); });
}

int FNazwyKluczy::WierszPozycji(int p)
{
    // Position 33 gives 32 % 32 + 1 = row 1, and position 192 gives 191 % 32 + 1 = row 32.
    return (p - 1) % WierszyPary + 1;
}

int FNazwyKluczy::KolumnaPozycji(int p)
{
    // Yields the number column of the pair, with the name one to its right: position 33 gives 2 *
    // (32 / 32) = 2, position 192 gives 2 * 5 = 10.
    return 2 * ((p - 1) / WierszyPary);
}

int FNazwyKluczy::PozycjaKomorki(int Wiersz, int Kolumna)
{
    if (Wiersz < 1 || Wiersz > WierszyPary || Kolumna < 0)
        return 0;
    // Halving the column maps both cells of a pair to the same position: row 5 in column 2 or 3
    // gives 1 * 32 + 5 = 37.
    return (Kolumna / 2) * WierszyPary + Wiersz;
}

int FNazwyKluczy::PoleGridu(int Wiersz, int Kolumna) const
{
    // Counts cells row by row from the top left, header included: with 12 columns, row 1, column 2
    // is 14.
    return Wiersz * GridKl->cols() + Kolumna;
}

void FNazwyKluczy::WygladGridu()
{
    GridKl->hide();
    GridKl->setCols(2 * Pary);
    GridKl->setRows(WierszyPary + 1);
    for (int i = 0; i < 2 * Pary; ++i) {
        GridKl->setColWidth(i, i % 2 == 0 ? SzerokoscNumeru : SzerokoscNazwyStanowiska);
        GridKl->setColAlignment(i, Qt::AlignCenter);
        GridKl->setTextMatrix(0, i, PodajTekst(i % 2 == 0 ? 91 : 87));
    }
    // 6 * (380 + 2200) + 150 = 15630 twips.
    const int szerokosc = Pary * (SzerokoscNumeru + SzerokoscNazwyStanowiska) + 150;
    const int wysokosc = (WierszyPary + 1) * GridKl->rowHeight(0) + 80;
    setGeometryTwips(GridKl, leftTwips(FrameKAV) + widthTwips(FrameKAV) + 10, 10, szerokosc, wysokosc);

    const int szerokoscOkna = szerokosc + widthTwips(FrameKAV) + 200;
    const int wysokoscOkna = wysokosc + 500;
    setHeightTwips(FrameKAV, wysokoscOkna - 550);
    // The window gets its size before it is centred, because the subwindow's width enters the
    // calculation below. The grid is still hidden on return.
    UstawRozmiarOkna(szerokoscOkna, wysokoscOkna);
    // Centred at the top of the screen, or of the main window's area.
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const int obszar = podokno->parentWidget() ? podokno->parentWidget()->width() : podokno->width();
        // The lower bound of 0 keeps the left edge visible when the window is wider than the area.
        podokno->move(std::max((obszar - podokno->width()) / 2, 0), twipsToPixelsY(200));
    } else {
        moveTwips(this, std::max((screenWidthTwips() - szerokoscOkna) / 2, 0), 200);
    }
}

void FNazwyKluczy::DaneKluczyWGridzie(const QString& Numer, int Kluczy, int Schowkow)
{
    PoczatekSchowkow = PierwszySchowek(Kluczy) - 1;
    std::map<int, QString> nazwy;
    // If a position occurs in several rows, the first one read wins. A number that doesn't parse
    // becomes 0, which the loop from 1 never looks up.
    for (const WierszStanowiska& w : CzytajStanowiskaUrzadzenia(Numer).wiersze)
        nazwy.try_emplace(w.NRST.trimmed().toInt(), w.Nazwa.trimmed());

    GridKl->setUpdatesEnabled(false);
    for (int p = 1; p <= OstatniaPozycja; ++p) {
        const int r = WierszPozycji(p);
        const int c = KolumnaPozycji(p);
        // Colours of another device's zone view go too.
        for (const int kolumna : {c, c + 1}) {
            // Both cells are cleared before the membership test, so a position the device lacks
            // loses its old text and also the colour that would let the editor open on it.
            GridKl->setTextMatrix(r, kolumna, QString());
            GridKl->setCellBackColor(r, kolumna, GridKl->backColor());
        }
        if (!StanowiskoNaLiscie(p, Kluczy, Schowkow))
            continue;
        // Padded to three digits, 7 as 007. GridKl_Click reads the number back from this cell.
        GridKl->setTextMatrix(r, c, QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')));
        const auto nazwa = nazwy.find(p);
        GridKl->setTextMatrix(r, c + 1, nazwa != nazwy.end() ? nazwa->second : QString());
        GridKl->setCellBackColor(r, c + 1, p <= Kluczy ? KolorKlucza : KolorSchowka);
    }
    GridKl->setUpdatesEnabled(true);
}

void FNazwyKluczy::GridKl_Click()
{
    // Works on the grid's current cell, not on a clicked one, so the keyboard handlers can set row
    // and column and then call this to open the editor there.
    const int r = GridKl->row();
    const int c = GridKl->col();
    if (!KomorkaNazwyStanowiska(*GridKl, r, c))
        return;
    EdytowaneStanowisko = GridKl->textMatrix(r, c - 1).toInt();
    // Kept so that Zapisz can put it back when storing fails.
    StaraNazwa_ = GridKl->textMatrix(r, c);
    TXT->setText(StaraNazwa_);
    const QRect komorka = GridKl->visualItemRect(GridKl->item(r, c));
    // The cell's rectangle is relative to the grid's viewport, but the editor is a child of the
    // window, hence the mapping.
    TXT->setGeometry(QRect(GridKl->viewport()->mapTo(this, komorka.topLeft()), komorka.size()));
    TXT->show();
    TXT->raise();
    TXT->selectAll();
    TXT->setFocus();
}

void FNazwyKluczy::TXT_Change()
{
    NazwaZmieniona = true;
}

void FNazwyKluczy::Zapisz()
{
    if (!NazwaZmieniona)
        return;
    const QString tekst = TXT->text();
    // Writes to the current cell, so the grid must still stand on the position being edited when
    // this runs.
    GridKl->setText(tekst);
    WierszKlucza wiersz;
    // The name is stored padded with spaces to exactly 20 characters. DaneKluczyWGridzie trims it
    // again when loading.
    wiersz.Nazwa = tekst.left(DlugoscNazwy).leftJustified(DlugoscNazwy, QLatin1Char(' '));
    const WynikKlucza wynik =
        CzytajZapiszKlucz(biezaceUrzadzenie().Numer(), std::uint8_t(EdytowaneStanowisko), TrybKlucza::Nazwa, wiersz);
    // Cleared whatever the result, so a failed name isn't sent again by the next call.
    NazwaZmieniona = false;
    if (!wynik.zapisano) {
        // The cell shows what the row still holds.
        GridKl->setText(StaraNazwa_);
        QString tekstBledu = PodajTekst(TekstNazwaNieZapisana) + QStringLiteral("%1").arg(EdytowaneStanowisko, 3, 10, QLatin1Char('0'));
        if (!wynik.blad.isEmpty())
            tekstBledu += u'\n' + wynik.blad;
        Wiadomosc{tekstBledu, MsgIcon::Exclamation}.pokaz();
    }
}

bool FNazwyKluczy::TXT_KeyDown(int KeyCode, int /*Shift*/)
{
    const int r = GridKl->row();
    const int c = GridKl->col();
    switch (KeyCode) {
    case 13:
        TXT->hide();
        // Has to come before the row changes, since the text goes to the current cell.
        Zapisz();
        // Enter continues downwards within the same pair and stops at row 32, so position 32
        // doesn't lead to 33. If the cell below is no position of the device, the row still moves
        // but the editor stays closed.
        if (EdytowaneStanowisko < OstatniaPozycja && r < WierszyPary) {
            GridKl->setRow(r + 1);
            GridKl_Click();
        }
        return true;
    case 27:
        // The typed text is dropped; the cell needs no restoring because it is written only on
        // storing.
        NazwaZmieniona = false;
        TXT->hide();
        return true;
    case 40:
        if (r < WierszyPary)
            PrzejdzDoNazwy(r + 1, c);
        // Taken even at the edge of the grid, so the arrow never reaches the line edit. The same
        // holds for the other three.
        return true;
    case 38:
        if (r >= 2)
            PrzejdzDoNazwy(r - 1, c);
        return true;
    case 37:
        // Steps of two columns go from name to name: column 3 leads to 1, and from 1 there is
        // nothing further left.
        if (c >= 2)
            PrzejdzDoNazwy(r, c - 2);
        return true;
    case 39:
        if (c < 2 * Pary - 1)
            PrzejdzDoNazwy(r, c + 2);
        return true;
    default:
        return false;
    }
}

void FNazwyKluczy::PrzejdzDoNazwy(int Wiersz, int Kolumna)
{
    // Onto a cell that is no position of the device the editor doesn't
    // move: it stays on its position with what was typed.
    if (!KomorkaNazwyStanowiska(*GridKl, Wiersz, Kolumna))
        return;
    GridKl->setRow(Wiersz);
    GridKl->setCol(Kolumna);
    // The name moved to replaces the text typed: an arrow doesn't store.
    GridKl_Click();
}

void FNazwyKluczy::TXT_LostFocus()
{
    // Only closes the editor; the text isn't stored here, and the cell keeps the name it showed.
    TXT->hide();
}
