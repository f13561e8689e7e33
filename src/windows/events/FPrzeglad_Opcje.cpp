// The event review's option boxes and the pick list they share: the device,
// key-position and firm lists, the keys and clicks of the open list, and the
// typed position number.
#include "events/FPrzeglad.h"

#include "core/ListaDzialow.h"
#include "core/PodajTekst.h"
#include "core/WartoscLiczbowa.h"
#include "db/SqlFunctions.h"
#include "link/CzytajZapiszKlucz.h"
#include "tables/Terminale.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>

#include <cmath>

using platform::ui::setGeometryTwips;

namespace {

// Both ways of naming a position share this bound: the list leaves out higher numbers, and a typed
// number outside 1 to 192 is asked for again.
constexpr int NajwyzszaPozycja = 192;

// A position's line: its name as a field of 20 characters ("x " when it has
// none, a blank one or one holding a NUL), " - " and its number.
QString LiniaStanowiska(const QString& nazwa, int numer)
{
    const bool bezNazwy = nazwa.trimmed().isEmpty() || nazwa.contains(QChar(u'\0'));
    // The last argument cuts a longer name to 20 characters, so the numbers line up in a
    // fixed-width font. An unnamed position 7 becomes "x  - 007", its number further left.
    const QString pole = bezNazwy ? QStringLiteral("x ") : nazwa.leftJustified(20, u' ', true);
    return pole + QStringLiteral(" - ") + QStringLiteral("%1").arg(numer, 3, 10, QChar(u'0'));
}

// The character a key adds to the list's filter: a letter its capital, a
// digit (main row or numeric pad) its digit, another character key its
// character; keys that stand for no character add nothing.
std::optional<QChar> ZnakKlawisza(int klawisz)
{
    // Qt gives character keys their Unicode code and puts Esc, Backspace, arrows and function keys
    // far above 0xFFFF, so the range test drops those before the cast could cut them to a wrong
    // character.
    if (klawisz <= 0 || klawisz > 0xFFFF)
        return std::nullopt;
    const QChar znak{char16_t(klawisz)};
    if (!znak.isPrint())
        return std::nullopt;
    return znak.toUpper();
}

}  // namespace

// Acts on the state the box already has: ticked opens the option's list, unticked drops its text
// and search value. Code that changes a box with setChecked calls this afterwards to get the same
// effect as a click.
void FPrzeglad::Opcja_Click(int Index)
{
    // An open list is cancelled first, as Esc does, so that its handlers
    // never serve another option than the one it was opened for.
    if (Lista->isVisible())
        Lista_KeyDown(Qt::Key_Escape, Qt::NoModifier);
    // Option 0 is left out because its own case below either refills the person combo or hides it.
    if (ListaOsob->isVisible() && Index != 0)
        ListaOsob_KeyDown(Qt::Key_Escape, Qt::NoModifier);

    QCheckBox& opcja = Opcja(Index);
    const int wysokoscListy = platform::ui::twipsToPixelsY(2000);
    Lista->setGeometry(opcja.x(), opcja.y(), opcja.width(), wysokoscListy);
    ListaOsob->setGeometry(opcja.x(), opcja.y(), opcja.width(), ListaOsob->sizeHint().height());
    ListaOsob->setHeightWithList(wysokoscListy);
    // Set only after the cancelling above, which still needs the previous option's index. The list
    // handlers read it to know which option a choice or an Esc belongs to.
    BiezacaOpcja = std::uint8_t(Index);
    const bool zaznaczona = opcja.isChecked();
    switch (Index) {
    case 0:
        if (zaznaczona) {
            WypelnijListeOsobami(QString());
            CzyszczenieWizytowki();
            UlozWizytowkeNadOpcjami();
            FrameOsoba->show();
            FrameOsoba->raise();
        } else {
            TekstOpcji(0).clear();
            IdOsobySzukanej = 0;
            ListaOsob->hide();
            FrameOsoba->hide();
        }
        break;
    case 1:
        // Device and event families exclude each other: ticking the device unticks and disables
        // the three family boxes, unticking it enables them again but leaves them unticked.
        for (int i = 0; i <= 2; ++i) {
            if (zaznaczona)
                Check1(i).setChecked(false);
            Check1(i).setEnabled(!zaznaczona);
            Check1_Click(i);
        }
        if (zaznaczona) {
            WypelnijListeUrzadzeniami();
        } else {
            TekstOpcji(1).clear();
            IdTermSzukany = QStringLiteral("0   ");
            TekstOpcji(2).clear();
            StanowiskoSzukane.clear();
            // Positions are read for the chosen device, so without one this option is emptied and
            // disabled; Lista_DblClick enables it again once a device is picked.
            Opcja(2).setEnabled(false);
            Opcja(2).setChecked(false);
        }
        break;
    case 2:
        if (zaznaczona) {
            // Lista_KeyDown gathers characters whichever list is open, so without this reset the
            // first key typed here would be joined to leftovers.
            FiltrListy.clear();
            WypelnijListeNazwamiKluczy(QString());
        } else {
            TekstOpcji(2).clear();
            StanowiskoSzukane.clear();
        }
        break;
    case 3:
    case 5:
        if (zaznaczona) {
            const QCheckBox& pierwsza = Opcja(0);
            // These two lists are placed from the first option's box, not their own, and made 1500
            // twips wider; WypelnijListeZdarzeniami then sets a width of its own.
            Lista->setGeometry(pierwsza.x() - platform::ui::twipsToPixelsX(300),
                               pierwsza.y() - platform::ui::twipsToPixelsY(200),
                               pierwsza.width() + platform::ui::twipsToPixelsX(1500),
                               platform::ui::twipsToPixelsY(2000));
            if (Index == 3)
                WypelnijListeZdarzeniami();
            else
                WypelnijListeFirmami();
        } else if (Index == 3) {
            TekstOpcji(3).clear();
            KodZdSzukany = 0;
        } else {
            TekstOpcji(5).clear();
            FirmaSzukana.clear();
        }
        break;
    default:
        break;
    }
}

