// The event review's person picker: the combo of persons narrowed while the
// operator types, the person card with its photo, and the choice taken.
#include "events/FPrzeglad.h"

#include "core/WartoscLiczbowa.h"
#include "files/WinPath.h"
#include "state/StanInstalacji.h"
#include "tables/Osoby.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>

namespace {

// The photo of a person, read by its content whatever the file's extension;
// empty when the file is missing or unreadable.
QPixmap ZdjecieOsoby(long idOsoby)
{
    QImageReader czytnik(
        platform::files::toLocalPath(stanInstalacji().FolderZdjec + QStringLiteral("\\foto%1.kav").arg(idOsoby)));
    czytnik.setDecideFormatFromContent(true);
    return QPixmap::fromImage(czytnik.read());
}

}  // namespace

void FPrzeglad::WypelnijListeOsobami(const QString& filtr)
{
    // Clearing and filling change the combo's index and text; blocked until the method returns,
    // these changes set off none of its handlers.
    const QSignalBlocker cisza(ListaOsob);
    ListaOsob->clear();
    for (const OsobaNaLiscie& o : CzytajOsobyZawierajace(filtr))
        ListaOsob->addItem(o.NazwiskoImie, qlonglong(o.IdOsoby));
    // An empty combo makes the first row added its current one; this undoes that, so nobody is
    // highlighted until the operator picks.
    ListaOsob->setCurrentIndex(-1);
    ListaOsob->setEditText(QString());
    ListaOsob->show();
    ListaOsob->raise();
    ListaOsob->setFocus();
}

long FPrzeglad::IdPodswietlonejOsoby() const
{
    // The highlighted person is the row whose name the combo shows: a typed
    // text that is only the beginning of names highlights nobody.
    const int wiersz = ListaOsob->currentIndex();
    // The result 0 stands for nobody; znajdz then keeps the typed text without an id.
    if (wiersz < 0 || ListaOsob->itemText(wiersz) != ListaOsob->currentText())
        return 0;
    return long(WartoscLiczbowa(ListaOsob->itemData(wiersz).toString()));
}

void FPrzeglad::ZnajdzOsobe(long idOsoby)
{
    const std::optional<DaneWizytowki> osoba = ZaladujDaneOsoby(idOsoby);
    // Without data, or with Nowy not set, there is no card to show: the three fields are emptied
    // and the frame goes, so the previous person's card does not linger.
    if (!osoba || !osoba->Nowy) {
        for (int i = 0; i <= 2; ++i)
            Wizytowka(i).clear();
        FrameOsoba->hide();
        return;
    }
    Wizytowka(0).setText(osoba->NazwiskoImie);
    Wizytowka(1).setText(osoba->Nazwadzialu);
    Wizytowka(2).setText(osoba->Funkcja);
    Obraz->clear();
    Obraz->setPixmap(ZdjecieOsoby(idOsoby));
    FrameOsoba->show();
    FrameOsoba->raise();
}

void FPrzeglad::UlozWizytowkeNadOpcjami()
{
    const int odstep = platform::ui::twipsToPixelsY(50);
    // Pixels missing above the options for the card and its gap. With a card of 200, a gap of 3
    // and options at 150, 53 are missing; if only 40 are free above Picture1, the options move to
    // 190 and the card sits at 0, overlapping them slightly. Calling this again moves nothing
    // further.
    const int brakuje = FrameOsoba->height() + odstep - FrameOpcjeSzukania->y();
    if (brakuje > 0) {
        const int wolne = std::max(0, Picture1->y() - (FrameOpcjeSzukania->y() + FrameOpcjeSzukania->height()));
        FrameOpcjeSzukania->move(FrameOpcjeSzukania->x(), FrameOpcjeSzukania->y() + std::min(brakuje, wolne));
    }
    FrameOsoba->move(FrameOpcjeSzukania->x(),
                     std::max(0, FrameOpcjeSzukania->y() - FrameOsoba->height() - odstep));
}

void FPrzeglad::CzyszczenieWizytowki()
{
    for (int i = 0; i <= 2; ++i)
        Wizytowka(i).clear();
    Obraz->clear();
}

void FPrzeglad::znajdz()
{
    IdOsobySzukanej = IdPodswietlonejOsoby();
    // A highlighted person with id 12 is written as "12.   " and the name; otherwise the text is
    // taken as typed and the id stays 0.
    const QString tekst = IdOsobySzukanej < 1 ? ListaOsob->currentText()
                                              : QString::number(IdOsobySzukanej) + QStringLiteral(".   ")
                                                    + ListaOsob->currentText();
    if (TekstOpcji.contains(BiezacaOpcja))
        TekstOpcji(BiezacaOpcja).setText(tekst);
    ListaOsob->hide();
    FrameOsoba->hide();
}

void FPrzeglad::ListaOsob_Click()
{
    ZnajdzOsobe(IdPodswietlonejOsoby());
}

void FPrzeglad::ListaOsob_DblClick()
{
    znajdz();
}

void FPrzeglad::ListaOsob_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != Qt::Key_Escape)
        return;
    // Hidden first, so that an Opcja_Click for another option does not come back here. Unticking
    // then clears the text and id through case 0.
    ListaOsob->hide();
    if (Opcja(BiezacaOpcja).isChecked()) {
        Opcja(BiezacaOpcja).setChecked(false);
        Opcja_Click(BiezacaOpcja);
    }
    FrameOsoba->hide();
}

void FPrzeglad::ListaOsob_KeyUp(int KeyCode, Qt::KeyboardModifiers)
{
    switch (KeyCode) {
    // These keys move within the list or text, or were handled on the way down; refilling for them
    // would lose the highlighted row.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Control:
    case Qt::Key_End:
    case Qt::Key_Alt:
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        znajdz();
        return;
    default:
        break;
    }
    // The refill empties the edit field, so the typed text is kept here and put back with the
    // caret at its end, ready for the next letter.
    TekstListyOsob = ListaOsob->currentText();
    WypelnijListeOsobami(TekstListyOsob);
    ListaOsob->setEditText(TekstListyOsob);
    ListaOsob->lineEdit()->setCursorPosition(int(TekstListyOsob.size()));
}

void FPrzeglad::ListaOsob_MouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        ListaOsob_KeyDown(Qt::Key_Escape, Qt::NoModifier);
}

void FPrzeglad::FrameOsoba_Click()
{
    FrameOsoba->hide();
}
