// The choosers of the schedule window's edit panel: a click on a value
// label opens the date or time picker, the device or person list, the mode
// list or the position list, or switches the active flag; the choice is
// written back into the label.

#include "rights/FHarmonogram.h"

#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "link/CzytajZapiszKlucz.h"
#include "reguly/LiczbaZPoczatku.h"
#include "tables/Osoby.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/SimpleCombo.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using namespace platform::ui;

namespace {

// RodzajListy holds one of these four. The first two name what Lista shows and the last two what
// ListaWyboru shows; the handlers compare with them to know which labels a choice goes to.
const QString ListaZUrzadzeniami = QStringLiteral("Urzadzeniami");
const QString ListaZOsobami = QStringLiteral("Osobami");
const QString ListaZTrybami = QStringLiteral("TrybDostepu");
const QString ListaZKluczami = QStringLiteral("Klucze");

constexpr int TekstBezUrzadzenia = 274;
constexpr int TekstBezUprawnien = 275;
constexpr int TekstCzyDodac = 276;
// The names a screen reader gives the list: "Urządzenia", "Lista osób w systemie."
constexpr int TekstUrzadzenia = 884;
constexpr int TekstListyOsob = 406;
constexpr int LiczbaTrybow = 4;  // texts 1..4; mode 4 is not offered

// Lengths in twips.
constexpr int WysokoscListyOsob = 1500;
constexpr int WysokoscListyTrybow = 900;
constexpr int SzerokoscListyStanowisk = 2500;
constexpr int SzerokoscDTPickera = 1500;

const QString FormatDaty = QStringLiteral("yyyy-MM-dd");
const QString FormatGodziny = QStringLiteral("hh:mm");
// The form an empty slot takes after a choice. Stored slots may also be one blank or nothing, so
// emptiness is tested with KodPusty and not by comparing with this.
const QString PustyKod = QStringLiteral("   ");
const QString BezNazwy = QStringLiteral("    x    ");

// The highlight of the value label under the pointer.
constexpr VbColor KolorPodswietlenia = 0x00C0FFFF;

bool KodPusty(const QString& kod)
{
    return kod.trimmed().isEmpty();
}

}  // namespace

// --- What the choices make of the values ---

QString TekstAktywnosci(bool aktywny)
{
    // The label text is also where the flag is kept: the panel learns the state by comparing label
    // 7 with these two texts, so they have to differ.
    return PodajTekst(aktywny ? 424 : 425);
}

// The index is the text's number less one: the wording of text 3 gives 2. A text equal to none of
// the four gives nullopt, not 0, so the caller can tell it from the first mode.
std::optional<int> IndeksTrybu(const QString& trybLogowania)
{
    for (int i = 0; i < LiczbaTrybow; ++i)
        if (PodajTekst(i + 1) == trybLogowania)
            return i;
    return std::nullopt;
}

// The order matters: the remove item must stay at row 0, where PozycjaKodu expects it, and each
// later item begins with its three-character code, which is cut off again when the item is chosen.
QStringList PozycjeListyStanowisk(const std::vector<WierszStanowiska>& wiersze)
{
    QStringList pozycje{PodajTekst(487)};
    for (const WierszStanowiska& w : wiersze) {
        // Higher numbers are left out of the device's own rows; the codes above them are added
        // below with their own texts.
        if (LiczbaZPoczatku(w.NRST) > OstatniaPozycja)
            continue;
        pozycje << w.NRST + QStringLiteral("  -  ") + (KodPusty(w.Nazwa) ? BezNazwy : w.Nazwa);
    }
    pozycje << KodTrzyCyfry(KodWszystko) + PodajTekst(488) << KodTrzyCyfry(KodTylkoDeponowanie) + PodajTekst(489);
    for (int kod = KodPierwszejStrefy; kod <= KodOstatniejStrefy; ++kod)
        pozycje << KodTrzyCyfry(kod);
    return pozycje;
}