// Takes the chosen line: its text goes beside the option, its value into the search field of that
// option, and the list closes with the box still ticked.
void FPrzeglad::Lista_DblClick()
{
    QListWidgetItem* wiersz = Lista->currentItem();
    // An empty list has no current row, and a current row may be unselected; in both cases nothing
    // is taken and the list stays open.
    if (!Lista->isVisible() || !wiersz || !wiersz->isSelected())
        return;
    if (BiezacaOpcja != 0 && TekstOpcji.contains(BiezacaOpcja))
        TekstOpcji(BiezacaOpcja).setText(wiersz->text());
    const QVariant wartosc = wiersz->data(Qt::UserRole);
    switch (BiezacaOpcja) {
    case 1:
        // The device number is stored as four digits, 7 as "0007", while the position below is
        // stored without padding.
        IdTermSzukany = QStringLiteral("%1").arg(wartosc.toInt(), 4, 10, QChar(u'0'));
        Opcja(2).setEnabled(true);
        break;
    case 2:
        StanowiskoSzukane = QString::number(wartosc.toInt());
        break;
    case 3:
        KodZdSzukany = wartosc.toInt();
        break;
    case 5:
        // Firm lines are added without a value, so the text itself is what is searched for.
        FirmaSzukana = wiersz->text();
        break;
    default:
        break;
    }
    Lista->hide();
}

void FPrzeglad::Lista_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode == Qt::Key_Escape) {
        // Hidden before Opcja_Click is called, which would otherwise find the list open and cancel
        // it a second time.
        Lista->hide();
        // When the operator unticked the box himself it is already clear, and the Opcja_Click that
        // called this goes on to do the clearing.
        if (Opcja(BiezacaOpcja).isChecked()) {
            Opcja(BiezacaOpcja).setChecked(false);
            Opcja_Click(BiezacaOpcja);
        }
        return;
    }
    if (KeyCode == Qt::Key_Backspace) {
        FiltrListy.chop(1);
    } else if (const std::optional<QChar> znak = ZnakKlawisza(KeyCode)) {
        FiltrListy.append(*znak);
    } else {
        return;
    }
    // The position list alone is narrowed by typing. It is built anew from the whole filter each
    // time, so Backspace brings lines back.
    if (BiezacaOpcja == 2)
        WypelnijListeNazwamiKluczy(FiltrListy);
}

void FPrzeglad::Lista_MouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        Lista_KeyDown(Qt::Key_Escape, Qt::NoModifier);
}

