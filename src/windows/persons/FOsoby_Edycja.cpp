// The persons window: editing a person in the grid and in the detail panel.
#include "persons/FOsoby.h"

#include "core/Czekaj.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "db/Recordset.h"
#include "link/ZmianyOsoby.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

using platform::db::Recordset;
using namespace platform::ui;

namespace {

// The grid's columns.
constexpr int KolumnaNazwiska = 1;
constexpr int KolumnaOdKiedy = 2;
constexpr int KolumnaDoKiedy = 3;
constexpr int KolumnaAktywny = 4;
constexpr int KolumnaMonitorowana = 5;
constexpr int KolumnaDostepu = 6;
constexpr int KolumnaDzialu = 7;
constexpr int KolumnaFunkcji = 8;
constexpr int KolumnaKarty = 9;
constexpr int KolumnaJezyka = 10;

constexpr int PrzyciskLewy = 1;
constexpr int PrzyciskPrawy = 2;
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;

constexpr int DlugoscNazwiska = 40;
constexpr int DlugoscOpisu = 30;

constexpr int TekstTak = 424;
constexpr int TekstNie = 425;
constexpr int TekstAktualizacjaZakonczona = 458;
constexpr int TekstDaneDoAktualizacji = 460;
constexpr int TekstPinPoczatkowy = 958;
constexpr int TekstPierwszegoJezyka = 23200;  // "Polski", "Niemiecki", "Angielski"
constexpr int LiczbaJezykow = 3;

constexpr int KodZmianyNazwiska = 512;
constexpr int KodDostepuDoProgramu = 513;
const QString BezUrzadzenia = QStringLiteral("    ");

// Where the editors over the grid lie below the cell the grid reports
// (the grid stands 100 below the window's top).
constexpr double PrzesuniecieTekstuX = 20;
constexpr double PrzesuniecieTekstuY = 120;
constexpr double PrzesuniecieListy = 100;
constexpr double PoszerzenieDzialu = 300;
constexpr double RozmiarListyJezykow = 2000;
constexpr int CzcionkaListyJezykow = 12;

// A loss of the focus to another window or a pop-up is no move to another
// control of this one.
bool UtrataFokusuWOknie(QEvent* zdarzenie)
{
    if (zdarzenie->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason powod = static_cast<QFocusEvent*>(zdarzenie)->reason();
    return powod != Qt::ActiveWindowFocusReason && powod != Qt::PopupFocusReason;
}

// Runs `klawisz` with the codes of a key pressed.
bool KlawiszWcisniety(QEvent* zdarzenie, const std::function<void(int, int)>& klawisz)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        klawisz(vbKeyCode(k->key()), vbShift(k->modifiers()));
    }
    return false;
}

}  // namespace

void FOsoby::PodlaczEdytory()
{
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    onEvents(Text2, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::FocusIn)
            Text2_GotFocus();
        else if (UtrataFokusuWOknie(zdarzenie))
            Text2_LostFocus();
        return KlawiszWcisniety(zdarzenie, [this](int kod, int shift) { Text2_KeyDown(kod, shift); });
    });
    // The text is validated when the focus moves on to another control of
    // this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* stary, QWidget* nowy) {
        if (stary == Text2 && nowy && isAncestorOf(nowy))
            Text2_Validate();
    });

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    onEvents(Text1, [this](QEvent* zdarzenie) {
        if (UtrataFokusuWOknie(zdarzenie))
            Text1_LostFocus();
        return KlawiszWcisniety(zdarzenie, [this](int kod, int shift) { Text1_KeyDown(kod, shift); });
    });
    Label4.connectEach(this, &Label::clicked, [this](int i) { Label4_Click(i); });
    // The details' devices: their boxes, grid and lists.
    PodlaczUrzadzeniaOsoby();

    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { ListBox_DblClick(); });
    onEvents(ListBox, [this](QEvent* zdarzenie) {
        // The grid takes input again whoever hides the list.
        if (zdarzenie->type() == QEvent::Hide && ListBox->isHidden())
            DataGridOsob->setEnabled(true);
        else if (UtrataFokusuWOknie(zdarzenie))
            ListBox_LostFocus();
        return KlawiszWcisniety(zdarzenie, [this](int kod, int shift) { ListBox_KeyDown(kod, shift); });
    });
    onEvents(ListBox->viewport(), [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::MouseButtonPress) {
            const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
            ListBox_MouseDown(vbButton(mysz->button()), vbShift(mysz->modifiers()),
                              float(pixelsToTwipsX(int(mysz->position().x()))),
                              float(pixelsToTwipsY(int(mysz->position().y()))));
        }
        return false;
    });
}

