// The persons window's grid: its columns, the frames a press opens, keys,
// sorting by a header, the name typed straight into the grid, the detail
// frame dropped on it.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "state/OdczytKarty.h"
#include "state/Opcje.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

using namespace platform::ui;

namespace {

// The grid's twelve columns as designed: the bound field, the design
// caption (the texts of the interface language replace most of them), the
// width in twips, the alignment, and whether typing into the cell is
// allowed.
struct KolumnaOsob {
    QString pole;
    QString podpis;
    int szerokosc;
    Qt::Alignment wyrownanie;
    bool wpisywanie;
};
constexpr Qt::Alignment DoLewej = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Srodek = Qt::AlignCenter;
const KolumnaOsob KolumnyOsob[] = {
    {QStringLiteral("IdOsoby"), QStringLiteral("ID"), 570, DoLewej, false},
    {QStringLiteral("NazwiskoImie"), QStringLiteral("NAZWISKO, IMIĘ"), 2730, DoLewej, true},
    {QStringLiteral("OdKiedy"), QStringLiteral("Od daty"), 1005, Srodek, false},
    {QStringLiteral("DoKiedy"), QStringLiteral("Do daty"), 1020, Srodek, false},
    {QStringLiteral("Aktywny"), QStringLiteral("A"), 255, Srodek, false},
    {QStringLiteral("Monitorowana"), QStringLiteral("M"), 255, Srodek, false},
    {QStringLiteral("DostepDoProgramu"), QStringLiteral("P"), 255, Srodek, false},
    {QStringLiteral("Nazwadziału"), QStringLiteral("Opis 1"), 1830, DoLewej, true},
    {QStringLiteral("Funkcja"), QStringLiteral("Opis 2"), 1995, DoLewej, true},
    {QStringLiteral("Karta"), QStringLiteral("KARTA"), 1605, Srodek, false},
    {QStringLiteral("Jezyk"), QStringLiteral("Język"), 1515, Srodek, false},
    {QStringLiteral("Dzialanie"), QStringLiteral("Działanie"), 4500, DoLewej, false},
};
constexpr int KolumnaNazwiska = 1;
// The record selectors before the rows (twips).
constexpr int SzerokoscSelektorow = 225;
constexpr int KolumnyDat[] = {2, 3};
constexpr int KolumnyFlag[] = {4, 5, 6};

// A stored day in the long date format of the options file.
QString DzienDlugo(const QVariant& dzien)
{
    return dzien.isValid() ? dzien.toDate().toString(opcje().FormatDatyDlugiej) : QString();
}

}  // namespace

void FOsoby::UstawKolumnySiatki()
{
    RecordsetModel& kolumny = DataGridOsob->columns();
    QStringList pola;
    for (const KolumnaOsob& k : KolumnyOsob)
        pola << k.pole;
    kolumny.setColumns(pola);
    for (int c = 0; c < int(std::size(KolumnyOsob)); ++c) {
        const KolumnaOsob& k = KolumnyOsob[c];
        kolumny.setCaption(c, k.podpis);
        kolumny.setWidthTwips(c, k.szerokosc);
        kolumny.setAlignment(c, k.wyrownanie);
        kolumny.setLocked(c, !k.wpisywanie);
    }
    for (const int c : KolumnyFlag)
        kolumny.setBooleanFormat(c, RecordsetModel::BooleanFormat::Mark);
    // Narrow, however many persons are listed: the room the layout leaves
    // beside the columns holds them and the vertical scroll bar.
    DataGridOsob->setRecordSelectors(SzerokoscSelektorow);
    for (const int c : KolumnyDat)
        kolumny.setFormatter(c, DzienDlugo);
    // A name typed into a slot being taken into use is not written over a
    // person another computer put there in the meantime: the name's commit
    // that follows (ZatwierdzNazwisko) tells the operator.
    kolumny.setBeforeColUpdate([this](int, int kolumna, const QVariant&, QVariant&) {
        if (kolumna != KolumnaNazwiska || !ZajmowaneMiejsce())
            return true;
        return !OsobaWUzyciu(long(DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong()));
    });
}

