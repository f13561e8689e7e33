// The person chooser Lista of the device window: a look-up by a click on an
// entry (the keys that move through the list look nothing up), the choice by
// a double click or Enter, the search again at every key that changed the
// text, its closing by Esc or the right button; and the print menu's wait
// on it.

#include "devices/FTerminale.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Colors.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/SimpleCombo.h"
#include "ui/VbEvents.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

using namespace platform::ui;

namespace {

constexpr VbColor KolorBrakuWiersza = vbcolor::White;
constexpr VbColor KolorWierszaWWidoku = 0x00FFFF;  // yellow

constexpr int KolumnaIdListy = 1;  // the chooser's model: name, then IDosoby

constexpr int KlawiszBackspace = 8;
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;

}  // namespace

void FTerminale::PodepnijWyborOsoby()
{
    connect(Lista, &SimpleCombo::rowClicked, this, [this](int) { Lista_Click(); });
    connect(Lista, &SimpleCombo::rowDoubleClicked, this, [this](int) { Lista_DblClick(); });
    // Only the operator's own changes: an entry chosen or the list filled
    // again sets the text without one.
    connect(Lista->lineEdit(), &QLineEdit::textEdited, this, [this] { TekstZmieniony = true; });
    // The chooser has the focus while it is open: the keys typed are its.
    onEvents(Lista, [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
            Lista_KeyDown(vbKeyCode(klawisz->key()), klawisz->modifiers());
        } else if (zdarzenie->type() == QEvent::KeyRelease) {
            const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
            if (!klawisz->isAutoRepeat())
                Lista_KeyUp(vbKeyCode(klawisz->key()), klawisz->modifiers());
        }
        return false;
    });
    // A double click on the typed text chooses as one on a row does; the
    // right button closes the chooser and opens no menu of the text.
    onEvents(Lista->lineEdit(), [this](QEvent* zdarzenie) {
        if (zdarzenie->type() == QEvent::ContextMenu)
            return true;
        if (zdarzenie->type() != QEvent::MouseButtonDblClick)
            return false;
        Lista_DblClick();
        return true;
    });
    for (QWidget* pole : {static_cast<QWidget*>(Lista->lineEdit()), Lista->rows()->viewport()}) {
        onEvents(pole, [this](QEvent* zdarzenie) {
            if (zdarzenie->type() != QEvent::MouseButtonPress)
                return false;
            const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
            Lista_MouseDown(mysz->button(), mysz->modifiers());
            return mysz->button() == Qt::RightButton;
        });
    }
}

FTerminale::OsobaListy FTerminale::WybranaOsobaListy() const
{
    const QString tekst = Lista->currentText();
    int wpis = Lista->currentIndex();
    // A text typed or changed after the entry was chosen names the entry of
    // that name, or else the first one it begins.
    if (wpis < 0 || Lista->itemText(wpis) != tekst) {
        wpis = tekst.isEmpty() ? -1 : Lista->findText(tekst, Qt::MatchFixedString);
        if (wpis < 0 && !tekst.isEmpty())
            wpis = Lista->findText(tekst, Qt::MatchStartsWith);
    }
    if (wpis < 0)
        return {};
    const QVariant id = Lista->model()->index(wpis, KolumnaIdListy).data();
    return {long(id.toLongLong()), Lista->itemText(wpis)};
}

void FTerminale::UstawKolorListy(VbColor kolor)
{
    QPalette paleta = Lista->palette();
    paleta.setColor(QPalette::Base, fromVbColor(kolor));
    Lista->setPalette(paleta);
    Lista->lineEdit()->setPalette(paleta);
    Lista->rows()->setPalette(paleta);
}

VbColor FTerminale::KolorListy() const
{
    return toVbColor(Lista->lineEdit()->palette().color(QPalette::Base));
}

void FTerminale::ZakonczWyborOsoby()
{
    Lista->hide();
    OczekiwanieNaWybor = false;
    DGO->setEnabled(true);
}

