// The report settings panel of the device window: two report times with
// their types, the held-key detection and the longest time a key may stay
// taken. link/UstawieniaRaportow keeps and saves each change; this file
// fills the controls and hands their changes on.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "devices/WyborGodziny.h"
#include "link/TekstRaportow.h"
#include "link/UstawieniaRaportow.h"
#include "state/Opcje.h"
#include "ui/Label.h"
#include "ui/LabelMenu.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QMouseEvent>
#include <QSpinBox>

#include <functional>

using namespace platform::ui;

namespace {

constexpr int TekstTypuRaportu = 234;  // + the type 0..2
constexpr int AnulujTyp = 3;
constexpr int WyborNadEtykieta = 200;  // twips the type choice stands above its label

// A press of a mouse button on the type choice's own area (not on a choice).
class NacisniecieRamki : public QObject {
public:
    NacisniecieRamki(QWidget* ramka, std::function<void(Qt::MouseButton)> nacisnieto)
        : QObject(ramka), nacisnieto_(std::move(nacisnieto))
    {
        ramka->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::MouseButtonPress)
            nacisnieto_(static_cast<QMouseEvent*>(zdarzenie)->button());
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    std::function<void(Qt::MouseButton)> nacisnieto_;
};

}  // namespace

void FTerminale::PodepnijRaporty()
{
    connect(DTPicker1, &WyborGodziny::zmieniono, this, &FTerminale::DTPicker1_Change);
    connect(DTPicker2, &WyborGodziny::zmieniono, this, &FTerminale::DTPicker2_Change);
    // clicked comes once the box has changed, by the mouse or the space bar.
    connect(CheckAnalizaPobrania, &QCheckBox::clicked, this, &FTerminale::CheckAnalizaPobrania_MouseUp);
    connect(UpDown1, &QSpinBox::valueChanged, this, &FTerminale::UpDown1_Change);
    LabelRaport.connectEach(this, &Label::clicked, [this](int i) { LabelRaport_Click(i); });
    MenuTypuRaportu->setClickHandler([this](int i) { LabelTypuRaportu_Click(i); });
    new NacisniecieRamki(FrameRaport, [this](Qt::MouseButton przycisk) { FrameRaport_MouseDown(przycisk); });
}

// The panel shows the options read from the options file.
void FTerminale::ZaladujUstawieniaRaportow()
{
    CheckAnalizaPobrania->setChecked(opcje().WykrywanieKluczyPrzetrzymanych);
    WypelnijPanelRaportow(UstawieniaRaportowZOpcji(), QString());
}

// The held-key check box is left as it is: only its setting changed.
void FTerminale::PokazUstawieniaRaportow(const UstawieniaRaportow& ustawienia)
{
    WypelnijPanelRaportow(ustawienia, QStringLiteral("h"));
}

void FTerminale::WypelnijPanelRaportow(const UstawieniaRaportow& u, const QString& jednostka)
{
    WczytywanieRaportu = true;
    LabCzasZdania->setText(QString::number(u.MaksCzasPobrania) + jednostka);
    UpDown1->setValue(u.MaksCzasPobrania);
    // A report made at a time that is no time of day leaves its picker as it was.
    const std::pair<WyborGodziny*, std::pair<const QString*, bool>> raporty[] = {
        {DTPicker1, {&u.GodzinaRaportu1, u.WykonajRaport1}}, {DTPicker2, {&u.GodzinaRaportu2, u.WykonajRaport2}}};
    for (const auto& [picker, ustawienie] : raporty) {
        const auto& [godzina, wykonaj] = ustawienie;
        if (!wykonaj)
            picker->wyczysc();
        else if (const QTime czas = GodzinaRaportu(*godzina); czas.isValid())
            picker->ustawGodzine(czas);
    }
    LabelRaport(0).setText(PodajTekst(TekstTypuRaportu + u.TypRaportu1));
    LabelRaport(1).setText(PodajTekst(TekstTypuRaportu + u.TypRaportu2));
    WczytywanieRaportu = false;
}

void FTerminale::DTPicker1_Change()
{
    ZmianaGodzinyRaportu(0);
}

void FTerminale::DTPicker2_Change()
{
    ZmianaGodzinyRaportu(1);
}

void FTerminale::ZmianaGodzinyRaportu(int raport)
{
    const WyborGodziny* picker = raport == 0 ? DTPicker1 : DTPicker2;
    PokazWiadomosc(
        ZmienGodzineRaportu(raport, picker->zaznaczony() ? std::optional(picker->godzina()) : std::nullopt));
}

void FTerminale::CheckAnalizaPobrania_MouseUp()
{
    PokazWiadomosc(ZmienWykrywanieKluczyPrzetrzymanych(CheckAnalizaPobrania->isChecked()));
}

void FTerminale::UpDown1_Change()
{
    if (WczytywanieRaportu)
        return;
    LabCzasZdania->setText(QString::number(UpDown1->value()) + QLatin1Char('h'));
    PokazWiadomosc(ZmienMaksCzasPobrania(std::uint8_t(UpDown1->value())));
}

void FTerminale::LabelRaport_Click(int Index)
{
    WybranyRaport = Index;
    const Label& etykieta = LabelRaport(Index);
    moveTwips(FrameRaport, leftTwips(&etykieta), topTwips(&etykieta) - WyborNadEtykieta);
    FrameRaport->show();
    FrameRaport->raise();
}

void FTerminale::LabelTypuRaportu_Click(int Index)
{
    FrameRaport->hide();
    if (Index < 0 || Index >= AnulujTyp)
        return;
    LabelRaport(WybranyRaport).setText(LabelTypuRaportu(Index).text());
    PokazWiadomosc(ZmienTypRaportu(WybranyRaport, std::uint8_t(Index)));
}

void FTerminale::FrameRaport_MouseDown(Qt::MouseButton Button)
{
    if (Button == Qt::RightButton)
        FrameRaport->hide();
}
