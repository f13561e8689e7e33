#pragma once

// The persons window: a child of the main window with the list of persons in
// a grid, the action panel below it, and the editors, frames and lists laid
// over the grid while the operator edits a person. Each concern of the window
// lives in its own file (FOsoby_*.cpp), named beside its members below.

#include "core/Wiadomosc.h"
#include "db/DbError.h"
#include "tables/Osoby.h"
#include "tables/OsobyWTerminalu.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/SimpleCombo.h"

#include <QString>

#include <memory>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDate;
class QMouseEvent;
class QRubberBand;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class PoleObrazu;
struct WidokZmianOsoby;

namespace platform::ui {
class DataControl;
class DataGrid;
class FlexGrid;
class Label;
class LabelMenu;
}  // namespace platform::ui
namespace platform::serial {
class SerialPort;
}
class CzytnikInterfejsu;

class FOsoby : public platform::ui::Form {
    Q_OBJECT
public:
    FOsoby();
    ~FOsoby() override;

    // ===================================================================
    // Controls (made by UtworzKontrolki, FOsoby.cpp). Every frame, editor
    // and list starts hidden; the handlers that use them show and hide them.
    // ===================================================================

    // The persons shown (the list query) and the grid bound to it.
    platform::ui::DataControl* DatOsoby;
    platform::ui::DataGrid* DataGridOsob;

    // The panel below the grid: the action buttons 0..9 and 11..18 (there is
    // no button 10), the import button, the progress bar and the notice.
    QFrame* Picture1;
    platform::ui::ControlArray<QPushButton> ComAkcja;
    QPushButton* CommandImport;
    QProgressBar* BarOsob;
    platform::ui::Label* KomunikatOsob;

    // The details of the chosen person: captions Label3 and values Label4
    // (0..7), the value editor Text1, the close / PIN / card buttons
    // Command2(0..2), the devices button Command1, the person's devices.
    QGroupBox* FrameDaneOsoby;
    platform::ui::ControlArray<platform::ui::Label> Label3;
    platform::ui::ControlArray<platform::ui::Label> Label4;
    QLineEdit* Text1;
    platform::ui::ControlArray<QPushButton> Command2;
    QPushButton* Command1;
    platform::ui::FlexGrid* FlexGridUprawnien;
    platform::ui::Label* Label5;

    // One check box per device (filled by ZaladujUrzadzenia).
    QGroupBox* FrameUrzadzen;
    platform::ui::ControlArray<QCheckBox> CheckDepo;

    // The photo and the finder: the frame with the photo, the label "BRAK",
    // the frame's title and its buttons add, delete, close (DodajUsun 0..2);
    // the finder's rows (ListaWierszy, the list under the text of the person
    // picker Lista below) read through DatListy.
    QGroupBox* FrameZdjecia;
    PoleObrazu* ZdjecieOsoby;
    platform::ui::Label* LBrak;
    platform::ui::Label* LabelZdjecia;
    platform::ui::ControlArray<QPushButton> DodajUsun;
    platform::ui::DataControl* DatListy;
    QListView* ListaWierszy;

    // The operator rights of a person: boxes 0..7 (bit 2^i), the title, the
    // person, the accept button.
    QGroupBox* FrameUprawnienia;
    platform::ui::ControlArray<QCheckBox> Uprawnienia;
    platform::ui::Label* Label1;
    platform::ui::Label* LabelUprawnienia;
    QPushButton* CommandOK;

    // The right button's menu over the grid: labels 0..11.
    QFrame* FrameDodajUsun;
    platform::ui::ControlArray<platform::ui::Label> WyborAkcji;

    // Editors laid over a grid cell: departments, text, a choice list (the
    // languages, a device row's access mode), the key-position choice, the
    // person picker, the calendar of the validity dates.
    QComboBox* Combo;
    QLineEdit* Text2;
    QListWidget* ListBox;
    QListWidget* ListaWyboru;
    platform::ui::SimpleCombo* Lista;
    QCalendarWidget* WyborDaty;

