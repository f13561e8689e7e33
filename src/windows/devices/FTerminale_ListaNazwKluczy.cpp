// The key-position names of the current device: the movable panel
// FrameListaNazwKluczy with its list, from which a key is chosen to see who
// may take it, and the tool-bar button that opens the key list window. What
// is listed is decided by link/NazwyKluczy.

#include "devices/FTerminale.h"

#include "link/NazwyKluczy.h"
#include "print/Printer.h"
#include "rights/FDostepDoKlucza.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>

#include <functional>

using namespace platform::ui;

namespace {

constexpr int SzerokoscPanelu = 3100;  // twips
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;

// Passes Enter and Esc pressed in the list to the window's handler; the
// list keeps every other key.
class KlawiszeListyNazw : public QObject {
public:
    KlawiszeListyNazw(QListWidget* lista, std::function<bool(int)> klawisz)
        : QObject(lista), klawisz_(std::move(klawisz))
    {
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(zdarzenie)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return klawisz_(KlawiszEnter);
            case Qt::Key_Escape:
                return klawisz_(KlawiszEsc);
            default:
                break;
            }
        }
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    std::function<bool(int)> klawisz_;
};

}  // namespace

void FTerminale::PodepnijListeNazw()
{
    FrameListaNazwKluczy->installEventFilter(this);
    new KlawiszeListyNazw(ListaNazwKluczy, [this](int klawisz) { return ListaNazwKluczy_KeyDown(klawisz); });
    connect(ListaNazwKluczy, &QListWidget::itemDoubleClicked, this, [this] { ListaNazwKluczy_DblClick(); });
    connect(PokazListeNazw, &QToolButton::clicked, this, &FTerminale::PokazListeNazw_Click);
}

void FTerminale::WypelnijListeNazwamiKluczy()
{
    setWidthTwips(FrameListaNazwKluczy, SzerokoscPanelu);
    setLeftTwips(ListaNazwKluczy, 0);
    setWidthTwips(ListaNazwKluczy, SzerokoscPanelu);
    ListaNazwKluczy->hide();
    ListaNazwKluczy->clear();
    QFont czcionka = ListaNazwKluczy->font();
    czcionka.setFamily(platform::print::printableFontFamily(QStringLiteral("Courier New CE")));
    czcionka.setStyleHint(QFont::TypeWriter);
    ListaNazwKluczy->setFont(czcionka);

    const NazwyStanowisk nazwy = CzytajNazwyStanowisk(biezaceUrzadzenie().Numer());
    if (!nazwy.blad.isEmpty())
        Komunikat->setText(nazwy.blad);
    for (const NazwaStanowiska& stanowisko : nazwy.stanowiska) {
        auto* pozycja = new QListWidgetItem(LiniaListyNazw(stanowisko), ListaNazwKluczy);
        pozycja->setData(Qt::UserRole, stanowisko.pozycja);
    }

    ListaNazwKluczy->show();
    FrameListaNazwKluczy->show();
    FrameListaNazwKluczy->raise();
}

void FTerminale::ListaNazwKluczy_DblClick()
{
    // The line the operator chose: the current one, shown selected.
    const QListWidgetItem* linia = ListaNazwKluczy->currentItem();
    if (!linia || !linia->isSelected())
        return;
    FrameListaNazwKluczy->hide();
    PokazOsobyZDostepemDoKlucza(linia->text().right(3));
}

bool FTerminale::ListaNazwKluczy_KeyDown(int KeyCode)
{
    switch (KeyCode) {
    case KlawiszEsc:
        FrameListaNazwKluczy->hide();
        return true;
    case KlawiszEnter:
        ListaNazwKluczy_DblClick();
        return true;
    default:
        return false;
    }
}

void FTerminale::FrameListaNazwKluczy_MouseDown(Qt::MouseButton Button, double X, double Y)
{
    if (Button != Qt::LeftButton) {
        FrameListaNazwKluczy->hide();
        return;
    }
    PrzesuniecieX = X;
    PrzesuniecieY = Y;
    przeciagany_ = FrameListaNazwKluczy;
}

void FTerminale::ListaNazwKluczy_DragDrop(QWidget* Source, double X, double Y)
{
    // Where the list stands in the window, so the panel lands as on the window.
    const QPoint lista = ListaNazwKluczy->mapTo(this, QPoint());
    Form_DragDrop(Source, X + pixelsToTwipsX(lista.x()), Y + pixelsToTwipsY(lista.y()));
}

void FTerminale::PokazListeNazw_Click()
{
    // The window titles itself with the device it shows.
    form<FDostepDoKlucza>().DostepDoKlucza(biezaceUrzadzenie().Numer());
}
