// The persons window: editing a person in the grid and in the detail panel.
#include "persons/FOsoby.h"

void FOsoby::PodlaczEdytory() {}
void FOsoby::DataGridOsob_MouseUp(int, int, float, float) {}
void FOsoby::DataGridOsob_Click() {}
void FOsoby::Text2_Change() {}
void FOsoby::Text2_GotFocus() {}
void FOsoby::Text2_KeyDown(int, int) {}
void FOsoby::Text2_Validate() {}
void FOsoby::Text2_LostFocus() {}
void FOsoby::Text1_Change() {}
void FOsoby::Text1_KeyDown(int, int) {}
void FOsoby::Text1_LostFocus() {}
void FOsoby::Label4_Click(int) {}
void FOsoby::ZmienNazwisko() {}
void FOsoby::ListBox_DblClick() {}
void FOsoby::ListBox_KeyDown(int, int) {}
void FOsoby::ListBox_LostFocus() {}
void FOsoby::ListBox_MouseDown(int, int, float, float) {}