// --- The grid's release and click ---

void FOsoby::DataGridOsob_MouseUp(int /*Button*/, int Shift, float X, float Y)
{
    Lista->hide();
    KolumnaDaty.clear();
    if (PrzyciskMyszy == PrzyciskPrawy) {
        OtworzMenuAkcji(X, Y);
        return;
    }
    FrameDodajUsun->hide();
    // Outside the cells shown (the header, beside the rows) the hit tests
    // give -1; column 0 opens the detail frame on the press.
    const int kolumna = DataGridOsob->colContaining(twipsToPixelsX(X));
    const int wiersz = DataGridOsob->rowContaining(twipsToPixelsY(Y));
    if (kolumna < 1 || wiersz < 0)
        return;
    ChronBaze([&] {
        DataGridOsob->setCurrentCell(DataGridOsob->firstRow() + wiersz, kolumna);
        // No editor or switch over a row whose person is not read (another
        // computer's lock) or is gone: the operator is told why.
        if (kolumna < KolumnaJezyka)
            DatOsoby->recordset().requireValues();
        switch (kolumna) {
        case KolumnaOdKiedy:
        case KolumnaDoKiedy:
            DataWaznosci(kolumna, wiersz, Shift);
            break;
        case KolumnaAktywny:
            PrzelaczAktywny();
            break;
        case KolumnaMonitorowana:
            PrzelaczMonitorowana();
            break;
        case KolumnaDostepu:
            PrzelaczDostepDoProgramu();
            break;
        case KolumnaDzialu:
            if (KolumnaGridu == KolumnaDzialu && WierszGridu >= 0)
                OtworzDzialNadSiatka(kolumna);
            break;
        case KolumnaNazwiska:
        case KolumnaFunkcji:
            OtworzText2();
            break;
        case KolumnaKarty:
            OdczytajKarteOsoby();
            break;
        default:
            break;
        }
    });
}

void FOsoby::DataGridOsob_Click()
{
    if (KolumnaGridu == KolumnaJezyka && WierszGridu >= 0) {
        ChronBaze([this] {
            DatOsoby->recordset().requireValues();
            OtworzListeJezykow();
        });
    }
    if (KolumnaGridu != 0) {
        FrameDaneOsoby->hide();
        FrameUrzadzen->hide();
    }
}

// The action menu centred on the pointer, kept inside the grid: never to the
// left of or above it, nor past its right or bottom edge where it fits.
void FOsoby::OtworzMenuAkcji(float X, float Y)
{
    WyborDaty->hide();
    const double lewa = leftTwips(DataGridOsob);
    const double gora = topTwips(DataGridOsob);
    const double szerokosc = widthTwips(FrameDodajUsun);
    const double wysokosc = heightTwips(FrameDodajUsun);
    const double left = std::min(lewa + X - szerokosc / 2, lewa + widthTwips(DataGridOsob) - szerokosc);
    const double top = std::min(gora + Y - wysokosc / 2, gora + heightTwips(DataGridOsob) - wysokosc);
    moveTwips(FrameDodajUsun, std::max(left, lewa), std::max(top, gora));
    FrameDodajUsun->show();
    FrameDodajUsun->raise();
}

