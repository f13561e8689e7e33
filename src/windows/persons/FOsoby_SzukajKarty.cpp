// The persons window: the search of a person by a card read, and the owner
// of a card among the persons listed.
#include "persons/FOsoby.h"

#include "db/Recordset.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

void FOsoby::SzukajKarty() {}

bool FOsoby::ZnajdzOsobePoKarcie(const QString& Karta)
{
    DatOsoby->refresh();
    platform::db::Recordset& osoby = DatOsoby->recordset();
    if (!osoby.find(QStringLiteral("Karta"), Karta, 1)) {
        if (DatOsoby->recordCount() > 0)
            DatOsoby->setAbsolutePosition(1);
        return false;
    }
    DatOsoby->repositioned();
    QList<qlonglong> zaznaczone = DataGridOsob->selBookmarks();
    if (!zaznaczone.contains(osoby.bookmark()))
        zaznaczone << osoby.bookmark();
    DataGridOsob->setSelBookmarks(zaznaczone);
    return true;
}