void FPrzeglad::DodajWierszListy(const QString& tekst, const QVariant& wartosc)
{
    // The list keeps its lines in the order an operator reads them; equal
    // lines in the order they came.
    int od = 0;
    // Binary search for the first line greater than the new one, which needs the lines already in
    // order. With A, C, C, D and a new C, the middle is 2 and od becomes 3, then D at 3 sets do_
    // to 3: it goes in after both.
    int do_ = Lista->count();
    while (od < do_) {
        const int srodek = (od + do_) / 2;
        if (platform::db::comparePolish(Lista->item(srodek)->text(), tekst) <= 0)
            od = srodek + 1;
        else
            do_ = srodek;
    }
    auto* wiersz = new QListWidgetItem(tekst);
    if (wartosc.isValid())
        wiersz->setData(Qt::UserRole, wartosc);
    Lista->insertItem(od, wiersz);
}

void FPrzeglad::PokazListe()
{
    // An empty list is shown as well, just without a current row, and can still be closed with
    // Esc.
    if (Lista->count() > 0)
        Lista->setCurrentRow(0);
    Lista->show();
    Lista->raise();
    Lista->setFocus();
}

void FPrzeglad::WypelnijListeUrzadzeniami()
{
    Lista->clear();
    Lista->resize(platform::ui::twipsToPixelsX(3800), platform::ui::twipsToPixelsY(1700));
    Lista->setFont(QFont(QStringLiteral("Courier New")));
    // A table that can't be read lists nothing.
    if (const auto urzadzenia = CzytajListeUrzadzen()) {
        for (const WierszListyUrzadzen& u : *urzadzenia) {
            const QString numer = u.pola.value(0).toString();
            DodajWierszListy(u.pola.value(2).toString().leftJustified(20, u' ', true) + u' '
                                 + u.pola.value(1).toString() + u' ' + numer,
                             int(WartoscLiczbowa(numer)));
        }
    }
    PokazListe();
}

void FPrzeglad::WypelnijListeNazwamiKluczy(const QString& filtr)
{
    // This also runs for each filter key while the list is open; hiding it loses the focus, which
    // PokazListe gives back for the next key.
    Lista->hide();
    Lista->clear();
    setGeometryTwips(Lista, 100, platform::ui::topTwips(Lista), 3200, 1400);
    Lista->setFont(QFont(QStringLiteral("Courier New CE")));
    for (const WierszStanowiska& w : CzytajStanowiskaUrzadzenia(IdTermSzukany).wiersze) {
        const int numer = int(WartoscLiczbowa(w.NRST));
        if (numer > NajwyzszaPozycja)
            continue;
        // The filter is looked for in the stored name and number, not in the padded line the
        // operator sees.
        if (!filtr.isEmpty() && !w.Nazwa.contains(filtr, Qt::CaseInsensitive)
            && !w.NRST.contains(filtr, Qt::CaseInsensitive))
            continue;
        DodajWierszListy(LiniaStanowiska(w.Nazwa, numer), numer);
    }
    PokazListe();
}

void FPrzeglad::WypelnijListeFirmami()
{
    Lista->clear();
    for (const QString& firma : CzytajPozycjeListyDzialow())
        DodajWierszListy(firma);
    PokazListe();
}

void FPrzeglad::PodajNumerStanowiska()
{
    using namespace platform::ui;
    for (;;) {
        const QString odpowiedz = dialogs().inputBox(PodajTekst(50), PodajTekst(51), QString());
        if (odpowiedz.isEmpty()) {
            if (Opcja(2).isChecked()) {
                Opcja(2).setChecked(false);
                Opcja_Click(2);
            }
            return;
        }
        // The fraction goes first, so 192.9 passes as 192 and 0.5 fails as 0. The range is tested
        // on the double, so a huge answer never reaches the conversion to int.
        const double numer = std::trunc(WartoscLiczbowa(odpowiedz));
        if (numer >= 1 && numer <= NajwyzszaPozycja) {
            StanowiskoSzukane = QString::number(int(numer));
            if (TekstOpcji.contains(BiezacaOpcja))
                TekstOpcji(BiezacaOpcja).setText(StanowiskoSzukane);
            return;
        }
        dialogs().messageBox(PodajTekst(17) + u'\r' + PodajTekst(54) + u'\r' + PodajTekst(55), MsgButtons::OK,
                             MsgIcon::Exclamation);
    }
}