    // ===================================================================
    // The window, its layout, summary and notice (FOsoby.cpp)
    // ===================================================================

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Click();

    // Enables the controls that follow the operator's rights (this window's
    // rows of the rights table); run whenever the session's rights change.
    void ZastosujUprawnienia();

    // Puts the persons summary into the caption: "Wykaz użytkowników
    // systemu. Ilość wpisów - N   Ilość osób z flagą "Aktywny" - M" (texts
    // 463, 461, 462), N the persons in use, M those of them with Aktywny set,
    // and leaves the default list in the grid. The start-up leaves it to the
    // window's first layout: nothing of the persons is read before.
    void PodsumowanieOsob();

    // Lays the window out inside the main window, refreshes the summary and
    // the pending-changes notice.
    void UlozOknoOsob();

    // A notice in the label under the buttons (every notice of the window
    // goes through here: the label is placed for its text).
    void PokazKomunikat(const QString& tekst);
    // Enables or disables the action that leads to the device window to send
    // the changes (ComAkcja 15): a confirmed send of persons disables it.
    void UstawPrzejscieDoWysylki(bool wlaczone);

    // Shows what a push of a person change into the device rows came to
    // (WprowadzZmianyOsoby): the notice in white, its text, the send action
    // enabled, the beep, a failure's message; after a removal the persons
    // are read anew and the row before the freed one becomes current.
    // (FOsoby_ZmianyOsoby.cpp)
    void PokazZmianyOsoby(const WidokZmianOsoby& widok);

    // A database failure in a handler of this window: the message with the
    // database's description (for a person of the list not read yet or gone
    // since, texts 561 and 562), the pending row edit cancelled, the editors
    // and lists hidden, the grid shown and enabled.
    void ObsluzBladBazy(const platform::db::DbError& blad);
    // Runs a handler's work, a database failure handled as above. False when
    // it failed.
    template <class Praca>
    bool ChronBaze(Praca&& praca);

    // Moving the detail frame by drag and drop.
    void FrameDaneOsoby_MouseDown(int Button, int Shift, float X, float Y);
    void FrameDaneOsoby_DragDrop(float X, float Y);
    void Form_DragDrop(float X, float Y);
    void Command1_Click();
    void Command2_Click(int Index);
    void CommandImport_Click();

    // Shows `lista` in the grid, read anew (the first person current).
    // Throws platform::db::DbError; the grid is then empty. A header click
    // orders the list shown anew, keeping its condition.
    void PokazListeOsob(const ListaOsob& lista);
    const ListaOsob& ListaNaEkranie() const { return ListaOsobNaEkranie; }

    // --- The configuration database copied over (a backup or a restore) ---
    // The current record of the persons shown (1-based; 0 none).
    int PozycjaOsob() const;
    // Lets go of the configuration database: the data controls closed.
    void ZwolnijBazeOsob();
    // Shows every person in use, ordered by ID, read anew, and puts the
    // current record back on `pozycja` when the rows reach it. A database
    // that can't be read leaves the list empty, without a message.
    void OtworzBazeOsob(int pozycja);

    // ===================================================================
    // Texts in the interface language (FOsoby_Teksty.cpp)
    // ===================================================================

    void JezykFormOsoby();

    // ===================================================================
    // The grid: frames from a press, keys, sorting, the name typed into
    // the grid (FOsoby_Siatka.cpp)
    // ===================================================================

    void DataGridOsob_MouseDown(int Button, int Shift, float X, float Y);
    void DataGridOsob_KeyDown(int KeyCode, int Shift);
    void DataGridOsob_RowColChange(int LastRow, int LastCol);
    void DataGridOsob_HeadClick(int ColIndex);
    void DataGridOsob_ColEdit(int ColIndex);
    void DataGridOsob_Change();
    void DataGridOsob_AfterColEdit(int ColIndex);
    void DataGridOsob_DragDrop(float X, float Y);

    // ===================================================================
    // The person's details (FOsoby_DaneOsoby.cpp)
    // ===================================================================