// Codes are compared as numbers, so "5" finds the item that begins with "005".
int PozycjaKodu(const QStringList& pozycje, const QString& kod)
{
    const int wartosc = LiczbaZPoczatku(kod);
    if (wartosc == 0)
        return 0;
    // Starts at 1 because row 0 is the remove item, which stands for no code.
    for (int i = 1; i < pozycje.size(); ++i)
        if (LiczbaZPoczatku(QStringView(pozycje[i]).left(3)) == wartosc)
            return i;
    return -1;
}

// With 005, 012, 017 held, removing slot 1 gives 005, 017 and six blank slots. Choosing 030 for
// slot 5 instead puts it in slot 3, the first free one. Choosing 005 for slot 2 changes nothing,
// as slot 0 holds it: slot 2 keeps 017.
SlotyStanowisk SlotyPoWyborze(const SlotyStanowisk& sloty, int indeks, const QString& kod)
{
    SlotyStanowisk wybrane = sloty;
    if (KodPusty(kod) || std::find(sloty.begin(), sloty.end(), kod) == sloty.end())
        wybrane[size_t(indeks)] = kod;
    // Every held code keeps a slot of its own (a slot stored as a single
    // blank or left empty holds none), closed up towards ST1.
    SlotyStanowisk wynik;
    wynik.fill(PustyKod);
    // Counts the codes kept so far and is the next free slot. It can't run past the end, since
    // both arrays have the same size.
    size_t nastepny = 0;
    for (const QString& k : wybrane)
        if (!KodPusty(k))
            wynik[nastepny++] = k;
    return wynik;
}

// --- The choosers ---

void FHarmonogram::ZbudujWybory()
{
    // Hides the three choosers and ties their events to the handlers below. An event filter that
    // returns false lets the widget handle the event as well.
    DTPicker->hide();
    // A time format has no date sections, so the calendar drops down only
    // for the date.
    DTPicker->setCalendarPopup(true);
    DTPicker->setCalendarWidget(new QCalendarWidget(DTPicker));
    // Queued, so that the picker is hidden only after the calendar has finished with the click.
    // One choice may send both clicked and activated; the second finds DTPickerOtwarty false and
    // does nothing.
    connect(DTPicker->calendarWidget(), &QCalendarWidget::clicked, this, [this] { DTPicker_CloseUp(); },
            Qt::QueuedConnection);
    connect(DTPicker->calendarWidget(), &QCalendarWidget::activated, this, [this] { DTPicker_CloseUp(); },
            Qt::QueuedConnection);
    const auto zdarzeniaPickera = [this](QEvent* e) {
        switch (e->type()) {
        case QEvent::KeyRelease: {
            const auto* k = static_cast<QKeyEvent*>(e);
            DTPicker_KeyUp(vbKeyCode(k->key()), vbShift(k->modifiers()));
            break;
        }
        case QEvent::MouseButtonDblClick:
            DTPicker_DblClick();
            break;
        case QEvent::FocusOut:
            // The calendar's drop-down takes the focus while it is open.
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                DTPicker_LostFocus();
            break;
        default:
            break;
        }
        return false;
    };
    onEvents(DTPicker, zdarzeniaPickera);
    // The text part of the picker is a child widget that receives the mouse itself, so a double
    // click on the digits has to be watched for there too.
    if (auto* pole = DTPicker->findChild<QLineEdit*>())
        onEvents(pole, [this](QEvent* e) {
            if (e->type() == QEvent::MouseButtonDblClick)
                DTPicker_DblClick();
            return false;
        });

    // A click on a row only marks it; a double click takes it, as Enter does.
    Lista->hide();
    connect(Lista, &SimpleCombo::rowDoubleClicked, this, [this] { Lista_DblClick(); });
    // Both press and release are looked at, so that Enter is held back in both, but Lista_KeyUp
    // runs on the release alone, when the typed character is already in the field.
    onEvents(Lista, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const int kod = vbKeyCode(k->key());
        if (e->type() == QEvent::KeyRelease)
            Lista_KeyUp(kod, vbShift(k->modifiers()));
        // Enter is the key handler's alone: the combo never takes it as a choice.
        return kod == 13;
    });

    ListaWyboru->hide();
    connect(ListaWyboru, &QListWidget::itemDoubleClicked, this, [this] { ListaWyboru_DblClick(); });
    onEvents(ListaWyboru, [this](QEvent* e) {
        if (e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(e);
            ListaWyboru_KeyUp(vbKeyCode(k->key()), vbShift(k->modifiers()));
        }
        return false;
    });
}