void FOsoby::OtworzDzialNadSiatka(int kolumna)
{
    setGeometryTwips(Combo, DataGridOsob->columnLeftTwips(kolumna),
                     DataGridOsob->rowTopTwips(WierszGridu) + PrzesuniecieListy,
                     DataGridOsob->columnWidthTwips(KolumnaGridu) + PoszerzenieDzialu, heightTwips(Combo));
    Combo->setEditText(TekstBiezacejKomorki().trimmed());
    Combo->show();
    Combo->raise();
    Combo->setFocus();
    DataGridOsob->setEnabled(false);
    DzialZSiatki = true;
}

void FOsoby::OtworzListeJezykow()
{
    DataGridOsob->setEnabled(false);
    ListBox->clear();
    QFont czcionka = ListBox->font();
    czcionka.setPointSize(CzcionkaListyJezykow);
    ListBox->setFont(czcionka);
    setGeometryTwips(ListBox, DataGridOsob->columnLeftTwips(KolumnaGridu),
                     DataGridOsob->rowTopTwips(WierszGridu) + PrzesuniecieListy, RozmiarListyJezykow,
                     RozmiarListyJezykow);
    // The same Polish names in every language of the interface.
    for (int i = 0; i < LiczbaJezykow; ++i)
        ListBox->addItem(PodajTekst(TekstPierwszegoJezyka + i));
    ListBox->setCurrentRow(0);
    ListBox->show();
    ListBox->raise();
    ListBox->setFocus();
    ListaNadSiatkaOsob = true;
}

// --- The current row ---

QString FOsoby::TekstBiezacejKomorki() const
{
    return DataGridOsob->currentIndex().data().toString();
}

void FOsoby::WpiszDoBiezacejKomorki(const QString& tekst)
{
    DatOsoby->recordset().setValue(DataGridOsob->columns().fieldOf(DataGridOsob->currentColumn()), tekst);
}

void FOsoby::ZapiszWierszOsoby()
{
    DatOsoby->recordset().update();
    DataGridOsob->viewport()->update();
}

// --- The flags ---

// Writes the opposite of the flag the row holds; an empty name becomes the
// empty text. Returns the new value.
bool FOsoby::PrzelaczFlage(const QString& pole)
{
    Recordset& osoba = DatOsoby->recordset();
    const bool wartosc = !osoba.value(pole).toBool();
    osoba.setValue(pole, wartosc);
    if (osoba.value(QStringLiteral("NazwiskoImie")).isNull())
        osoba.setValue(QStringLiteral("NazwiskoImie"), QString());
    return wartosc;
}

// Only a person without validity dates: the dates govern the flag of the
// others. A free slot is thereby taken into use.
void FOsoby::PrzelaczAktywny()
{
    Recordset& osoba = DatOsoby->recordset();
    if (!osoba.value(QStringLiteral("OdKiedy")).isNull() || !osoba.value(QStringLiteral("DoKiedy")).isNull())
        return;
    const bool zajmowane = ZajmowaneMiejsce();
    const bool aktywny = PrzelaczFlage(QStringLiteral("Aktywny"));
    osoba.setValue(QStringLiteral("Nowy"), true);
    if (!zajmowane)
        ZapiszWierszOsoby();
    else if (!ZapiszZajecieMiejsca())
        return;
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::PrawaLubWaznosc;
    PokazZmianyOsoby(WprowadzZmianyOsoby(long(osoba.value(QStringLiteral("IdOsoby")).toLongLong()), aktywny,
                                         osoba.value(QStringLiteral("NazwiskoImie")).toString(), QString()));
}

void FOsoby::PrzelaczMonitorowana()
{
    PrzelaczFlage(QStringLiteral("Monitorowana"));
    ZapiszWierszOsoby();
}

