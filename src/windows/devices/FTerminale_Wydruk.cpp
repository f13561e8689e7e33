// The print and export menu FrameWydruk: three reports of the persons grid
// (a device's configuration and persons, one person's rights in all devices,
// the persons who may take one key position), printed in pages or handed to
// the save-as routine as one ";"-separated text.

#include "devices/FTerminale.h"

#include "common/DrukujTekst.h"
#include "common/PokazOknoDrukarki.h"
#include "core/Dziennik.h"
#include "core/PodajTekst.h"
#include "events/Eksportuj.h"
#include "link/TekstyWydrukow.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/OsobyWTerminalu.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QFrame>

namespace {

constexpr int RaportAnuluj = 0;
constexpr int RaportKonfiguracji = 1;
constexpr int RaportOsoby = 2;
constexpr int RaportStanowiska = 3;

constexpr int KodWydrukuKonfiguracji = 517;  // "Wydruk konfiguracji"

}  // namespace

void FTerminale::Wydruk_Click(int Index)
{
    if (Index == RaportAnuluj) {
        FrameWydruk->hide();
        PokazOpisUrzadzenia(biezaceUrzadzenie().Numer());
        return;
    }
    if (!TrybEksportu && !PokazOknoDrukarki()) {
        FrameWydruk->show();  // the menu stays for another choice
        return;
    }
    FrameWydruk->hide();
    OczekiwanieNaWybor = true;
    WyczyscWizytowke();
    if (!WybierzWierszeRaportu(Index)) {
        OczekiwanieNaWybor = false;
        return;
    }
    WykonajRaport(Index);
}

bool FTerminale::WybierzWierszeRaportu(int Index)
{
    switch (Index) {
    case RaportKonfiguracji:
        PokazOsobyUrzadzenia(biezaceUrzadzenie().Numer());
        return true;
    case RaportOsoby:
        if (const std::optional<long> osoba = WybierzOsobeDoWydruku()) {
            PokazUrzadzeniaOsoby(*osoba);
            return true;
        }
        return false;
    case RaportStanowiska:
        if (const std::optional<QString> stanowisko = WybierzStanowiskoDoWydruku()) {
            PokazOsobyZDostepemDoKlucza(*stanowisko);
            OczekiwanieNaWybor = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::optional<QString> FTerminale::WybierzStanowiskoDoWydruku()
{
    return ZapytajOStanowiskoKlucza();
}

void FTerminale::WykonajRaport(int Index)
{
    const QString numer = biezaceUrzadzenie().Numer();
    Raport raport;
    raport.formatCsv = Index == RaportOsoby;
    raport.teraz = platform::time::now();

    QStringList podpisy;
    for (int kolumna = 0; kolumna < DGO->columns().columnCount(); ++kolumna)
        podpisy << DGO->columns().caption(kolumna);
    raport.tabela = TrybEksportu || raport.formatCsv ? TekstTabeliEksport(podpisy, raport.formatCsv)
                                                     : TekstTabeli(podpisy);
    if (Index == RaportKonfiguracji) {
        raport.czescNaglowkowa = TekstKonfiguracjiUrzadzenia(numer, raport.teraz, TrybEksportu);
    } else {
        raport.czescNaglowkowa = NaglowekWydruku(raport.teraz);
        raport.czescNaglowkowa.tekst += QStringLiteral("   ") + Komunikat->text() + QStringLiteral("\r\n");
        ++raport.czescNaglowkowa.linii;
    }
    raport.wiersze = WierszeOsobDoWydruku();

    if (TrybEksportu) {
        Eksportuj(TekstEksportuRaportu(raport));
        return;
    }
    // Rows of up to 137 characters: across the sheet, at 10 points where
    // every page fits its sheet at that size, else all smaller (DrukujStrony).
    const UkladWydruku uklad{.orientacja = platform::print::Printer::Orientation::Landscape, .rozmiar = 10.0};
    if (DrukujStrony(StronyRaportu(raport), uklad))
        ZapiszZdarzenieKonfiguracji(KodWydrukuKonfiguracji, QString(), numer);
}

std::vector<WierszOsobyWydruku> FTerminale::WierszeOsobDoWydruku() const
{
    const platform::db::Recordset& rs = Baza->recordset();
    std::vector<int> pola;
    for (int kolumna = 0; kolumna < WidoczneKolumnyOsob(); ++kolumna)
        pola.push_back(rs.fieldIndex(DGO->columns().fieldOf(kolumna)));
    const int poleIdTerm = rs.fieldIndex(QStringLiteral("IdTerm"));

    std::vector<WierszOsobyWydruku> wiersze;
    for (int pozycja = 1; pozycja <= rs.recordCount(); ++pozycja) {
        WierszOsobyWydruku wiersz;
        if (poleIdTerm >= 0)
            wiersz.IdTerm = rs.valueAt(pozycja, poleIdTerm);
        for (const int pole : pola)
            wiersz.kolumny << (pole >= 0 ? rs.valueAt(pozycja, pole) : QVariant());
        wiersze.push_back(std::move(wiersz));
    }
    return wiersze;
}

int FTerminale::WidoczneKolumnyOsob() const
{
    // The columns the grid shows at least in part, as the operator has
    // narrowed or widened them.
    const int szerokosc = DGO->viewport()->width();
    int widoczne = 0;
    for (int kolumna = 0; kolumna < DGO->columns().columnCount(); ++kolumna) {
        const int lewa = DGO->columnViewportPosition(kolumna);
        if (!DGO->isColumnHidden(kolumna) && lewa < szerokosc && lewa + DGO->columnWidth(kolumna) > 0)
            ++widoczne;
    }
    return widoczne;
}
