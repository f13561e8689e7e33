#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "core/Uprawnienia.h"
#include "db/DbError.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QPushButton>

FOsoby::FOsoby()
    : DatOsoby(new platform::ui::DataControl(this))
{
    setObjectName(QStringLiteral("FOsoby"));
    setMdiChild(true);
    // Placed by the window's layout; until then out of sight.
    for (int i = 0; i <= 18; ++i) {
        if (i != 10)  // there is no button 10
            ComAkcja.add(i, new QPushButton(this)).hide();
    }
    for (int i = 0; i <= 11; ++i)
        WyborAkcji.add(i, new platform::ui::Label(this)).hide();
    KomunikatOsob = new platform::ui::Label(this);
    KomunikatOsob->hide();
    connect(&sesja(), &Sesja::uprawnieniaZmienione, this, &FOsoby::ZastosujUprawnienia);
    ZastosujUprawnienia();
}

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
}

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