// Only an operator who may grant rights; each switch is journaled. Access
// granted while the person's PIN is still the initial one is warned about.
void FOsoby::PrzelaczDostepDoProgramu()
{
    if (!sesja().pozwala(Uprawnienie::NadawanieUprawnien))
        return;
    Recordset& osoba = DatOsoby->recordset();
    const bool dostep = PrzelaczFlage(QStringLiteral("DostepDoProgramu"));
    ZapiszWierszOsoby();
    const long id = long(osoba.value(QStringLiteral("IdOsoby")).toLongLong());
    ZapiszZdarzenieKonfiguracji(KodDostepuDoProgramu, PodajTekst(dostep ? TekstTak : TekstNie), BezUrzadzenia,
                                OsobaDziennika{id, osoba.value(QStringLiteral("NazwiskoImie")).toString()});
    if (dostep && osoba.value(QStringLiteral("Pin")).toString().trimmed() == PoczatkowyPin(id))
        PokazKomunikat(PodajTekst(TekstPinPoczatkowy));
}

// --- The grid's text editor ---

void FOsoby::OtworzText2()
{
    setGeometryTwips(Text2, DataGridOsob->columnLeftTwips(KolumnaGridu) + PrzesuniecieTekstuX,
                     DataGridOsob->rowTopTwips(WierszGridu) + PrzesuniecieTekstuY,
                     DataGridOsob->columnWidthTwips(KolumnaGridu), DataGridOsob->rowHeightTwips());
    Text2->setMaxLength(KolumnaGridu == KolumnaFunkcji ? DlugoscOpisu : DlugoscNazwiska);
    Text2->setText(TekstBiezacejKomorki().trimmed());
    TekstZmieniony = false;
    Text2->show();
    Text2->setFocus();
    Text2_GotFocus();
}

void FOsoby::Text2_Change()
{
    TekstZmieniony = true;
}

void FOsoby::Text2_GotFocus()
{
    Text2->raise();
    Text2->selectAll();
}

// Enter stores the text once: the flag is cleared before the editor hides,
// so the move of the focus that follows validates nothing more.
void FOsoby::Text2_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == KlawiszEnter) {
        TekstZmieniony = false;
        ChronBaze([this] {
            WpiszDoBiezacejKomorki(Text2->text().trimmed());
            Text2->hide();
            if (KolumnaGridu == KolumnaNazwiska)
                ZmienNazwisko();
            else
                ZapiszWierszOsoby();
        });
    } else if (KeyCode == KlawiszEsc) {
        TekstZmieniony = false;
        Text2->hide();
    }
}

void FOsoby::Text2_Validate()
{
    if (!TekstZmieniony)
        return;
    TekstZmieniony = false;
    ChronBaze([this] {
        WpiszDoBiezacejKomorki(Text2->text().trimmed());
        if (KolumnaGridu == KolumnaNazwiska)
            ZmienNazwisko();
        else
            ZapiszWierszOsoby();
    });
}

void FOsoby::Text2_LostFocus()
{
    Text2->hide();
}

// --- The detail panel's editor ---

void FOsoby::Text1_Change()
{
    TekstZmieniony = true;
}

// Enter stores the text, changed or not; Esc closes the editor, a changed
// text stored all the same.
void FOsoby::Text1_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == KlawiszEnter) {
        ZapiszZmiany();
    } else if (KeyCode == KlawiszEsc) {
        if (TekstZmieniony)
            ZapiszZmiany();
        else
            Text1->hide();
        TekstZmieniony = false;
    }
}

void FOsoby::Text1_LostFocus()
{
    if (TekstZmieniony)
        ZapiszZmiany();
}

