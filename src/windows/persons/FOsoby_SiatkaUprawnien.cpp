// The persons window: the devices of the shown person in the details frame
// (FlexGridUprawnien) - the rows read for the person, the hit test of a
// press, the active mark toggled, the access mode chosen from ListBox and
// the slot editors opened.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "db/Recordset.h"
#include "reguly/LiczbaZPoczatku.h"
#include "state/Opcje.h"
#include "ui/DataControl.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <array>

using namespace platform::ui;

namespace {

constexpr int KolumnaNumeru = 0;
constexpr int KolumnaTrybu = 2;
constexpr int KolumnaAktywnosci = 3;
constexpr int PierwszaKolumnaSlotu = 4;
constexpr int OstatniaKolumnaSlotu = 11;
constexpr int LiczbaKolumn = 12;
constexpr int PierwszaKolumnaEdycji = KolumnaTrybu;
// The editor of a slot stands for the column + 6 (IndeksPola 10..17), the
// mode list for 8.
constexpr int PrzesuniecieSlotu = 6;
constexpr int PoleTrybu = 8;
constexpr int DlugoscSlotu = 3;
constexpr int LiczbaTrybow = 4;  // texts 1..4
// The slots of devices 2000..2999 are not edited here.
constexpr int PoczatekBezSlotow = 2000;
constexpr int KoniecBezSlotow = 3000;

constexpr int TekstNumer = 741;
constexpr int TekstNazwa = 740;
constexpr int TekstTrybDostepu = 730;
constexpr int TekstBrakUrzadzen = 373;  // "Dana Osoba nie występuje w żadnym urządzeniu."
constexpr int TekstZmianyDoPrzeslania = 374;

const QString ZnakAktywny = QStringLiteral(" X ");
const QString BrakZnaku = QStringLiteral("   ");

// Lengths (twips): the grid's place in the frame and its width, the frame
// around it, the captions and values beside it, the editors over a cell.
constexpr int LewaSiatki = 120;
constexpr int GoraSiatki = 300;
constexpr int SzerokoscSiatki = 7800;
constexpr int DodatekWysokosci = 50;
constexpr int NajwiecejWierszy = 10;  // shown without scrolling, the header counted
constexpr int OdstepPodSiatka = 100;
constexpr int OdstepPodpisow = 20;
constexpr int OdstepWartosci = 100;
constexpr int MarginesPrawy = 200;
constexpr int OdstepRamkiUrzadzen = 100;
constexpr int PrzesuniecieEdytora = 20;
constexpr int PrzesuniecieListyX = 150;
constexpr int PrzesuniecieListyY = 350;
constexpr int MarginesKolumny = 8;   // pixels beside a header's text with its blanks
constexpr int MarginesLiter = 12;    // pixels beside its letters alone

// The header: the blanks around each title set its column's width.
QStringList NaglowkiSiatki()
{
    QStringList naglowki{u' ' + PodajTekst(TekstNumer) + u' ',
                         QStringLiteral("           ") + PodajTekst(TekstNazwa) + QStringLiteral("           "),
                         QStringLiteral("  ") + PodajTekst(TekstTrybDostepu) + QStringLiteral("  "),
                         QStringLiteral(" A ")};
    for (int n = 1; n <= 8; ++n)
        naglowki << QStringLiteral(" ST%1 ").arg(n);
    return naglowki;
}

QString TekstKomorki(const UrzadzenieOsoby& u, int kolumna)
{
    switch (kolumna) {
    case KolumnaNumeru:
        return u.IdTerm.toString();
    case 1:
        return u.Nazwa.toString();
    case KolumnaTrybu:
        return u.TrybDostepu.toString();
    case KolumnaAktywnosci:
        return u.Aktywny ? ZnakAktywny : BrakZnaku;
    default:
        return u.ST[std::size_t(kolumna - PierwszaKolumnaSlotu)].toString();
    }
}

}  // namespace

