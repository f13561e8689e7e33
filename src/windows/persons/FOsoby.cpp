#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/DialogService.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

FOsoby::FOsoby()
{
    setObjectName(QStringLiteral("FOsoby"));
    setMdiChild(true);
    UtworzKontrolki();
    PodlaczOkno();
    PodlaczSiatke();
    PodlaczEdytory();
    PodlaczKalendarz();
    PodlaczUprawnienia();
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FOsoby::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

namespace {

template <class T>
T* Ukryty(T* kontrolka)
{
    kontrolka->hide();
    return kontrolka;
}

}  // namespace

// The controls of the window and what contains them; their places and sizes
// are set by the layout and by the handlers that open them.
void FOsoby::UtworzKontrolki()
{
    using platform::ui::Label;
    DatOsoby = new platform::ui::DataControl(this);
    DataGridOsob = new platform::ui::DataGrid(this);

    Picture1 = new QFrame(this);
    for (int i = 0; i <= 18; ++i) {
        if (i != 10)  // there is no button 10
            ComAkcja.add(i, new QPushButton(Picture1));
    }
    CommandImport = new QPushButton(Picture1);
    BarOsob = new QProgressBar(Picture1);
    KomunikatOsob = new Label(Picture1);

    FrameDaneOsoby = Ukryty(new QGroupBox(this));
    for (int i = 0; i <= 7; ++i) {
        Label3.add(i, new Label(FrameDaneOsoby));
        Label4.add(i, new Label(FrameDaneOsoby));
    }
    Text1 = Ukryty(new QLineEdit(FrameDaneOsoby));
    for (int i = 0; i <= 2; ++i)
        Command2.add(i, new QPushButton(FrameDaneOsoby));
    Command1 = new QPushButton(FrameDaneOsoby);
    FlexGridUprawnien = new platform::ui::FlexGrid(FrameDaneOsoby);
    Label5 = new Label(FrameDaneOsoby);

    FrameUrzadzen = Ukryty(new QGroupBox(this));
    FrameZdjecia = Ukryty(new QGroupBox(this));

    FrameUprawnienia = Ukryty(new QGroupBox(this));
    for (int i = 0; i <= 7; ++i)
        Uprawnienia.add(i, new QCheckBox(FrameUprawnienia));
    Label1 = new Label(FrameUprawnienia);
    LabelUprawnienia = new Label(FrameUprawnienia);
    CommandOK = new QPushButton(FrameUprawnienia);

    FrameDodajUsun = Ukryty(new QFrame(this));
    for (int i = 0; i <= 11; ++i)
        WyborAkcji.add(i, new Label(FrameDodajUsun));

    Combo = Ukryty(new QComboBox(this));
    Combo->setEditable(true);
    Text2 = Ukryty(new QLineEdit(this));
    ListBox = Ukryty(new QListWidget(this));
    ListaWyboru = Ukryty(new QListWidget(this));
    Lista = Ukryty(new QComboBox(this));
    WyborDaty = Ukryty(new QCalendarWidget(this));
}

void FOsoby::PodlaczOkno() {}

void FOsoby::ZastosujUprawnienia()
{
    using E = ElementUprawnien;
    WyborAkcji(3).setEnabled(ElementDozwolony(E::FOsoby_WyborAkcji3));
    WyborAkcji(6).setEnabled(ElementDozwolony(E::FOsoby_WyborAkcji6));
    ComAkcja(3).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja3));
    ComAkcja(6).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja6));
    ComAkcja(8).setEnabled(ElementDozwolony(E::FOsoby_ComAkcja8));
}

void FOsoby::Form_Load()
{
    DatOsoby->setConnectionString(stanInstalacji().PolaczenieTerminale);
    DatOsoby->setRecordSource(ZrodloOsobWUzyciu());
    DataGridOsob->setDataSource(DatOsoby);
}

void FOsoby::Form_Activate() {}

void FOsoby::Form_Deactivate() {}

void FOsoby::Form_Click() {}

QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych)
{
    return PodajTekst(463) + PodajTekst(461) + QString::number(osobWUzyciu) + QStringLiteral("   ")
        + PodajTekst(462) + QString::number(osobAktywnych);
}

void FOsoby::PodsumowanieOsob()
{
    // Persons that can't be counted leave the caption as it was; the window
    // opens all the same.
    if (const std::optional<LiczbaOsob> liczba = PoliczOsoby())
        setWindowTitle(TekstPodsumowaniaOsob(liczba->wUzyciu, liczba->aktywnych));
}

void FOsoby::UlozOknoOsob()
{
    PodsumowanieOsob();
}

void FOsoby::PokazKomunikat(const QString& tekst)
{
    KomunikatOsob->setText(tekst);
}

void FOsoby::UstawPrzejscieDoWysylki(bool wlaczone)
{
    ComAkcja(15).setEnabled(wlaczone);
}

void FOsoby::ObsluzBladBazy(const platform::db::DbError& blad)
{
    using namespace platform::ui;
    dialogs().messageBox(blad.description(), MsgButtons::OK, MsgIcon::Critical);
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (osoby.isOpen()) {
        try {
            osoby.cancelUpdate();
        } catch (const platform::db::DbError&) {
            // Nothing was pending.
        }
    }
    for (QWidget* edytor : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                            static_cast<QWidget*>(Combo), static_cast<QWidget*>(ListBox),
                            static_cast<QWidget*>(ListaWyboru), static_cast<QWidget*>(Lista),
                            static_cast<QWidget*>(WyborDaty), static_cast<QWidget*>(FrameDodajUsun),
                            static_cast<QWidget*>(FrameUprawnienia)})
        edytor->hide();
    DataGridOsob->show();
    DataGridOsob->setEnabled(true);
}

void FOsoby::FrameDaneOsoby_MouseDown(int, int, float, float) {}
void FOsoby::FrameDaneOsoby_DragDrop(float, float) {}
void FOsoby::Form_DragDrop(float, float) {}
void FOsoby::Command1_Click() {}
void FOsoby::Command2_Click(int) {}
void FOsoby::CommandImport_Click() {}

int FOsoby::PozycjaOsob() const
{
    return DatOsoby->absolutePosition();
}

void FOsoby::ZwolnijBazeOsob()
{
    DatOsoby->close();
}

void FOsoby::OtworzBazeOsob(int pozycja)
{
    DatOsoby->setConnectionString(stanInstalacji().PolaczenieTerminale);
    DatOsoby->setRecordSource(ZrodloOsobWUzyciu());
    try {
        DatOsoby->refresh();
    } catch (const platform::db::DbError&) {
        return;
    }
    DatOsoby->moveToPosition(pozycja);
}