    // Shows the person of the grid's current row in the detail frame: the
    // eight values, the photo (the frame hidden without one), the person's
    // device rows in FlexGridUprawnien (or the notice Label5) and their
    // boxes ticked. With the frame closed, or after a press outside the ID
    // column, it only hides the details and the photo. Without a current row
    // the frame keeps what it showed; a row whose person is not read yet
    // (another computer's lock) or is gone closes the frames; another row
    // that can't be read is shown once with the database's description and
    // changes nothing.
    void WyswietlDaneOsoby();
    // Stores the editor's text into the field behind IndeksPola: a detail
    // value (0..7) into the person's row, a slot (10..17) into the person's
    // row of the device IdTermWiersza (normalised, the row's slots packed,
    // the date stamp). A save that fails is shown once; the line or the
    // cell then shows the stored value and nothing is announced.
    void ZapiszZmiany();
    // One check box per device in the devices frame, in columns of ten.
    void ZaladujUrzadzenia();

    // ===================================================================
    // Card reading (FOsoby_Karta.cpp)
    // ===================================================================

    // Reads a card for the person of the grid's current row and stores it.
    void OdczytajKarteOsoby();

    // ===================================================================
    // Editing in the grid and the detail panel (FOsoby_Edycja.cpp)
    // ===================================================================

    void DataGridOsob_MouseUp(int Button, int Shift, float X, float Y);
    void DataGridOsob_Click();
    void Text2_Change();
    void Text2_GotFocus();
    void Text2_KeyDown(int KeyCode, int Shift);
    void Text2_Validate();
    void Text2_LostFocus();
    void Text1_Change();
    void Text1_KeyDown(int KeyCode, int Shift);
    void Text1_LostFocus();
    void Label4_Click(int Index);
    // Commits the current person row: a free slot taken into use, the name
    // pushed into the person's device rows, journal 512, the notice.
    void ZmienNazwisko();
    // The choice list's handlers (the languages of the grid; a device row's
    // access mode).
    void ListBox_DblClick();
    void ListBox_KeyDown(int KeyCode, int Shift);
    void ListBox_LostFocus();
    void ListBox_MouseDown(int Button, int Shift, float X, float Y);

    // ===================================================================
    // Validity dates and the calendar (FOsoby_Kalendarz.cpp)
    // ===================================================================

    void WyborDaty_DateDblClick(const QDate& dzien);
    void WyborDaty_KeyUp(int KeyCode, int Shift);
    void WyborDaty_MouseUp(int Button, int Shift, float X, float Y);

    // ===================================================================
    // Person slots and IDs (FOsoby_Sloty.cpp)
    // ===================================================================

    // A new person on the first free slot of 1..9999, or on the first of
    // the IDs from 1000 on: the slot becomes the grid's current row, listed
    // with every slot of its range, for the operator to type the name.
    void DodajNowaOsobe();
    void DodajID1000();
    // Person `Id` (1..31999) taken into use under `Nazwisko` and made the
    // current row of the persons in use.
    void DodajOsobezID(int Id, const QString& Nazwisko);
    // Asks the new person's ID (texts 288, 289) and name (text 290, cut to
    // 40 characters), then DodajOsobezID; an ID that is no whole number from
    // 1 to 31999 does nothing, without a message.
    void DodajOsobePoID();
    // Removes the person of the grid's current row after the confirmation:
    // the person's device rows withdrawn, the slot freed.
    void UsunOsobe();

    // ===================================================================
    // Operator rights and the PIN window (FOsoby_Uprawnienia.cpp)
    // ===================================================================

    void UprawnieniaOsob();
    void Uprawnienia_Click(int Index);
    void CommandOK_Click();
    void WpiszPIN();
    // The PIN window was closed or left: the grid takes input again.
    void OknoPINZamkniete();
    // Whether the PIN window opened from here is still on the screen.
    bool OknoPINOtwarte() const;

    // ===================================================================
    // The actions: the buttons and the right button's menu
    // (FOsoby_Akcje.cpp)
    // ===================================================================

