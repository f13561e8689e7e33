// The persons window: the printed list of persons.
#include "persons/FOsoby.h"

#include "common/DrukujTekst.h"
#include "common/PokazOknoDrukarki.h"
#include "core/Dziennik.h"
#include "core/TekstyListyOsob.h"
#include "db/Recordset.h"
#include "state/Sesja.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {

constexpr int KodWydrukuListyOsob = 515;  // "Wydruk listy osób"
const QString BezUrzadzenia = QStringLiteral("    ");

}  // namespace

void FOsoby::TekstTabeliOsob()
{
    QStringList podpisy;
    for (int kolumna = 0; kolumna <= 8; ++kolumna)
        podpisy << DataGridOsob->columns().caption(kolumna);
    TabelaOsob = TekstTabeliWykazu(podpisy);
}

// Every person listed is printed, in the grid's order; the grid is hidden
// while the lines are made and then shows the first person.
void FOsoby::WydrukOsob()
{
    if (!PokazOknoDrukarki())
        return;
    QStringList wiersze;
    const bool zebrane = ChronBaze([&] {
        platform::db::Recordset& osoby = DatOsoby->recordset();
        const int liczba = osoby.isOpen() ? osoby.recordCount() : 0;
        DataGridOsob->hide();
        BarOsob->setMaximum(liczba);
        BarOsob->setValue(0);
        for (int pozycja = 1; pozycja <= liczba; ++pozycja) {
            // A person not read yet (another computer's lock) stops the
            // printout; one deleted since is left out.
            if (osoby.readAt(pozycja))
                wiersze << WierszWydrukuOsoby(CzytajOsobeWykazu(osoby, pozycja));
            BarOsob->setValue(pozycja);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (liczba > 0)
            DatOsoby->moveToPosition(1);
        DataGridOsob->show();
    });
    if (!zebrane)
        return;
    // Across the sheet at 10 points; when a page doesn't fit its sheet at
    // that size, all print smaller (DrukujStrony).
    const UkladWydruku uklad{.orientacja = platform::print::Printer::Orientation::Landscape, .rozmiar = 10.0};
    const bool wydrukowano =
        DrukujStrony(StronyWydrukuOsob(wiersze, TabelaOsob, platform::time::now()), uklad);
    BarOsob->setValue(0);
    if (wydrukowano)
        ZapiszZdarzenieKonfiguracji(KodWydrukuListyOsob, QString(), BezUrzadzenia,
                                    OsobaDziennika{sesja().IdOperatora(), QString()});
}