void FOsoby::PodlaczSiatkeUprawnien()
{
    FlexGrid* siatka = FlexGridUprawnien;
    QFont czcionka = siatka->font();
    czcionka.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    czcionka.setPointSizeF(8);
    siatka->setFont(czcionka);
    siatka->verticalHeader()->setDefaultSectionSize(QFontMetrics(czcionka).height() + 4);
    siatka->setCols(LiczbaKolumn);
    // A thin frame and no horizontal bar: the rows of the height given
    // show whole.
    siatka->setFrameShape(QFrame::Box);
    siatka->setLineWidth(1);
    siatka->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    siatka->hide();
    // The details frame as designed around the grid: the grid on the left,
    // the notice in its place while the person has no device, the captions
    // and values to its right, the buttons under them.
    setGeometryTwips(siatka, LewaSiatki, GoraSiatki, SzerokoscSiatki, heightTwips(siatka));
    setGeometryTwips(Label5, LewaSiatki, GoraSiatki, SzerokoscSiatki, 285);
    const int lewaPodpisow = LewaSiatki + SzerokoscSiatki + OdstepPodpisow;
    for (int i = 0; i <= 7; ++i) {
        setLeftTwips(&Label3(i), lewaPodpisow);
        setLeftTwips(&Label4(i), lewaPodpisow + widthTwips(&Label3(i)) + OdstepWartosci);
    }
    const int goraPrzyciskow = topTwips(&Label4(7)) + heightTwips(&Label4(7)) + 60;
    int lewa = lewaPodpisow;
    for (QPushButton* przycisk : {Command1, &Command2(1), &Command2(2), &Command2(0)}) {
        const int szerokosc = przycisk == Command1 ? 1900 : 1100;
        setGeometryTwips(przycisk, lewa, goraPrzyciskow, szerokosc, 400);
        lewa += szerokosc + 100;
    }
    setWidthTwips(FrameDaneOsoby, leftTwips(&Label4(0)) + widthTwips(&Label4(0)) + MarginesPrawy);
    setHeightTwips(FrameDaneOsoby, goraPrzyciskow + 400 + 120);

    connect(siatka, &FlexGrid::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
        // The press arrives in the cells' own coordinates.
        const QPoint w = p + FlexGridUprawnien->viewport()->pos();
        FlexGridUprawnien_MouseDown(vbButton(b), vbShift(m), float(pixelsToTwipsX(w.x())),
                                    float(pixelsToTwipsY(w.y())));
    });
    connect(siatka, &FlexGrid::mouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
        if (b == Qt::LeftButton)
            FlexGridUprawnien_Click();
    });
}

// --- The rows ---

bool FOsoby::CzytajWierszeUprawnien()
{
    const std::optional<std::vector<UrzadzenieOsoby>> wiersze = CzytajUrzadzeniaOsoby(IdOsobyPanelu);
    if (!wiersze) {
        WyczyscWierszeUprawnien();
        return false;
    }
    PokazWierszeUprawnien(*wiersze);
    return true;
}

void FOsoby::WyczyscWierszeUprawnien()
{
    WierszeUprawnien.clear();
    FlexGridUprawnien->clearCells();
    FlexGridUprawnien->setRows(1);
    FlexGridUprawnien->hide();
    Label5->hide();
}