    void ComAkcja_Click(int Index);
    void WyborAkcji_Click(int Index);
    // The pointer over a menu label: that label black and bold, the others
    // white.
    void WyborAkcji_MouseMove(int Index, int Button, int Shift, float X, float Y);

    // ===================================================================
    // The person finder (FOsoby_Wyszukiwarka.cpp) and photos
    // (FOsoby_Zdjecia.cpp)
    // ===================================================================

    // Opens the finder: the frame in the middle of the screen, the persons
    // in use listed beside it.
    void SzukajOsoby();
    // The list of the persons in use whose name contains `Filtr`; of those
    // whose card begins with it (no action switches the list to cards).
    void WypelnijListeOsobami(const QString& Filtr);
    void WypelnijListeKartami(const QString& Filtr);
    // The list's events: a click shows the person's photo; Enter or a double
    // click chooses the person (a double click chooses nothing while photos
    // are added); Esc or the right button closes the finder.
    void Lista_Click();
    void Lista_DblClick();
    void Lista_KeyUp(int KeyCode, int Shift);
    void Lista_KeyDown(int KeyCode, int Shift);
    void Lista_MouseDown(int Button, int Shift, float X, float Y);

    // Opens the photo frame for adding and deleting photos: for the person
    // of the details when they are shown, else with the list to choose from.
    void DodajZdjecie();
    void DodajUsun_Click(int Index);
    // Asks for a picture file and makes it the concerned person's photo.
    void WczytajZdjecieOsoby();

    // ===================================================================
    // The card search (FOsoby_SzukajKarty.cpp)
    // ===================================================================

    void SzukajKarty();
    // Reads the persons listed anew and makes the first whose card is `Karta`
    // the current row, adding it to the grid's selection; false (the
    // selection as it was) when no one listed has it.
    bool ZnajdzOsobePoKarcie(const QString& Karta);

    // ===================================================================
    // Departments (FOsoby_Dzialy.cpp), the printed list
    // (FOsoby_Wydruk.cpp), CSV export (FOsoby_Eksport.cpp) and import
    // (FOsoby_Import.cpp), the grid's font (FOsoby_Czcionka.cpp)
    // ===================================================================

    // FOsoby_Dzialy.cpp: the department editor Combo over the grid's
    // department cell or the detail panel's department; Enter stores (a new
    // name joins the list's end and ListaDzialow.txt), Esc and the loss of
    // the focus close it.
    void Combo_KeyUp(int KeyCode, int Shift);
    void Combo_LostFocus();