void FOsoby::PodlaczSiatke()
{
    DataGrid* siatka = DataGridOsob;
    siatka->setWordWrap(false);
    // The design's small narrow letters, for which its column widths are made.
    QFont czcionka = siatka->font();
    czcionka.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    czcionka.setPointSizeF(8);
    siatka->setFont(czcionka);
    siatka->verticalHeader()->setDefaultSectionSize(QFontMetrics(czcionka).height() + 6);
    connect(siatka, &DataGrid::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
        DataGridOsob_MouseDown(vbButton(b), vbShift(m), pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    });
    connect(siatka, &DataGrid::mouseUp, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint p) {
        DataGridOsob_MouseUp(vbButton(b), vbShift(m), pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    });
    connect(siatka, &DataGrid::click, this, [this] { DataGridOsob_Click(); });
    connect(siatka, &DataGrid::keyDown, this, [this](int klawisz, Qt::KeyboardModifiers m) {
        DataGridOsob_KeyDown(vbKeyCode(klawisz), vbShift(m));
    });
    connect(siatka, &DataGrid::rowColChange, this, [this](int wiersz, int kolumna) {
        DataGridOsob_RowColChange(wiersz, kolumna);
    });
    connect(siatka, &DataGrid::headClick, this, [this](int kolumna) { DataGridOsob_HeadClick(kolumna); });
    connect(siatka, &DataGrid::colEdit, this, [this](int kolumna) { DataGridOsob_ColEdit(kolumna); });
    connect(siatka, &DataGrid::change, this, [this] { DataGridOsob_Change(); });
    connect(siatka, &DataGrid::afterColEdit, this, [this](int kolumna) { DataGridOsob_AfterColEdit(kolumna); });
}

void FOsoby::DataGridOsob_MouseDown(int Button, int, float X, float Y)
{
    PrzyciskMyszy = Button;
    KolumnaGridu = DataGridOsob->colContaining(twipsToPixelsX(X));
    WierszGridu = DataGridOsob->rowContaining(twipsToPixelsY(Y));
    if (KolumnaGridu == 0) {
        setLeftTwips(FrameDaneOsoby, 1000);
        FrameDaneOsoby->show();
        FrameDaneOsoby->raise();
        Command1->setText(PodajTekst(368));
        Command2(0).setText(PodajTekst(371));
        FrameUrzadzen->setTitle(PodajTekst(372));
        Label5->setText(PodajTekst(373));
        moveTwips(FrameZdjecia, leftTwips(FrameDaneOsoby) + widthTwips(FrameDaneOsoby), topTwips(FrameDaneOsoby));
        FrameZdjecia->show();
        FrameZdjecia->raise();
        ZmiescRamkiDanych();
    }
    DataGridOsob->setFocus();
}

void FOsoby::DataGridOsob_KeyDown(int KeyCode, int)
{
    if (KeyCode != 27)
        return;
    FrameDaneOsoby->hide();
    FrameZdjecia->hide();
    FrameUrzadzen->hide();
}

void FOsoby::DataGridOsob_RowColChange(int, int)
{
    if (odczytKarty().TrwaOdczytKarty)
        return;
    ChronBaze([this] { WyswietlDaneOsoby(); });
}

// The list shown ordered by the column: its condition stays, its order goes.
void FOsoby::DataGridOsob_HeadClick(int ColIndex)
{
    const std::optional<QString> porzadek = PorzadekOsobWedlug(DataGridOsob->columns().fieldOf(ColIndex));
    if (!porzadek)
        return;
    ChronBaze([&] { PokazListeOsob(ListaOsobNaEkranie.wPorzadku(*porzadek)); });
}

void FOsoby::DataGridOsob_ColEdit(int ColIndex)
{
    EdycjaNazwiska = ColIndex == KolumnaNazwiska;
    // Each edit starts unchanged: an earlier edit's change commits nothing
    // at the end of this one.
    ZmianaNazwiska = false;
}

void FOsoby::DataGridOsob_Change()
{
    ZmianaNazwiska = EdycjaNazwiska;
}

void FOsoby::DataGridOsob_AfterColEdit(int ColIndex)
{
    if (ColIndex != KolumnaNazwiska || !ZmianaNazwiska)
        return;
    ZmianaNazwiska = false;
    ChronBaze([this] { ZmienNazwisko(); });
}

void FOsoby::DataGridOsob_DragDrop(float X, float Y)
{
    moveTwips(FrameDaneOsoby, X - ChwytX + leftTwips(DataGridOsob), Y - ChwytY + topTwips(DataGridOsob));
    PrzypnijRamkiDoDanych();
}