void FOsoby::Label4_Click(int Index)
{
    // A change pending in this editor (not in the grid's) is stored first.
    if (TekstZmieniony && !Text1->isHidden())
        ZapiszZmiany();
    IndeksPola = Index;
    Label& etykieta = Label4(Index);
    if (Index == 1) {
        setGeometryTwips(Combo, leftTwips(&etykieta) + leftTwips(FrameDaneOsoby),
                         topTwips(&etykieta) + topTwips(FrameDaneOsoby), widthTwips(&etykieta) + PoszerzenieDzialu,
                         heightTwips(Combo));
        Combo->setEditText(etykieta.text());
        Combo->show();
        Combo->raise();
        Combo->setFocus();
        DzialZSiatki = false;
        return;
    }
    Text1->setGeometry(etykieta.geometry());
    Text1->setMaxLength(Index == 0 ? DlugoscNazwiska : DlugoscOpisu);
    Text1->setText(etykieta.text().trimmed());
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
    TekstZmieniony = false;
}

// --- The commit of a person row ---

void FOsoby::ZmienNazwisko()
{
    ZatwierdzNazwisko();
}

bool FOsoby::ZatwierdzNazwisko()
{
    TekstZmieniony = false;
    return ChronBaze([this] {
        Recordset& osoba = DatOsoby->recordset();
        const long id = long(osoba.value(QStringLiteral("IdOsoby")).toLongLong());
        const bool aktywny = osoba.value(QStringLiteral("Aktywny")).toBool();
        const QString nazwisko = osoba.value(QStringLiteral("NazwiskoImie")).toString();
        // A free slot taken into use gets the defaults of a new person.
        const bool zajmowane = ZajmowaneMiejsce();
        if (!osoba.value(QStringLiteral("Nowy")).toBool()) {
            osoba.setValue(QStringLiteral("Pin"), PoczatkowyPin(id));
            osoba.setValue(QStringLiteral("OdKiedy"), platform::time::now().date());
            osoba.setValue(QStringLiteral("Aktywny"), true);
        }
        osoba.setValue(QStringLiteral("Nowy"), true);
        if (!zajmowane)
            ZapiszWierszOsoby();
        else if (!ZapiszZajecieMiejsca())
            return;
        zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::Nazwisko;
        PokazZmianyOsoby(WprowadzZmianyOsoby(id, aktywny, nazwisko, QString()));
        ZapiszZdarzenieKonfiguracji(KodZmianyNazwiska, QStringLiteral("(ID=%1)").arg(id), BezUrzadzenia,
                                    OsobaDziennika{id, nazwisko});
        PokazKomunikat(PodajTekst(zmianyDoWyslania().ZmianyOsobDoWyslania ? TekstDaneDoAktualizacji
                                                                           : TekstAktualizacjaZakonczona));
    });
}

// --- The choice list ---

void FOsoby::ZamknijListe()
{
    ListBox->hide();
    DataGridOsob->setEnabled(true);
}

// A choice goes to the grid that opened the list: a device row's mode, or
// the person's language.
void FOsoby::ListBox_DblClick()
{
    const QListWidgetItem* wybrany = ListBox->currentItem();
    const int indeks = ListBox->currentRow();
    ListBox->hide();
    FlexGridUprawnien->setEnabled(false);
    if (wybrany && ListaNadSiatkaOsob) {
        ChronBaze([&] {
            Recordset& osoba = DatOsoby->recordset();
            osoba.setValue(QStringLiteral("Jezyk"), wybrany->text());
            osoba.setValue(QStringLiteral("KodJezyka"), indeks);
            ZapiszWierszOsoby();
        });
    } else if (wybrany) {
        ZapiszTrybUrzadzenia(indeks, wybrany->text());
    }
    Czekaj(0.5);
    DataGridOsob->setEnabled(true);
    FlexGridUprawnien->setEnabled(true);
}

void FOsoby::ListBox_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode == KlawiszEsc)
        ZamknijListe();
}

void FOsoby::ListBox_LostFocus()
{
    ZamknijListe();
}

void FOsoby::ListBox_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/)
{
    if (Button == PrzyciskPrawy)
        ZamknijListe();
}