    // FOsoby_Wydruk.cpp: prints the persons listed, page by page, and
    // journals 515 naming the operator.
    void WydrukOsob();
    // The printed list's column header, from the grid's captions.
    void TekstTabeliOsob();
    // FOsoby_Eksport.cpp: the persons listed with their devices, as a
    // ";"-separated text through the save-as routine.
    void EksportOsob();
    // Person `IdOsoby`'s device lines of the export, every line after the
    // first preceded by `prefiks` (the person's fields). Throws
    // platform::db::DbError when the rows can't be read.
    QString DodajUprawnienia(double IdOsoby, const QString& prefiks);
    // FOsoby_Import.cpp: persons from a text file with a chosen separator.
    void ImportujOsobyZCsv();
    // FOsoby_Czcionka.cpp: the grid's letters a step larger or smaller.
    void WiekszeLitery();
    void MniejszeLitery();

private:
    void UtworzKontrolki();
    // Each concern connects its controls' signals to its handlers.
    void PodlaczOkno();        // FOsoby.cpp
    // FOsoby.cpp
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;
    void UtworzPanel();
    void UtworzRamkeDanych();
    void UtworzRamkiIEdytory();
    void UlozPanelKompaktowo();
    // Column 10 at 1700 and the last column the rest of the grid's width,
    // less the 600 twips the design leaves for the record selectors and the
    // vertical scroll bar, so the columns fit the grid.
    void UlozOstatniaKolumne();
    // The notice under the progress bar and as wide, or wider where its text
    // needs it: on to the panel's right edge, then further left, as far as
    // the buttons' row begins.
    void UlozKomunikat();
    void PoszerzPrzyciskiDoNapisow();
    // The detail frame's drag by the mouse (true: the event was the drag's).
    bool PrzeciagnijRamkeDanych(QWidget* ramka, QEvent* zdarzenie);
    void UpuscRamkeDanych(QPoint p);
    void PrzypnijRamkiDoDanych();
    // FOsoby_DaneOsoby.cpp
    void SzerokoscPodpisowDanych();
    void ZmiescRamkiDanych();
    // The captions and values right of the devices grid, the details frame
    // around them and the photo frame at its right, kept inside the window.
    void UlozDaneObokSiatki();
    // The most the devices grid may take (twips): the window's width less
    // what the details frame needs beside it, its values as wide as designed.
    int NajszerszaSiatkaUprawnien() const;
    void PokazZmianyDoWyslania();
    // The default list of the configuration database as the data control's
    // source, not read yet.
    void UstawListeDomyslna();
    void PokazPodsumowanie(const LiczbaOsob& liczba);
    // The counts of the summary, kept with the list they were counted with
    // (counted again once the list is read anew).
    std::optional<LiczbaOsob> LiczbaOsobListy;
    // The list the grid shows (its condition and order).
    ListaOsob ListaOsobNaEkranie = ListaOsobWUzyciu();
    void PodlaczSiatke();      // FOsoby_Siatka.cpp
    // FOsoby_Siatka.cpp
    void UstawKolumnySiatki();
    void PodlaczEdytory();     // FOsoby_Edycja.cpp
    // FOsoby_Edycja.cpp
    void OtworzMenuAkcji(float X, float Y);
    void OtworzText2();
    void OtworzDzialNadSiatka(int kolumna);
    void OtworzListeJezykow();
    void ZamknijListe();
    bool PrzelaczFlage(const QString& pole);
    void PrzelaczAktywny();
    void PrzelaczMonitorowana();
    void PrzelaczDostepDoProgramu();
    // The text of the grid's current cell, and a text written into it (the
    // current row changes; the row is saved by its own save).
    QString TekstBiezacejKomorki() const;
    void WpiszDoBiezacejKomorki(const QString& tekst);
    // Saves the current person row and shows it in the grid.
    void ZapiszWierszOsoby();
    // FOsoby_Sloty.cpp
    // Whether saving the current row takes a slot into use: a free slot, or
    // the one a new person's action offered (which another computer may
    // have taken since).
    bool ZajmowaneMiejsce() const;
    // Saves the current row, a slot being taken into use. False when
    // another computer took the slot in the meantime: nothing is written,
    // the operator is told, and the list read again shows who holds the ID.
    bool ZapiszZajecieMiejsca();
    // The slot the last new person's action offered, until it is taken into
    // use or another list is shown (0: none).
    long MiejsceOferowane = 0;
    // The department editor was opened over the grid (else over the detail
    // panel's label).
    bool DzialZSiatki = false;
    void PodlaczKalendarz();   // FOsoby_Kalendarz.cpp
    // FOsoby_Kalendarz.cpp
    // A release over a validity column: the calendar at the cell, or with
    // Shift alone the day cleared.
    void DataWaznosci(int kolumna, int wiersz, int Shift);
    void UstawDzienWaznosci(const QDate& dzien);
    void ZamknijKalendarz();
    void PodlaczUprawnienia(); // FOsoby_Uprawnienia.cpp
    // FOsoby_Sloty.cpp
    // The person of the grid's current row, read for an action: its ID and
    // name, the grid disabled until the action ends; text 45 and nothing
    // when there is no current row. Throws DbError for a row without its
    // person (not read yet for another computer's lock, gone since), so
    // that no action goes on with a person without an ID.
    struct WybranaOsoba {
        QString id;
        QString nazwisko;
    };
    std::optional<WybranaOsoba> OdczytajWybranaOsobe();
    // The persons listed by the record source read anew (twice, a pause
    // between) and person `id` made the current row.
    void PokazOsobe(long id);
    // FOsoby_Uprawnienia.cpp
    // The rights panel's person made the current row again when the list
    // moved meanwhile; false when it is no longer listed.
    bool WrocDoOsobyUprawnien();
    // The rights panel's person (the record's bookmark), while it is shown.
    std::optional<qlonglong> ZakladkaUprawnien;
    // FOsoby_Akcje.cpp
    void PodlaczAkcje();
    // The action of a button and of a menu label; false when the common end
    // (the menu hidden, the grid enabled) is to be left out.
    bool AkcjaPrzycisku(int Index);
    void AkcjaMenu(int Index);
    void ZakonczAkcje();
    void PrefiksKart();
    enum class WypelnienieKarty { Zerami, Spacjami };
    void WpiszNumerKarty(WypelnienieKarty wypelnienie);
    void UsunKarte();
    bool ListaNieaktywnych();
    void ListaObecnych();
    void PrzejdzDoWysylki();
    platform::ui::LabelMenu* MenuAkcji = nullptr;
    // FOsoby_Wyszukiwarka.cpp
    void PodlaczWyszukiwarke();
    // The list filled with `lista`, showing the column `pokazana`.
    void WypelnijListe(const ListaOsob& lista, const QString& pokazana);
    // The list beside the photo frame, the frame as high as the list.
    void PolozListe();
    // The ID of the list's chosen row as text (the row chosen with the
    // arrows or the mouse, else the first whose name begins with the typed
    // text); empty for none.
    QString TekstWiazany() const;
    long IdZListy() const;
    // Person `IdOsoby` chosen in the grid: every person in use listed by ID,
    // the person current and added to the selection. Nothing for an ID below
    // 1. False, with text 45, when the ID is no longer in use (the list is
    // then that of every person in use, nobody chosen).
    bool ZaznaczOsobeWSiatce(long IdOsoby);
    // The chosen person's details shown.
    void PokazDaneWybranej();
    void ZamknijWyszukiwarke();
    // The frame is open for photos (the double click then chooses nothing).
    bool TrybZdjecia = false;
    // The list shows cards instead of names; every action clears it.
    bool ListaPoKartach = false;
    // FOsoby_Zdjecia.cpp
    void PodlaczZdjecia();
    // The add and delete buttons share the row beside the close button by
    // the room their captions need, in a smaller font where the row is too
    // short for them (German).
    void UlozPrzyciskiZdjecia();
    // The person the photo buttons act on: the details' person while they
    // are shown, else the list's chosen one.
    std::optional<long> OsobaZdjecia() const;
    void UsunZdjecie();
    // The person's photo in the frame, nothing when it has none; and as the
    // finder's click shows it (a bitmap in its place, "BRAK" for none).
    void PokazZdjecieOsoby(long IdOsoby);
    void PokazZdjecieZListy(long IdOsoby);

