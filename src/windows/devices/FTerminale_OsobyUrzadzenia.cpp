// The views of the device window's persons grid (a device's persons, a
// person's devices), and the name search that fills the person chooser.

#include "devices/FTerminale.h"

#include "core/PodajTekst.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QFrame>

namespace {

constexpr int TekstOsobyUrzadzenia = 10;   // "Osoby korzystające z urządzenia "
constexpr int TekstUprawnieniaOsoby = 11;  // "Uprawnienia osoby w systemie."
constexpr int WysokoscListy = 2000;        // the chooser's height, twips

}  // namespace

void FTerminale::PokazWidok(const WidokOsob& widok)
{
    Widok = widok;
    const ZapytanieSQL zrodlo = ZrodloWidoku(widok);
    Baza->setRecordSource(zrodlo.sql, zrodlo.wartosci);
    OdswiezBaze();
    LabelIloscRekordow(1).setText(QString::number(Baza->recordCount()));
}

void FTerminale::PokazOsobyUrzadzenia(const QString& numer, WidokOsob::Porzadek porzadek)
{
    WyczyscWizytowke();
    DGO->hide();
    // The caption names the current device, as the device list selected it.
    Komunikat->setText(PodajTekst(TekstOsobyUrzadzenia) + numer + QStringLiteral("-") + biezaceUrzadzenie().Nazwa());
    PokazOpisUrzadzenia(numer);

    BiezacaKwerenda = WidokOsob::Urzadzenia(numer, porzadek);
    PokazWidok(BiezacaKwerenda);
    DGO->show();
    OczekiwanieNaWybor = false;
}

void FTerminale::PokazUrzadzeniaOsoby(long IdOsoby)
{
    Komunikat->setText(PodajTekst(TekstUprawnieniaOsoby));
    PokazWidok(WidokOsob::Osoby(IdOsoby));
    OczekiwanieNaWybor = false;
}

void FTerminale::SzukajOsobPoNazwisku(bool Dodawanie, const QString& Tekst)
{
    FrameDodajUsun->hide();
    const QRect miejsce = FrameDodajUsun->geometry();

    BazaListy->setRecordSource(ZrodloOsobPoNazwisku(), {WzorPoczatkuNazwiska(Tekst)});
    try {
        BazaListy->refresh();
    } catch (const std::exception&) {
        // The chooser shows what it holds: no person.
        BazaListy->close();
    }

    ZnalezionoOsobe = Dodawanie;
    if (Dodawanie) {
        DGO->setEnabled(false);
        DGO->setCurrentCell(std::max(DGO->currentRow(), 0), KolumnaNazwiska);
    }

    Lista->setEnabled(false);
    Lista->setGeometry(miejsce.x(), miejsce.y(), miejsce.width(), Lista->height());
    Lista->setHeightWithList(platform::ui::twipsToPixelsY(WysokoscListy));
    Lista->setCurrentIndex(-1);
    Lista->setEditText(QString());
    TekstZmieniony = false;
    Lista->show();
    Lista->setEnabled(true);
    Lista->raise();
    Lista->setFocus();
}
