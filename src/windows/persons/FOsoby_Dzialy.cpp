// The persons window: the department editor and the department list.
#include "persons/FOsoby.h"

#include "core/ListaDzialow.h"
#include "db/Recordset.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/VbEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>

using namespace platform::ui;

namespace {

constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;
constexpr int DlugoscDzialu = 20;
constexpr int EtykietaDzialu = 1;

bool KlawiszEnterLubReturn(const QKeyEvent* klawisz)
{
    return klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter;
}

}  // namespace

void FOsoby::PodlaczDzialy()
{
    // The text field holds what the operator typed or chose, exactly: no
    // completion changes its letters, and Enter adds no item by itself.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setCompleter(nullptr);
    onEvents(Combo, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() != QEvent::KeyPress && zdarzenie->type() != QEvent::KeyRelease)
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        if (zdarzenie->type() == QEvent::KeyRelease && !klawisz->isAutoRepeat())
            Combo_KeyUp(vbKeyCode(klawisz->key()), vbShift(klawisz->modifiers()));
        return KlawiszEnterLubReturn(klawisz);
    });
    // The focus moving on to another control of this window (not to the
    // editor's own drop-down list, nor away with the whole window).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* stary, QWidget* nowy) {
        const auto wEdytorze = [this](QWidget* w) { return w == Combo || Combo->isAncestorOf(w); };
        if (stary && wEdytorze(stary) && nowy && !wEdytorze(nowy) && isAncestorOf(nowy) && Combo->isVisible())
            Combo_LostFocus();
    });
}

void FOsoby::Combo_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode == KlawiszEsc) {
        ZamknijDzial();
    } else if (KeyCode == KlawiszEnter) {
        const QString wpisany = Combo->currentText();
        ChronBaze([&] { ZatwierdzDzial(wpisany); });
        ZamknijDzial();
    }
}

void FOsoby::Combo_LostFocus()
{
    ZamknijDzial();
}

void FOsoby::ZamknijDzial()
{
    Combo->hide();
    DataGridOsob->setEnabled(true);
}

// From the grid the cell takes the name cut to its column; from the detail
// panel the label shows it and the person's row takes it cut at once. A
// blank name clears the grid's cell but only the panel's label.
void FOsoby::ZatwierdzDzial(const QString& wpisany)
{
    const QString nazwa = NazwaDzialuDoZapisu(wpisany);
    const QString doZapisu = nazwa.left(DlugoscDzialu);
    const bool pusty = nazwa.trimmed().isEmpty();
    const bool znany = !pusty && DzialNaLiscie(nazwa);
    std::optional<Wiadomosc> wiadomosc;
    if (!pusty && !znany)
        wiadomosc = DodajDzial(DzialZSiatki ? doZapisu : nazwa);

    if (DzialZSiatki) {
        WpiszDoBiezacejKomorki(doZapisu);
        ZapiszWierszOsoby();
    } else {
        Label4(EtykietaDzialu).setText(znany ? doZapisu : nazwa);
        if (!pusty) {
            DatOsoby->recordset().setValue(QStringLiteral("Nazwadziału"), doZapisu);
            ZapiszWierszOsoby();
        }
    }
    if (wiadomosc)
        wiadomosc->pokaz();
}

bool FOsoby::DzialNaLiscie(const QString& nazwa) const
{
    for (int i = 0; i < Combo->count(); ++i)
        if (Combo->itemText(i) == nazwa)
            return true;
    return false;
}

std::optional<Wiadomosc> FOsoby::DodajDzial(const QString& nazwa)
{
    QStringList pozycje;
    for (int i = 0; i < Combo->count(); ++i)
        pozycje << Combo->itemText(i);
    const DodanieDzialu wynik = DodajDoListyDzialow(pozycje, nazwa);
    if (wynik.dodany) {
        // An item added to an empty list would become the text field's.
        const QString tekst = Combo->currentText();
        Combo->addItem(nazwa);
        Combo->setEditText(tekst);
    }
    return wynik.wiadomosc;
}