    // ===================================================================
    // Departments, the printed list, the export and the import
    // ===================================================================

    // FOsoby_Dzialy.cpp
    void PodlaczDzialy();
    void ZatwierdzDzial(const QString& wpisany);
    bool DzialNaLiscie(const QString& nazwa) const;
    // The name added to the editor's list and the file; the message of a
    // full list or a file that can't be written, for the caller to show.
    std::optional<Wiadomosc> DodajDzial(const QString& nazwa);
    void ZamknijDzial();
    // FOsoby_Wydruk.cpp
    // The printed list's column header (TekstTabeliOsob).
    QString TabelaOsob;
    // FOsoby_Eksport.cpp
    // The export block of row `pozycja` of the persons listed; the person is
    // added to `spozaStrony` when its texts hold a character Windows-1250 has not.
    QString EksportujOsobe(int pozycja, QStringList* spozaStrony = nullptr);
    // FOsoby_Import.cpp
    struct PostepImportu;
    bool ImportujLinie(PostepImportu& postep, int numer, const QString& linia);

    // ===================================================================
    // Window-level state
    // ===================================================================

    // The place of the last press on the grid: column (-1 outside the
    // columns), visible row (0 the first shown, -1 outside the rows), button.
    int KolumnaGridu = 0;
    int WierszGridu = 0;
    int PrzyciskMyszy = 0;
    // A name is being typed into the grid's column 1, and its text changed.
    bool EdycjaNazwiska = false;
    bool ZmianaNazwiska = false;
    // The grab point inside the detail frame when its drag started.
    float ChwytX = 0;
    int ChwytY = 0;
    // The same in pixels, and the frame's outline that follows the pointer
    // while it is dragged.
    QPoint ChwytRamki;
    QRubberBand* ZarysRamki = nullptr;
    // The text of Text1 or Text2 changed since the editor opened.
    bool TekstZmieniony = false;
    // The detail value (Label4 element) being edited.
    int IndeksPola = 0;
    // The validity column the calendar edits: "OdKiedy", "DoKiedy" or empty.
    QString KolumnaDaty;
    // The rights boxes are being set from the stored value.
    bool WypelnianieUprawnien = false;
    // The choice list was opened over the persons grid (not the devices').
    bool ListaNadSiatkaOsob = false;

