/*
 * Steps a grid's font and scales its rows and columns with it, taking the header's present font
 * and the old row height as the starting point.
 */
#include "common/RozmiarCzcionkiSiatki.h"

#include "ui/DataControl.h"
#include "ui/DataGrid.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <cmath>

double KrokCzcionkiSiatki(double rozmiar, double krok)
{
    return std::clamp(rozmiar + krok, NajmniejszaCzcionkaSiatki, NajwiekszaCzcionkaSiatki);
}

bool ZmienCzcionkeSiatki(platform::ui::DataGrid& siatka, double krok)
{
    QFont czcionka = siatka.horizontalHeader()->font();
    const double rozmiar = czcionka.pointSizeF();
    const double nowy = KrokCzcionkiSiatki(rozmiar, krok);
    // At a bound the clamp gives back the very same value (28 + 1 becomes 28), so an exact
    // comparison is enough.
    if (nowy == rozmiar)
        return false;
    const int wysokosc = siatka.verticalHeader()->defaultSectionSize();

    czcionka.setPointSizeF(nowy);
    siatka.horizontalHeader()->setFont(czcionka);
    siatka.setFont(czcionka);
    const int nowaWysokosc = QFontMetrics(czcionka).height() + 6;
    siatka.verticalHeader()->setDefaultSectionSize(nowaWysokosc);

    // Rows going from 20 to 24 give 1.2, so a 1000-twip column becomes 1200; columns of width 0
    // stay at 0.
    const double r = double(nowaWysokosc) / std::max(wysokosc, 1);
    platform::ui::RecordsetModel& kolumny = siatka.columns();
    for (int c = 0; c < kolumny.columnCount(); ++c)
        if (const int szerokosc = kolumny.widthTwips(c); szerokosc > 0)
            kolumny.setWidthTwips(c, int(std::lround(szerokosc * r)));
    return true;
}
