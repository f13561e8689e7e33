// The persons window's grid: the frames a press opens, keys, sorting by a
// header, the name typed straight into the grid.
#include "persons/FOsoby.h"

void FOsoby::PodlaczSiatke() {}
void FOsoby::DataGridOsob_MouseDown(int, int, float, float) {}
void FOsoby::DataGridOsob_KeyDown(int, int) {}
void FOsoby::DataGridOsob_RowColChange(int, int) {}
void FOsoby::DataGridOsob_HeadClick(int) {}
void FOsoby::DataGridOsob_ColEdit(int) {}
void FOsoby::DataGridOsob_Change() {}
void FOsoby::DataGridOsob_AfterColEdit(int) {}
void FOsoby::DataGridOsob_DragDrop(float, float) {}