void FOsoby::PokazWierszeUprawnien(const std::vector<UrzadzenieOsoby>& wiersze)
{
    WierszeUprawnien = wiersze;
    FlexGrid* siatka = FlexGridUprawnien;
    if (wiersze.empty()) {
        siatka->clearCells();
        siatka->setRows(1);
        siatka->hide();
        Label5->setText(PodajTekst(TekstBrakUrzadzen));
        Label5->show();
        return;
    }
    for (const UrzadzenieOsoby& u : wiersze)
        if (QCheckBox* pole = CheckDepo.find(LiczbaZPoczatku(u.IdTerm.toString())))
            pole->setChecked(true);
    moveTwips(FrameUrzadzen, leftTwips(FrameDaneOsoby),
              topTwips(FrameDaneOsoby) + heightTwips(FrameDaneOsoby) + OdstepRamkiUrzadzen);

    siatka->clearCells();
    siatka->setRows(int(wiersze.size()) + 1);
    for (int w = 1; w <= int(wiersze.size()); ++w)
        PokazWierszUprawnien(w);
    Label5->hide();
    siatka->show();
    const QStringList naglowki = NaglowkiSiatki();
    // The cells hold the titles; their blanks only widen the columns.
    QStringList tytuly;
    for (const QString& n : naglowki)
        tytuly << n.trimmed();
    siatka->setFormatString(tytuly.join(u'|'));
    UlozKolumnyUprawnien(naglowki);
    siatka->setRow(0);
    siatka->clearSelection();
    // The rows shown whole, and the horizontal bar under them when it shows.
    const int wierszy = std::min(siatka->rows(), NajwiecejWierszy);
    const int pasek = siatka->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          ? pixelsToTwipsY(siatka->horizontalScrollBar()->sizeHint().height())
                          : 0;
    setHeightTwips(siatka, DodatekWysokosci + wierszy * siatka->rowHeight(0) + pasek);
    // The frame as high as the grid needs, never lower than its buttons.
    const int wysokosc = topTwips(siatka) + heightTwips(siatka) + OdstepPodSiatka;
    const int przyciski = topTwips(Command1) + heightTwips(Command1) + 120;
    setHeightTwips(FrameDaneOsoby, std::max(wysokosc, przyciski));
}