// Sends a click to the chooser of that label. Labels 2, 4 and 16 (device number, person key, mode
// index) open nothing: they are filled along with the name or mode text chosen beside them.
void FHarmonogram::Label2_Click(int Index)
{
    const Label& etykieta = Label2(Index);
    // Lista is laid over the clicked label before the switch, because the device and person
    // branches only fill and show it.
    Lista->setGeometry(etykieta.x(), etykieta.y(), etykieta.width(), Lista->sizeHint().height());
    Lista->setHeightWithList(twipsToPixelsY(WysokoscListyOsob));

    switch (Index) {
    case 0:
    case 1:
        OtworzDTPicker(Index);
        break;
    case 3:
        WypelnijListeUrzadzeniami(QString());
        break;
    case 5:
        // The device must come first, as the person's rights are read for that device.
        if (WartoscLiczbowa(Label2(2).text()) <= 0)
            dialogs().messageBox(PodajTekst(TekstBezUrzadzenia));
        else
            WypelnijListeOsobami(QString());
        break;
    case 6:
        RodzajListy = ListaZTrybami;
        ListaWyboru->clear();
        // The texts go in by rising number, so a row's position is the mode index that
        // ListaWyboru_DblClick stores.
        for (int i = 1; i <= LiczbaTrybow; ++i)
            ListaWyboru->addItem(PodajTekst(i));
        ListaWyboru->setGeometry(etykieta.x(), etykieta.y(), etykieta.width(), twipsToPixelsY(WysokoscListyTrybow));
        ListaWyboru->show();
        ListaWyboru->setFocus();
        ListaWyboru->raise();
        break;
    case 7:
        // Any text other than the active one, an empty label included, switches to active.
        Label2(7).setText(TekstAktywnosci(Label2(7).text() != TekstAktywnosci(true)));
        break;
    default:
        if (Index >= 8 && Index <= 15) {
            RodzajListy = ListaZKluczami;
            BiezacePoleStanowiska = Index;
            // The list is four labels high, so it starts no further on than label 12: a click on
            // label 14 opens it at 12, a click on label 9 at 9 itself. The choice still goes to
            // the clicked label, kept in BiezacePoleStanowiska.
            const Label& miejsce = Label2(std::min(Index, 12));
            ListaWyboru->setGeometry(miejsce.x(), miejsce.y(), Label2(6).width() + twipsToPixelsX(250),
                                     4 * etykieta.height());
            WyborStanowiska(Label2(2).text(), Index);
        }
        break;
    }
}

// --- Highlight ---

void FHarmonogram::FrameDodaj_MouseMove()
{
    // Clears every label that can be highlighted, not just the last one, so no record of the
    // previous label is needed. Label2_MouseMove runs this first and then colours its own.
    for (int i = 0; i < LiczbaKolumnHarmonogramu; ++i)
        Label2(i).setBackColor(vbcolor::WindowBackground);
}

void FHarmonogram::Label2_MouseMove(int Index)
{
    FrameDodaj_MouseMove();
    if (Index < LiczbaKolumnHarmonogramu)
        Label2(Index).setBackColor(KolorPodswietlenia);
}

// --- The date and time picker ---