    // ===================================================================
    // The details' devices: the device boxes and the adding of the person
    // to a device (FOsoby_Urzadzenia.cpp), the devices grid and its mode
    // list (FOsoby_SiatkaUprawnien.cpp), the position list
    // (FOsoby_ListaStanowisk.cpp), the detail values and slots saved
    // (FOsoby_DaneOsoby.cpp)
    // ===================================================================
public:
    // A release over a device box: a box ticked adds the shown person to
    // the device (a refusal unticks it); unticking stores nothing.
    void CheckDepo_MouseUp(int Index, int Button, int Shift, float X, float Y);
    // Adds person `IdOsoby` to device `IdTerm` (four digits) with access
    // mode 2, refused for an ID the device doesn't take (text 339), a person
    // in it already (texts 12, 13; the boxes set again from the stored
    // rows) and a full device (text 470). The new row is shown in the
    // devices grid and announced (ComAkcja 15, text 374); a row that can't
    // be saved is shown once. False when nothing was added (the box is then
    // unticked, but for a person already in the device).
    bool DodajOosobeDoUrzadzenia(bool Aktywny, long IdOsoby, const QString& IdTerm, const QString& Nazwisko,
                                 int Typ);
    // The devices grid: the column and row under a press (borders belong to
    // no cell), and the click that opens the editor of the cell pressed.
    void FlexGridUprawnien_MouseDown(int Button, int Shift, float X, float Y);
    void FlexGridUprawnien_Click();
    // Fills the position list for slot code `Kod` of device `IdTerm`, shows
    // it and chooses the item of the code.
    void WyborStanowiska(const QString& IdTerm, const QString& Kod);
    void ListaWyboru_DblClick();
    void ListaWyboru_KeyDown(int KeyCode, int Shift);
    void ListaWyboru_LostFocus();
    void ListaWyboru_MouseDown(int Button, int Shift, float X, float Y);
    // The person the details show (0 before any).
    long OsobaPanelu() const { return IdOsobyPanelu; }
    // The person's device rows as the grid shows them (its copy of the last
    // fill, with the edits stored since).
    const std::vector<UrzadzenieOsoby>& WierszeSiatkiUprawnien() const { return WierszeUprawnien; }

private:
    void PodlaczUrzadzeniaOsoby();
    // FOsoby_SiatkaUprawnien.cpp
    void PodlaczSiatkeUprawnien();
    // The grid filled with `wiersze` and laid out (its columns, its height
    // for at most ten rows, the frame's height); an empty list hides it and
    // shows the notice.
    void PokazWierszeUprawnien(const std::vector<UrzadzenieOsoby>& wiersze);
    // The grid's width and its columns' for its titles (with their blanks)
    // and its texts: no text cut, a horizontal bar where the room is short.
    void UlozKolumnyUprawnien(const QStringList& naglowki);
    // The grid emptied and hidden (rows that can't be read).
    void WyczyscWierszeUprawnien();
    // Grid row `wiersz` (1..) shows its row of the copy.
    void PokazWierszUprawnien(int wiersz);
    // The rows of the person shown read again into the grid; false when
    // they can't be read (the grid is then emptied).
    bool CzytajWierszeUprawnien();
    // The send action lit and text 374: a change waits to be sent.
    void ZglosZmianyUprawnien();
    void OtworzListeTrybow();
    void PrzelaczAktywnyUrzadzenia();
    // The mode `indeks` (text `tryb`) chosen for the edited row.
    void ZapiszTrybUrzadzenia(int indeks, const QString& tryb);
    // FOsoby_ListaStanowisk.cpp
    void PodlaczListeStanowisk();
    // FOsoby_DaneOsoby.cpp
    // The slot edit of ZapiszZmiany: `wartosc` into slot IndeksPola - 10 of
    // the grid's current row.
    void ZapiszSlot(const QString& wartosc);
    // The detail value `IndeksPola` (0..7) stored; false when the row was
    // not saved.
    bool ZapiszPoleOsoby(const QString& tekst);
    // FOsoby_Edycja.cpp: ZmienNazwisko with its outcome (false: the row was
    // not saved).
    bool ZatwierdzNazwisko();