bool FTerminale::PrzejdzDoOsoby(long idOsoby)
{
    platform::db::Recordset& rs = Baza->recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || !rs.find(QStringLiteral("IdOsoby"), qlonglong(idOsoby), 1) ||
        rs.eof())
        return false;
    Baza->repositioned();
    return true;
}

void FTerminale::Lista_Click()
{
    const OsobaListy osoba = WybranaOsobaListy();
    WizytowkaOsoby = true;
    DGO->setEnabled(false);
    const int pozycja = Baza->absolutePosition();
    OdswiezBaze();
    // The rows selected so far stay selected (a deletion covers them all).
    QList<qlonglong> zaznaczone = DGO->selBookmarks();
    if (PrzejdzDoOsoby(osoba.id)) {
        UstawKolorListy(KolorWierszaWWidoku);
        zaznaczone << Baza->recordset().bookmark();
        DGO->setSelBookmarks(zaznaczone);
    } else {
        Baza->moveToPosition(pozycja);
        UstawKolorListy(KolorBrakuWiersza);
        IdOsobyDoWizytowki = osoba.id;
        WizytowkaDoPokazania = true;
    }
    DGO->setEnabled(true);
}

void FTerminale::Lista_DblClick()
{
    const long id = WybranaOsobaListy().id;
    if (id <= 0)
        return;
    DodajZnajdz();
    OdswiezBaze();
    PrzejdzDoOsoby(id);
}

void FTerminale::Lista_KeyDown(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    if (KeyCode != KlawiszEsc || Lista->isHidden())
        return;
    ZakonczWyborOsoby();
    try {
        Baza->refresh();
    } catch (const platform::db::DbError&) {
        // The grid shows what it could read.
    }
    PokazOpisUrzadzenia(biezaceUrzadzenie().Numer());
}

void FTerminale::Lista_KeyUp(int KeyCode, Qt::KeyboardModifiers /*Shift*/)
{
    // The release of the key that closed the chooser comes after it closed.
    if (Lista->isHidden() || KeyCode == KlawiszBackspace)
        return;
    if (KeyCode == KlawiszEnter) {
        if (!TrybOsobyWSystemie)
            ZnalezionoOsobe = true;
        Lista_DblClick();
        return;
    }
    // A key that changed nothing in the text searches nothing: a search
    // with the name of an entry the keys reached would leave that entry
    // alone in the list, and a selection made by the keys would go.
    if (!TekstZmieniony)
        return;
    TekstSzukany = Lista->currentText();
    SzukajOsobPoNazwisku(TrybDodawania, TekstSzukany);
    Lista->setEditText(TekstSzukany);
    Lista->lineEdit()->deselect();
    Lista->lineEdit()->setCursorPosition(int(TekstSzukany.size()));
}

void FTerminale::Lista_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/)
{
    if (Button != Qt::RightButton || Lista->isHidden())
        return;
    ZakonczWyborOsoby();
    OdswiezBaze();
    // A row left without a person at the end goes.
    platform::db::Recordset& rs = Baza->recordset();
    if (rs.isOpen() && rs.recordCount() > 0) {
        try {
            rs.moveLast();
            if (rs.value(QStringLiteral("IdOsoby")).toLongLong() == 0) {
                rs.deleteRecord();
                Baza->rowsChanged();
                LabelIloscRekordow(1).setText(QString::number(Baza->recordCount()));
            }
        } catch (const platform::db::DbError& blad) {
            dialogs().messageBox(blad.description(), MsgButtons::OK, MsgIcon::Exclamation);
        }
    }
    PokazOpisUrzadzenia(biezaceUrzadzenie().Numer());
}

std::optional<long> FTerminale::WybierzOsobeDoWydruku()
{
    wybranaOsoba_.reset();
    TrybDodawania = false;
    TrybOsobyWSystemie = true;
    UstawKolorListy(KolorBrakuWiersza);
    SzukajOsobPoNazwisku(false, QString());
    // Every way out of the chooser ends the wait; so does the chooser or the
    // window hidden by anything else.
    while (OczekiwanieNaWybor && Lista->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    OczekiwanieNaWybor = false;
    return wybranaOsoba_;
}
