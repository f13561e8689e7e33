// The persons window: the CSV export of persons.
#include "persons/FOsoby.h"

#include "core/TekstyListyOsob.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "events/Eksportuj.h"
#include "tables/OsobyWTerminalu.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <cmath>

// The persons listed, in the grid's order, each with a line per device;
// the grid is hidden while the text is made and then shows the first person.
// Persons whose texts Windows-1250 can't hold are named once the file is
// written: their characters went into it as "?".
void FOsoby::EksportOsob()
{
    QString tekst;
    QStringList spozaStrony;
    const bool zrobiony = ChronBaze([&] {
        platform::db::Recordset& osoby = DatOsoby->recordset();
        const int liczba = osoby.isOpen() ? osoby.recordCount() : 0;
        BarOsob->setMaximum(liczba);
        BarOsob->setValue(0);
        tekst = NaglowekEksportuOsob(windowTitle(), platform::time::now());
        DataGridOsob->hide();
        for (int pozycja = 1; pozycja <= liczba; ++pozycja) {
            // A person not read yet (another computer's lock) stops the
            // export; one deleted since is left out.
            if (osoby.readAt(pozycja))
                tekst += EksportujOsobe(pozycja, &spozaStrony);
            BarOsob->setValue(pozycja);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        if (liczba > 0)
            DatOsoby->moveToPosition(1);
        DataGridOsob->show();
    });
    if (!zrobiony || !Eksportuj(tekst))
        return;
    BarOsob->setValue(0);
    if (!spozaStrony.isEmpty())
        WiadomoscZnakowSpozaStrony(spozaStrony).pokaz();
}

QString FOsoby::EksportujOsobe(int pozycja, QStringList* spozaStrony)
{
    const OsobaWykazu osoba = CzytajOsobeWykazu(DatOsoby->recordset(), pozycja);
    if (const std::optional<QString> nazwana = OsobaSpozaStronyKodowej(osoba); nazwana && spozaStrony)
        *spozaStrony << *nazwana;
    const QString pola = PolaEksportuOsoby(osoba);
    return pola + DodajUprawnienia(osoba.IdOsoby.toDouble(), pola);
}

// Rows that can't be read stop the export: they are never written as no
// device.
QString FOsoby::DodajUprawnienia(double IdOsoby, const QString& prefiks)
{
    QString blad;
    const std::optional<std::vector<UrzadzenieOsoby>> urzadzenia =
        CzytajUrzadzeniaOsoby(long(std::llround(IdOsoby)), &blad);
    if (!urzadzenia)
        throw platform::db::DbError(platform::db::DbErrorKind::Other, blad);
    return TekstUrzadzenOsoby(*urzadzenia, prefiks);
}
