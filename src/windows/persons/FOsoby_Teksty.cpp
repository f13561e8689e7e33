// The persons window: its texts in the interface language, set once at load.
#include "persons/FOsoby.h"

#include "core/PodajTekst.h"
#include "state/Opcje.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

void FOsoby::JezykFormOsoby()
{
    platform::ui::RecordsetModel& kolumny = DataGridOsob->columns();
    const std::pair<int, int> podpisy[] = {{1, 770}, {2, 771}, {3, 772}, {7, 773}, {8, 774}, {9, 775}, {11, 776}};
    for (const auto& [kolumna, tekst] : podpisy)
        kolumny.setCaption(kolumna, PodajTekst(tekst));
    // "&Język": the menu's accelerator mark is dropped.
    kolumny.setCaption(10, PodajTekst(873).mid(1, 15));
    // A row whose person is not read (another computer's lock), is gone
    // since or can't be read says so in the name's column, never as a
    // person without a name.
    kolumny.setRowPlaceholders({1, PodajTekst(558), PodajTekst(559), PodajTekst(560)});

    setWindowTitle(PodajTekst(778));
    // The finder's list of persons, as a screen reader names it.
    Lista->setAccessibleName(PodajTekst(406));

    const int menu[] = {780, 781, 782, 783, 784, 785, 786, 787, 788, 766, 767, 537};
    for (int i = 0; i <= 11; ++i)
        WyborAkcji(i).setText(PodajTekst(menu[i]));

    const std::pair<int, int> podpowiedzi[] = {{0, 780}, {1, 780}, {2, 782}, {3, 783}, {4, 784}, {5, 785},
                                               {6, 786}, {7, 787}, {8, 789}, {9, 790}, {11, 766}, {13, 537}};
    for (const auto& [przycisk, tekst] : podpowiedzi)
        ComAkcja(przycisk).setToolTip(PodajTekst(tekst));
    // The list of inactive persons is offered in Polish only.
    ComAkcja(12).setEnabled(opcje().BazaJezyka == 1000);
    ComAkcja(13).setText(PodajTekst(3));
    ComAkcja(15).setToolTip(QStringLiteral("Sprawdź wprowdzone zmiany"));

    for (int i = 0; i <= 7; ++i)
        Uprawnienia(i).setText(PodajTekst(791 + i));
    Label1->setText(PodajTekst(799));
    CommandOK->setText(PodajTekst(800));

    DodajUsun(0).setText(PodajTekst(801));
    DodajUsun(1).setText(PodajTekst(802));
    UlozPrzyciskiZdjecia();
    LBrak->setText(PodajTekst(911));
}