void FHarmonogram::OtworzDTPicker(int indeks)
{
    // One picker serves both labels: index 0 edits the date, any other index the time. An empty or
    // unreadable label starts it at today or at the present hour and minute.
    const QDateTime teraz = platform::time::now();
    const bool data = indeks == 0;
    if (data) {
        // While the date is being picked the panel can't be accepted, closed, refreshed or
        // deleted. ZamknijDTPicker enables the buttons again, so each way of closing has to go
        // through it.
        for (int i = 0; i <= 3; ++i)
            Command1(i).setEnabled(false);
        const QDate wartosc = QDate::fromString(Label2(0).text(), FormatDaty);
        DTPicker->setDisplayFormat(FormatDaty);
        DTPicker->setDate(wartosc.isValid() ? wartosc : teraz.date());
    } else {
        const QTime wartosc = QTime::fromString(Label2(1).text(), FormatGodziny);
        DTPicker->setDisplayFormat(QStringLiteral("HH:mm"));
        DTPicker->setTime(wartosc.isValid() ? wartosc : QTime(teraz.time().hour(), teraz.time().minute()));
    }
    // Tells ZapiszDTPicker which of the two labels the value belongs to.
    DTPickerWData = data;
    const Label& etykieta = Label2(indeks);
    DTPicker->setGeometry(etykieta.x(), etykieta.y() - twipsToPixelsY(50), twipsToPixelsX(SzerokoscDTPickera),
                          DTPicker->sizeHint().height());
    DTPickerOtwarty = true;
    DTPicker->show();
    DTPicker->raise();
    DTPicker->setFocus();
}

// Writes the same formats that OtworzDTPicker and ZmianaPanelu read back; a change here must be
// made there too.
void FHarmonogram::ZapiszDTPicker()
{
    if (DTPickerWData)
        Label2(0).setText(DTPicker->date().toString(FormatDaty));
    else
        Label2(1).setText(DTPicker->time().toString(FormatGodziny));
}

void FHarmonogram::ZamknijDTPicker()
{
    // Closed first: the loss of the focus that hiding brings finds it closed.
    DTPickerOtwarty = false;
    DTPicker->hide();
    for (int i = 0; i <= 3; ++i)
        Command1(i).setEnabled(true);
}

// The calendar, a double click and the loss of focus all end here and keep the picked value. The
// check lets several of them arrive for one choice, the first one counting.
void FHarmonogram::DTPicker_CloseUp()
{
    if (!DTPickerOtwarty)
        return;
    ZapiszDTPicker();
    ZamknijDTPicker();
}

void FHarmonogram::DTPicker_DblClick()
{
    DTPicker_CloseUp();
}

void FHarmonogram::DTPicker_KeyUp(int KeyCode, int /*Shift*/)
{
    if (!DTPickerOtwarty)
        return;
    // Enter stores and closes; other keys than Enter and Esc leave the picker open for further
    // typing.
    if (KeyCode == 13)
        ZapiszDTPicker();
    // Esc leaves the label as it was.
    if (KeyCode == 13 || KeyCode == 27)
        ZamknijDTPicker();
}

void FHarmonogram::DTPicker_LostFocus()
{
    // After another handler closed the picker its loss of the focus is no choice.
    if (!DTPickerOtwarty)
        return;
    DTPicker_CloseUp();
    // Lets events already waiting, such as the repaint of the label, run before the handler
    // returns.
    QCoreApplication::processEvents();
}

// --- The device and person lists ---

void FHarmonogram::NapelnijListe(const QStringList& teksty, const QVariantList& wartosci)
{
    // The two lists run in parallel: wartosci[i] is the key behind teksty[i], so it must be at
    // least as long.
    Lista->clear();
    for (int i = 0; i < teksty.size(); ++i)
        Lista->addItem(teksty[i], wartosci[i]);
    // With no row current and an empty field, Enter straight after opening chooses nothing:
    // WybranaPozycjaListy needs a marked row or a typed text.
    Lista->setCurrentIndex(-1);
    Lista->setEditText(QString());
    Lista->show();
    Lista->setEnabled(true);
    Lista->setFocus();
    Lista->raise();
}

void FHarmonogram::WypelnijListeUrzadzeniami(const QString& Poczatek)
{
    RodzajListy = ListaZUrzadzeniami;
    Lista->setAccessibleName(PodajTekst(TekstUrzadzenia));
    QStringList nazwy;
    QVariantList numery;
    for (const UrzadzenieNaLiscie& u : CzytajUrzadzeniaOdNazwy(Poczatek)) {
        nazwy << u.Nazwa;
        numery << u.Numer;
    }
    NapelnijListe(nazwy, numery);
}