void FOsoby::UlozKolumnyUprawnien(const QStringList& naglowki)
{
    FlexGrid* siatka = FlexGridUprawnien;
    // Each column as wide as its title with its blanks; narrowed together
    // where the grid has no room for that, but never below its title's
    // letters nor below the widest of its texts.
    // Widths in whole pixels, a text's fraction of a pixel rounded up.
    const auto szerokoscTekstu = [siatka](const QString& tekst) { return textWidthPixels(siatka->font(), tekst); };
    std::array<int, LiczbaKolumn> pelne{};
    std::array<int, LiczbaKolumn> najmniejsze{};
    int sumaPelnych = 0;
    int sumaNajmniejszych = 0;
    for (std::size_t c = 0; c < pelne.size(); ++c) {
        int tekstKomorek = 0;
        for (int w = 1; w < siatka->rows(); ++w)
            tekstKomorek = std::max(tekstKomorek, cellWidthForText(*siatka, siatka->textMatrix(w, int(c))));
        najmniejsze[c] = std::max(szerokoscTekstu(naglowki[int(c)].trimmed()) + MarginesLiter, tekstKomorek);
        pelne[c] = std::max(szerokoscTekstu(naglowki[int(c)]) + MarginesKolumny, najmniejsze[c]);
        sumaPelnych += pelne[c];
        sumaNajmniejszych += najmniejsze[c];
    }
    // The grid as wide as the design, or as its columns need as far as the
    // window leaves room beside the details; a vertical bar's room kept.
    const int obramowanie = 2 * siatka->frameWidth() + siatka->verticalScrollBar()->sizeHint().width();
    const int szerokosc = std::clamp(pixelsToTwipsX(sumaPelnych + obramowanie), SzerokoscSiatki,
                                     std::max(SzerokoscSiatki, NajszerszaSiatkaUprawnien()));
    setWidthTwips(siatka, szerokosc);
    const int dostepna = siatka->width() - obramowanie;
    const int zapas = std::max(dostepna - sumaNajmniejszych, 0);
    const int rozpietosc = std::max(sumaPelnych - sumaNajmniejszych, 1);
    for (int c = 0; c < LiczbaKolumn; ++c) {
        const std::size_t k = std::size_t(c);
        siatka->setColumnWidth(c, sumaPelnych <= dostepna
                                      ? pelne[k]
                                      : najmniejsze[k] + (pelne[k] - najmniejsze[k]) * std::min(zapas, rozpietosc) / rozpietosc);
        // The last slot keeps the grid's own alignment.
        if (c < OstatniaKolumnaSlotu)
            siatka->setColAlignment(c, Qt::AlignCenter);
    }
    // Texts wider than the room are scrolled to, never cut.
    siatka->setHorizontalScrollBarPolicy(sumaNajmniejszych > dostepna ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    siatka->setVerticalScrollBarPolicy(siatka->rows() > NajwiecejWierszy ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
}

void FOsoby::PokazWierszUprawnien(int wiersz)
{
    if (wiersz < 1 || wiersz > int(WierszeUprawnien.size()))
        return;
    const UrzadzenieOsoby& u = WierszeUprawnien[std::size_t(wiersz - 1)];
    for (int c = 0; c < LiczbaKolumn; ++c)
        FlexGridUprawnien->setTextMatrix(wiersz, c, TekstKomorki(u, c));
}

void FOsoby::ZglosZmianyUprawnien()
{
    UstawPrzejscieDoWysylki(true);
    PokazKomunikat(PodajTekst(TekstZmianyDoPrzeslania));
}

// --- A press and a click ---

void FOsoby::FlexGridUprawnien_MouseDown(int, int, float X, float Y)
{
    FlexGrid* siatka = FlexGridUprawnien;
    const QPoint poczatek = siatka->viewport()->pos();
    // The edges belong to no cell.
    const auto wewnatrz = [](float p, int od, int dlugosc) {
        const double a = pixelsToTwipsX(od);
        return p > a && p < a + pixelsToTwipsX(dlugosc);
    };
    KolumnaUprawnien = 0;
    for (int c = PierwszaKolumnaEdycji; c <= OstatniaKolumnaSlotu && c < siatka->cols(); ++c) {
        if (wewnatrz(X, poczatek.x() + siatka->columnViewportPosition(c), siatka->columnWidth(c))) {
            siatka->setCol(c);
            KolumnaUprawnien = c;
            break;
        }
    }
    for (int w = 1; w < siatka->rows(); ++w) {
        const double a = pixelsToTwipsY(poczatek.y() + siatka->rowViewportPosition(w));
        if (Y > a && Y < a + pixelsToTwipsY(siatka->QTableWidget::rowHeight(w))) {
            siatka->setRow(w);
            break;
        }
    }
}

void FOsoby::FlexGridUprawnien_Click()
{
    FlexGrid* siatka = FlexGridUprawnien;
    const int wiersz = siatka->row();
    if (wiersz < 1 || wiersz > int(WierszeUprawnien.size()))
        return;
    IdTermWiersza = siatka->textMatrix(wiersz, KolumnaNumeru);
    siatka->setCol(KolumnaUprawnien);
    const int kolumna = KolumnaUprawnien;
    if (kolumna >= PierwszaKolumnaSlotu && kolumna <= OstatniaKolumnaSlotu) {
        const int numer = LiczbaZPoczatku(IdTermWiersza);
        if (numer >= PoczatekBezSlotow && numer < KoniecBezSlotow)
            return;
        IndeksPola = kolumna + PrzesuniecieSlotu;
        const QRect komorka = siatka->visualRect(siatka->model()->index(wiersz, kolumna))
                                  .translated(siatka->viewport()->pos());
        if (opcje().TrybWyboruStanowisk != 1) {
            Text1->setGeometry(siatka->x() + komorka.x() - twipsToPixelsX(PrzesuniecieEdytora),
                               siatka->y() + komorka.y() - twipsToPixelsY(PrzesuniecieEdytora), komorka.width(),
                               komorka.height());
            Text1->setMaxLength(DlugoscSlotu);
            Text1->setText(siatka->textMatrix(wiersz, kolumna));
            TekstZmieniony = false;
            Text1->setCursorPosition(int(Text1->text().size()));
            Text1->show();
            Text1->raise();
            Text1->setFocus();
        } else {
            ListaWyboru->setGeometry(FrameDaneOsoby->x() + komorka.x() + twipsToPixelsX(PrzesuniecieListyX),
                                     FrameDaneOsoby->y() + komorka.y() + twipsToPixelsY(PrzesuniecieListyY),
                                     4 * komorka.width(), 10 * komorka.height());
            WyborStanowiska(IdTermWiersza, siatka->textMatrix(wiersz, kolumna));
            ListaWyboru->show();
            ListaWyboru->raise();
        }
    } else if (kolumna == KolumnaAktywnosci) {
        ChronBaze([this] { PrzelaczAktywnyUrzadzenia(); });
    } else if (kolumna == KolumnaTrybu) {
        OtworzListeTrybow();
    }
}

// Only for a person without validity dates: the dates govern the flag of
// the others.
void FOsoby::PrzelaczAktywnyUrzadzenia()
{
    const platform::db::Recordset& osoba = DatOsoby->recordset();
    if (!DatOsoby->isOpen() || DatOsoby->absolutePosition() < 1
        || !osoba.value(QStringLiteral("OdKiedy")).isNull() || !osoba.value(QStringLiteral("DoKiedy")).isNull())
        return;
    const int wiersz = FlexGridUprawnien->row();
    const bool aktywny = !FlexGridUprawnien->textMatrix(wiersz, KolumnaAktywnosci).contains(u'X');
    IdTermWiersza = FlexGridUprawnien->textMatrix(wiersz, KolumnaNumeru);
    if (ZmienAktywnyUrzadzeniaOsoby(IdTermWiersza, IdOsobyPanelu, aktywny)) {
        WierszeUprawnien[std::size_t(wiersz - 1)].Aktywny = aktywny;
        ZglosZmianyUprawnien();
    }
    // The cell shows what is stored.
    PokazWierszUprawnien(wiersz);
}

void FOsoby::OtworzListeTrybow()
{
    FlexGrid* siatka = FlexGridUprawnien;
    const int wiersz = siatka->row();
    IndeksPola = PoleTrybu;
    ListBox->clear();
    QFont czcionka = ListBox->font();
    czcionka.setPointSizeF(siatka->font().pointSizeF());
    ListBox->setFont(czcionka);
    for (int i = 1; i <= LiczbaTrybow; ++i)
        ListBox->addItem(PodajTekst(i));
    const QRect komorka =
        siatka->visualRect(siatka->model()->index(wiersz, KolumnaTrybu)).translated(siatka->viewport()->pos());
    ListBox->setGeometry(FrameDaneOsoby->x() + siatka->x() + komorka.x(),
                         FrameDaneOsoby->y() + siatka->y() + komorka.y() - twipsToPixelsY(PrzesuniecieEdytora),
                         komorka.width(), LiczbaTrybow * komorka.height());
    IdTermWiersza = siatka->textMatrix(wiersz, KolumnaNumeru);
    siatka->setCol(KolumnaTrybu);
    ListaNadSiatkaOsob = false;
    ListBox->show();
    ListBox->raise();
    ListBox->setFocus();
}

void FOsoby::ZapiszTrybUrzadzenia(int indeks, const QString& tryb)
{
    const int wiersz = FlexGridUprawnien->row();
    if (wiersz < 1 || wiersz > int(WierszeUprawnien.size()))
        return;
    if (ZmienTrybUrzadzeniaOsoby(IdTermWiersza, IdOsobyPanelu, indeks, tryb)) {
        WierszeUprawnien[std::size_t(wiersz - 1)].TrybDostepu = tryb;
        ZglosZmianyUprawnien();
    }
    PokazWierszUprawnien(wiersz);
}