    // The person the details show (its ID), written by WyswietlDaneOsoby.
    long IdOsobyPanelu = 0;
    // The device of the devices-grid row being edited.
    QString IdTermWiersza;
    // The devices grid's column under the last press (2..11), 0 for none.
    int KolumnaUprawnien = 0;
    // The grid's own copy of the rows it shows.
    std::vector<UrzadzenieOsoby> WierszeUprawnien;
    // Why the devices frame has no boxes (no device, or a table that can't
    // be read), told when the frame is opened.
    std::optional<Wiadomosc> BrakUrzadzen;

    // ===================================================================
    // Card readers: reading a person's card (FOsoby_Karta.cpp), the card
    // search (FOsoby_SzukajKarty.cpp)
    // ===================================================================

    // The interface reader's serial port, made on first use.
    std::shared_ptr<platform::serial::SerialPort> Comm;
    platform::serial::SerialPort& PortCzytnikaKart();
    // Asks for the interface reader's port while PortCzytnika is 0 (text 450
    // and again for a port outside 1..255); false when the operator gives
    // none. 255 is the USB reader.
    bool ZapytajOPortCzytnika();
    // The window and its grid disabled or given back around a reading.
    void ZablokujOknoNaOdczyt(bool zablokuj);
    // The two reads of the interface reader for person IdOsoby (0 in prefix
    // mode); the port was opened.
    void OdczytajKarteInterfejsem(long IdOsoby);
    // The USB reader: with IdOsoby 0 outside prefix mode it only looks up
    // the owner of the card presented.
    void OdczytajKarteCzytnikiemUSB(long IdOsoby);
    // A card read stored for person IdOsoby unless someone holds it (text 38
    // on red for 2 s); the interface reader is let go of first.
    void ZapiszOdczytanaKarte(long IdOsoby, const QString& numer, bool interfejs);
    // Karta of person IdOsoby's row set, journal 506, code 1 pushed; text 45
    // and false when the person is no longer there.
    bool ZapiszKarteOsoby(long IdOsoby, const QString& numer);
    // The end of a reading: the reader let go of, the pop-up hidden, the
    // persons read anew with person IdOsoby current, the window given back.
    void ZakonczOdczytKarty(long IdOsoby);
    // The card search's owner of a field read (FOsoby_SzukajKarty.cpp).
    void SzukajWlasciciela(CzytnikInterfejsu& czytnik, const QString& pole);
};

template <class Praca>
bool FOsoby::ChronBaze(Praca&& praca)
{
    try {
        praca();
        return true;
    } catch (const platform::db::DbError& blad) {
        ObsluzBladBazy(blad);
        return false;
    }
}

// The caption of the persons summary for the given counts.
QString TekstPodsumowaniaOsob(long osobWUzyciu, long osobAktywnych);
