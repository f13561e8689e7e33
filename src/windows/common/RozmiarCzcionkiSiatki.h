#pragma once

// The font size buttons of the persons grids (device window and persons
// window): the header and the cells step together, within 6..28 points, and
// the columns widen or narrow with the rows so that they keep their
// proportions.

namespace platform::ui {
class DataGrid;
}

inline constexpr double NajmniejszaCzcionkaSiatki = 6;
inline constexpr double NajwiekszaCzcionkaSiatki = 28;

// The size `rozmiar` stepped by `krok` points, kept within the bounds.
double KrokCzcionkiSiatki(double rozmiar, double krok);

// Steps the grid's header and cell font by `krok` points (within the
// bounds); the row height follows the font and every column's width is
// multiplied by the new row height over the old. False when the size stays
// (a bound reached): nothing changes then.
bool ZmienCzcionkeSiatki(platform::ui::DataGrid& siatka, double krok);