void FHarmonogram::WypelnijListeOsobami(const QString& Poczatek)
{
    RodzajListy = ListaZOsobami;
    Lista->setAccessibleName(PodajTekst(TekstListyOsob));
    QStringList nazwiska;
    QVariantList id;
    // The person's key goes along as item data, where WezOsobe reads it, so two persons of the
    // same name stay distinct.
    for (const OsobaNaLiscie& o : CzytajOsobyOdNazwiska(Poczatek)) {
        nazwiska << o.NazwiskoImie;
        id << qlonglong(o.IdOsoby);
    }
    NapelnijListe(nazwiska, id);
}

// A marked row counts only while the field still shows its text. Otherwise the typed text decides,
// upper and lower case alike: with "Brama 1" and "Brama 2" listed, "brama 2" gives row 1 and "br"
// gives row 0.
std::optional<int> FHarmonogram::WybranaPozycjaListy() const
{
    const QString tekst = Lista->currentText();
    if (Lista->currentIndex() >= 0 && Lista->itemText(Lista->currentIndex()) == tekst)
        return Lista->currentIndex();
    if (KodPusty(tekst) || Lista->count() == 0)
        return std::nullopt;
    // A typed beginning: the list holds only the names that begin so.
    const int rowny = Lista->findText(tekst.trimmed(), Qt::MatchFixedString);
    return rowny >= 0 ? rowny : 0;
}

void FHarmonogram::ZamknijListe()
{
    Lista->hide();
}

// The number is padded to four digits, 7 becoming "0007", and in that form WczytajUprawnieniaOsoby
// passes it on.
void FHarmonogram::WezUrzadzenie(int pozycja)
{
    Label2(3).setText(Lista->itemText(pozycja).trimmed());
    Label2(2).setText(QStringLiteral("%1").arg(LiczbaZPoczatku(Lista->itemData(pozycja).toString()), 4, 10, QLatin1Char('0')));
}

void FHarmonogram::WezOsobe(int pozycja)
{
    Label2(5).setText(Lista->itemText(pozycja).trimmed());
    Label2(4).setText(QString::number(Lista->itemData(pozycja).toLongLong()));
}

// Needs the device and person labels already set, so WezOsobe runs before it. Rights that are
// found fill the mode, flag and slots, and the change starts from what the person has now.
void FHarmonogram::WczytajUprawnieniaOsoby()
{
    const std::optional<UprawnieniaWUrzadzeniu> u =
        CzytajUprawnieniaWUrzadzeniu(long(CalkowitaZTekstu(Label2(4).text())), Label2(2).text());
    if (u) {
        Label2(6).setText(u->TrybDostepu);
        Label2(16).setText(QString::number(u->IdTrybu));
        Label2(7).setText(TekstAktywnosci(u->Aktywny));
        for (int i = 0; i < LiczbaSlotow; ++i)
            Label2(8 + i).setText(u->ST[size_t(i)]);
        return;
    }
    // Without rights the panel gets the same mode, flag and index as WyczyscDane sets. The
    // question comes after, so either answer leaves no rights of the person chosen before.
    Label2(6).setText(PodajTekst(1));
    Label2(7).setText(TekstAktywnosci(false));
    Label2(16).setText(QStringLiteral("0"));
    for (int i = 8; i <= 15; ++i)
        Label2(i).clear();
    // Yes: the entry gives the person the rights when it is carried out.
    // No: the person is taken out of the panel.
    if (dialogs().messageBox(PodajTekst(TekstBezUprawnien) + QStringLiteral("\r\n") + PodajTekst(TekstCzyDodac),
                             MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes) {
        // With the key gone, Command1_Click refuses to store until another person is chosen.
        Label2(4).clear();
        Label2(5).clear();
    }
}

// The list closes in every case, also when nothing was chosen or the device is missing.
void FHarmonogram::Lista_DblClick()
{
    const std::optional<int> pozycja = WybranaPozycjaListy();
    if (RodzajListy == ListaZUrzadzeniami) {
        if (pozycja)
            WezUrzadzenie(*pozycja);
    } else if (RodzajListy == ListaZOsobami) {
        if (WartoscLiczbowa(Label2(2).text()) <= 0) {
            dialogs().messageBox(PodajTekst(TekstBezUrzadzenia));
        } else if (pozycja) {
            WezOsobe(*pozycja);
            WczytajUprawnieniaOsoby();
        }
    }
    ZamknijListe();
}

void FHarmonogram::Lista_KeyUp(int KeyCode, int /*Shift*/)
{
    // These keys don't alter the typed text. Filling the list again for them would drop the row
    // the arrows have just marked.
    switch (KeyCode) {
    case 17:  // Ctrl
    case 18:  // Alt
    case 35:  // End
    case 37:  // arrows
    case 38:
    case 39:
    case 40:
        return;
    case 13:
        if (RodzajListy == ListaZOsobami) {
            // The person alone: the rights are not read.
            if (const std::optional<int> pozycja = WybranaPozycjaListy())
                WezOsobe(*pozycja);
            ZamknijListe();
        } else {
            Lista_DblClick();
        }
        return;
    case 27:
        ZamknijListe();
        return;
    default:
        break;
    }
    // The text is saved first because filling the list empties the field; it is then put back with
    // the cursor at its end and nothing selected, so typing goes on where it was.
    WpisanyTekst = Lista->currentText();
    if (RodzajListy == ListaZUrzadzeniami)
        WypelnijListeUrzadzeniami(WpisanyTekst);
    else
        WypelnijListeOsobami(WpisanyTekst);
    Lista->setEditText(WpisanyTekst);
    Lista->lineEdit()->setSelection(int(WpisanyTekst.size()), 0);
}

// --- The mode and position list ---

void FHarmonogram::WyborStanowiska(const QString& NumerUrzadzenia, int Indeks)
{
    // A list that can't be read offers the remove item and the codes 200..216.
    const QStringList pozycje = PozycjeListyStanowisk(CzytajStanowiskaUrzadzenia(NumerUrzadzenia).wiersze);
    ListaWyboru->clear();
    setWidthTwips(ListaWyboru, SzerokoscListyStanowisk);
    ListaWyboru->show();
    ListaWyboru->addItems(pozycje);
    ListaWyboru->raise();
    ListaWyboru->setFocus();
    ListaWyboru->setCurrentRow(PozycjaKodu(pozycje, Label2(Indeks).text()));
}

// For a mode, the row is the index: row 0 makes the change inactive and rows 1 to 3 make it
// active, which a click on label 7 can still switch.
void FHarmonogram::ListaWyboru_DblClick()
{
    const QListWidgetItem* pozycja = ListaWyboru->currentItem();
    if (!pozycja)
        return;
    const int indeks = ListaWyboru->row(pozycja);
    const QString tekst = pozycja->text();
    ListaWyboru->hide();
    if (RodzajListy == ListaZTrybami) {
        Label2(6).setText(tekst);
        Label2(16).setText(QString::number(indeks));
        Label2(7).setText(TekstAktywnosci(indeks != 0));
    } else if (RodzajListy == ListaZKluczami) {
        // Label 10 is slot 2, and "005  -  name" gives "005". The padding keeps the code three
        // characters long for a shorter item. All eight labels are written again, since closing up
        // may move the others.
        const SlotyStanowisk sloty =
            SlotyPoWyborze(SlotyPanelu(), BiezacePoleStanowiska - 8, tekst.left(3).leftJustified(3, u' '));
        for (int i = 0; i < LiczbaSlotow; ++i)
            Label2(8 + i).setText(sloty[size_t(i)]);
    }
}

void FHarmonogram::ListaWyboru_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode == 27)
        ListaWyboru->hide();
}
