#pragma once

// The device window: a child of the main window and the hub of the program.
// It shows the device list (DGU) above the persons of the selected device
// (DGO, bound to the data control Baza), the card describing the selected
// device or a person, the state of an access-control panel, the pending-change
// indicators, the report settings and the command panels, and it owns the
// three timers that drive the exchange with the reader program. It is created
// once at start-up, hidden, and then only shown and hidden.
//
// The window's work is spread over files named after the concern:
//   FTerminale.cpp                  controls, layout, load, captions, menus
//   FTerminale_Aktywacja.cpp        what the window does when it becomes active
//   FTerminale_ListaUrzadzen.cpp    the device list
//   FTerminale_OpisUrzadzenia.cpp   the card: device description, person card
//   FTerminale_DaneUrzadzenia.cpp   loading the selected device's values
//   FTerminale_StanUrzadzenia.cpp   the state of an access-control panel
//   FTerminale_StanCzytnika.cpp     the reader program's state in caption and icon
//   FTerminale_OsobyUrzadzenia.cpp  the persons grid's views (a device's persons,
//                                   a person's devices), the name search, the
//                                   rows moved to a renumbered device
//   FTerminale_SiatkaOsob.cpp       the persons grid DGO: columns, typed slots,
//                                   header, keys, mouse, font size
//   FTerminale_WizytowkaOsoby.cpp   the person card filled at the status timer's tick
//   FTerminale_ZmianyOczekujace.cpp the pending-change indicators' commands:
//                                   the pending list and the update command
//   FTerminale_Wysylka.cpp          the send timer
//   FTerminale_PrzepiszUprawnienia.cpp  the rights copy that starts a send of persons
//   FTerminale_Przyciski.cpp        the tool bar's sends, menus and restore
//   FTerminale_TaktStatusu.cpp      the status timer
//   FTerminale_ListaNazwKluczy.cpp  the key-position name panel, the key list window
//   FTerminale_DostepDoKlucza.cpp   the persons who may take a key
//   FTerminale_Raporty.cpp          the report settings panel
//   FTerminale_AlarmDrzwi.cpp       a panel's forced-open alarm and always-open mode
//   FTerminale_GodzinyBramki.cpp    new hours of a time window
//   FTerminale_KopiaKonfiguracji.cpp the configuration backup and restore with
//                                   the reader program paused (TimerKopia)
//   FTerminale_OdbierzKonfiguracje.cpp  taking over a configuration read back from the device
//   FTerminale_Wydruk.cpp           the print and export menu and its reports
//   FTerminale_DodajOsobe.cpp       a person added to the current device, the user limit
//   FTerminale_WyborOsoby.cpp       the person chooser Lista and the print menu's wait on it
//   FTerminale_ListaWyboru.cpp      the choice list of access modes and time windows
//   FTerminale_AkcjeKolumn.cpp      a press on a cell: the column's action
//   FTerminale_MenuAkcji.cpp        the person action menu and the deletion of selected rows
//   FTerminale_Kalendarz.cpp        the calendar: a row's validity or a re-read date
//   FTerminale_WybierzStanowiskoKlucza.cpp  the key position asked for

#include "link/TaktStatusu.h"
#include "link/UzgodnienieKopii.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/LabelMenu.h"
#include "ui/SimpleCombo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class PoleObrazu;
class QCalendarWidget;
class QDate;
struct WynikOdbioru;
struct Wiadomosc;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class WyborGodziny;
struct UstawieniaRaportow;
struct WidokCzytnika;
struct WierszOsobyWydruku;

namespace platform::db {
class Recordset;
}

namespace platform::ui {
class DataControl;
class DataGrid;
class FlexGrid;
}  // namespace platform::ui

class FTerminale : public platform::ui::Form {
    Q_OBJECT
public:
    FTerminale();
    ~FTerminale() override;

    // --- Device list and the persons of the selected device ---
    platform::ui::FlexGrid* DGU;        // the device list, by name
    platform::ui::DataControl* Baza;    // person-in-device rows on the configuration database
    platform::ui::DataGrid* DGO;        // the persons grid, bound to Baza
    platform::ui::SimpleCombo* Lista;   // the person chooser, bound to BazaListy
    platform::ui::DataControl* BazaListy;  // the persons the name search found
    QListWidget* ListBox;               // choice list of access modes and time windows
    QCalendarWidget* WyborDaty;         // date pop-up

    // --- The card: the selected device's description or a person ---
    platform::ui::ControlArray<platform::ui::Label> Wizytowka;  // 0..3; 3 is "Nieaktywny"
    PoleObrazu* Obraz;                  // the device's picture or a panel's door

    // --- Details and state of an access-control panel ---
    platform::ui::ControlArray<QGroupBox> Frame1;  // 1 the panel's state, 2 shown for a BEL depository
    QCheckBox* Aktywne;
    QCheckBox* KontrolaWejsc;
    QCheckBox* FunkcjaSluzy;
    QCheckBox* Dwustronne;
    QCheckBox* Monitoruj;
    QCheckBox* No_Nc;
    QCheckBox* ZawszeOtwarte;
    // Alarm labels, element 0 of each: enabled on colour while the alarm is on.
    platform::ui::ControlArray<platform::ui::Label> SAB;   // housing tamper
    platform::ui::ControlArray<platform::ui::Label> AWP;   // passage failure
    platform::ui::ControlArray<platform::ui::Label> AZAS;  // power supply failure
    platform::ui::ControlArray<platform::ui::Label> ZDO;   // door open too long
    platform::ui::ControlArray<platform::ui::Label> SIL;   // door forced open
    platform::ui::Label* OstatnieZdarzenie;  // the panel's last event
    platform::ui::Label* NazwaST;            // number and name of the panel

    // --- Pending changes, notices, record count ---
    platform::ui::ControlArray<QFrame> Frame2;                  // 0 persons, 1 devices pending
    platform::ui::ControlArray<platform::ui::Label> LAktualizacja;  // in Frame2(0), Frame2(1)
    platform::ui::ControlArray<platform::ui::Label> Label3;     // 0 the panel's connection lamp, 1 waiting notice
    platform::ui::ControlArray<platform::ui::Label> LabelIloscRekordow;  // 0 caption, 1 the count
    platform::ui::Label* Komunikat;      // status line

    // --- Tool bar and menu buttons ---
    QFrame* Pasek;
    platform::ui::ControlArray<QToolButton> Przycisk;  // 0..7: export, clock, sends, printout, restore
    QPushButton* Command1;               // larger persons-grid font
    QPushButton* Command2;               // smaller persons-grid font
    QToolButton* KopiaKonfiguracji;      // configuration backup
    QToolButton* PokazListeNazw;         // key-position name list
    platform::ui::ControlArray<QToolButton> Narzedzia;  // 0 device commands, 1 person actions

    // --- Menu panels (label arrays in a frame) ---
    QFrame* FrameUrzadzen;
    platform::ui::ControlArray<platform::ui::Label> PolecenieUrzadzen;  // 0..9
    QFrame* FrameDodajUsun;
    platform::ui::ControlArray<platform::ui::Label> WyborAkcji;         // 0..5
    QFrame* FrameWydruk;
    platform::ui::Label* Label1;
    platform::ui::ControlArray<platform::ui::Label> Wydruk;             // 0..3
    QGroupBox* FrameListaNazwKluczy;     // movable panel of key-position names
    QListWidget* ListaNazwKluczy;
    // The menus' wiring: a click hides the frame, then runs the handler set
    // with setClickHandler (the device menu's is PolecenieUrzadzen_Click).
    platform::ui::LabelMenu* MenuUrzadzen;
    platform::ui::LabelMenu* MenuAkcji;
    platform::ui::LabelMenu* MenuWydruku;
    platform::ui::LabelMenu* MenuTypuRaportu;

    // --- Report settings ---
    platform::ui::Label* Label2;
    platform::ui::ControlArray<platform::ui::Label> LabelRaport;  // 0, 1: type of report 1, 2
    WyborGodziny* DTPicker1;
    WyborGodziny* DTPicker2;
    QCheckBox* CheckAnalizaPobrania;
    QSpinBox* UpDown1;
    platform::ui::Label* LabCzasZdania;
    QFrame* FrameRaport;
    platform::ui::ControlArray<platform::ui::Label> LabelTypuRaportu;  // 0..3
    // The report, 0 or 1, whose type the open type choice sets; kept between openings.
    int WybranyRaport = 0;

    // --- Timers ---
    QTimer* TimerTerm;     // status, every 500 ms from the load on
    QTimer* TimerWysylka;  // sending, 500 ms, started by a send
    QTimer* TimerKopia;    // backup handshake, 200 ms, started by a backup

    // --- Form state used by the persons grid and the timers ---
    bool WizytowkaDoPokazania = false;  // a person card is to be shown on the next tick
    long IdOsobyDoWizytowki = 0;        // the person of that card (the latest asked for)
    bool OczekiwanieNaWybor = false;    // a person choice is awaited
    bool TrybCofnieciaZdarzen = false;  // the calendar chooses a re-read date
    // What the persons grid shows now; Baza's record source is made from it.
    WidokOsob Widok;
    // The last device view shown (the view a change of all rows returns to).
    WidokOsob BiezacaKwerenda;
    // The person chooser was opened to add a person (else to show a
    // person's devices).
    bool ZnalezionoOsobe = false;
    // What the choice list ListBox is open for; a header click sets 100 + the column.
    int KolumnaWyboru = 0;
    // The card shows a person (the status timer then leaves its first line
    // alone); the device description lowers it.
    bool WizytowkaOsoby = false;
    // The report settings are being put into the controls: their change
    // handlers save nothing meanwhile.
    bool WczytywanieRaportu = false;
    // The parameters of the selected panel are being edited: the status
    // timer leaves the panel frame alone; a confirmed send of a TROM panel's
    // records lowers it.
    bool EdycjaParametrowUrzadzenia = false;
    // Offset of the grab point inside the panel being dragged, in twips.
    double PrzesuniecieX = 0;
    double PrzesuniecieY = 0;

    // --- Lifecycle ---
    void Form_Load() override;
    void Form_Activate() override;
    // Another child window became active: the window hides itself.
    void Form_Deactivate() override;
    void Form_Unload(int& Cancel) override;

    // Sets every caption in the current language (once, at the load).
    void OpisFormy();
    // Enables the controls that follow the operator's rights (the rights
    // table's rows of this window); run whenever the session's rights change.
    void ZastosujUprawnienia();

    // The two menu buttons: 0 the device commands, 1 the person actions.
    void Narzedzia_Click(int Index);
    // --- Device commands (FTerminale_PolecenieUrzadzen.cpp) ---
    // A command of the device menu (the menu is hidden first).
    void PolecenieUrzadzen_Click(int Index);
    // Deletes the current device after the operator's answers, optionally
    // with its persons; the first device of the rebuilt list becomes current.
    void UsunBiezaceUrzadzenie();
    // Gives the current device a new number, optionally moving its persons;
    // the last device of the rebuilt list becomes current.
    void ZmienNumerUrzadzenia();
    // Sends the current device's configuration (the send check first).
    void WyslijKonfiguracjeZPolecenia();
    // Asks the reader program for the configuration stored in the device.
    void OdczytajKonfiguracjeUrzadzenia();
    // A refusal of the send check: no connection to the status line, the
    // others in a box (the reader program switched off to the status line too).
    void PokazOdmoweWysylki(const Wiadomosc& odmowa);
    // Opens the calendar to choose the date the device re-reads its events from.
    void PonowOdczytZdarzen();
    // A day double-clicked in the calendar (FTerminale_Kalendarz.cpp): while
    // it chooses a re-read date, one before today orders the re-read;
    // otherwise today or later is the current row's validity end (nothing
    // marked). The calendar closes either way.
    void WyborDaty_DateDblClick(const QDate& data);
    // Closes the calendar (Esc, the right button, a date taken): the persons
    // grid is enabled again and the re-read mode ends.
    void ZamknijWyborDaty();

    // A control dropped on the window or on one of the grids; X and Y in
    // twips relative to what it was dropped on.
    void Form_DragDrop(QWidget* Source, double X, double Y);
    void DGU_DragDrop(QWidget* Source, double X, double Y);
    void DGO_DragDrop(QWidget* Source, double X, double Y);

    // A data error of Baza: shown to the operator, nothing else changes.
    void Baza_Error(long Number, const QString& Description);
    // Requeries Baza; a failure goes to Baza_Error.
    void OdswiezBaze();

    // The timers' ticks.
    // The status timer: the current device's connection, the program's end
    // when no operator is identified for 30 seconds, the reader program's
    // state, the report settings posted into the mailbox, a requested person
    // card, the blinking pending-change indicators, the replies to "KONFIG"
    // and "DODAJ", and the panel frame. It keeps ticking inside its own
    // message boxes; each step is made so that a tick inside another does
    // nothing twice.
    void TimerTerm_Timer();
    // The send timer: carries a send through (persons in slot 001, the reply
    // to "SAZMIANY", then "DODAJ") and stops once nothing is left to wait for,
    // a person send failed or the reader program is not running. A tick that
    // comes while an earlier one waits in a message box or a pause returns at
    // once, so nothing is posted twice.
    void TimerWysylka_Timer();
    // The backup timer: waits for the reader program to pause, then backs
    // the configuration up (and restores or takes over what was asked for)
    // and lets the reader program go on. With another computer running this
    // program it asks first and makes no backup.
    void TimerKopia_Timer();
    // Starts the send timer for a send just handed over (a running one goes on).
    void UruchomWysylke();
    // Sends the changed rights of persons: copies them into the monitor
    // database for the reader program and starts the send timer. A failure
    // is shown (critical) and nothing is started; with nothing to copy, text
    // 72 goes to the status line and to the persons window's.
    void PrzepiszUprawnieniaDoMonitora();

    // --- Pending changes (FTerminale_ZmianyOczekujace.cpp) ---
    // A click on a pending-change indicator: 0 lists every person row waiting
    // to be sent (none: the flag falls and the current device's persons come
    // back); 1 is the update command, which first offers to send again the
    // records the reader program gave back after a failed send.
    void LAktualizacja_Click(int Index);

    // --- Members used by the timers, filled in by the windows' own commands ---
    // A tool-bar button (4 marks the current device's persons for sending).
    void Przycisk_Click(int Index);

    // --- Tool bar (FTerminale_Przyciski.cpp) ---
    // Queues the current device's configuration and starts the send; checks
    // nothing itself (callers use SprawdzWysylkeKonfiguracji). False when a
    // record or the command could not be written (the message was shown).
    bool WyslijKonfiguracjeUrzadzenia();
    // The send's status text in the status line, and in the persons window's
    // and the configuration window's status labels as asked.
    void PokazKomunikatWysylki(const QString& tekst, bool oknuOsob, bool oknuKonfiguracji);
    // The print menu FrameWydruk works as the export (CSV) menu.
    bool TrybEksportu = false;
    // The backup chosen for restoring and the request to restore it, for the
    // configuration backup to take and clear.
    QString PlikKopiiDoPrzywrocenia;
    bool PrzywrocKopie = false;
    // --- Configuration backup (FTerminale_KopiaKonfiguracji.cpp) ---
    // Starts a backup: with the reader program alive it is asked to pause
    // and TimerKopia waits for it; otherwise the backup is made at once and an
    // accepted configuration taken over right after it.
    void KopiaKonfiguracji_Click();
    // The backup itself (and the restore asked for): every handle on the
    // configuration database let go of, the copies, everything opened again
    // on the remembered rows; the messages, the journal, the status lines
    // emptied.
    void WykonajKopieKonfiguracji();
    // Takes over the configuration read back from the current device (run
    // inside the backup handshake, the reader program waiting): asks whether
    // PINs and cards come from the device (text 920), then sets the device's
    // parameters and zones and rebuilds its persons from the file, which is
    // deleted. Without the file nothing changes. Ends with the device's
    // persons shown and text 324, or a critical message with the number of
    // records that could not be written.
    void OdbierzKonfiguracjeUrzadzenia();
    // --- The person card (FTerminale_WizytowkaOsoby.cpp) ---
    // Shows person `IdOsoby` in the card while the card shows persons
    // (WizytowkaOsoby): name, department, function, the inactive marker and
    // the photo. A person without a row empties the card. Should another
    // person be asked for meanwhile (IdOsobyDoWizytowki), the card goes on
    // to that one.
    void PokazWizytowkeOsoby(long IdOsoby);

    // --- Device list (FTerminale_ListaUrzadzen.cpp) ---
    // Refills the list from Terminale, ordered by name; no row stays selected.
    void WypelnijSiatkeUrzadzen();
    // Selects row Wiersz (1 = the first device): it becomes the current
    // device and is loaded; Kolumna is where the cursor stays, Pomin whether
    // the device is skipped (its row red). A row outside the devices only
    // repaints the rows.
    void ZaznaczWDGU(int Wiersz, int Kolumna, bool Pomin);
    // The number and the skip flag of the device of row Wiersz, as the list
    // read them (empty and false outside the devices).
    QString NumerWDGU(int Wiersz) const;
    bool PominietyWDGU(int Wiersz) const;
    // A click on the list; the right button also switches the device's
    // skip flag PominKAV.
    void DGU_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);

    // --- The card (FTerminale_OpisUrzadzenia.cpp) ---
    // Describes device Numer in the card (number or switched-off notice,
    // name, type picture and line, a KAV's connection and version). Returns
    // the device's row as it read it (nothing when there is none).
    std::optional<Urzadzenie> PokazOpisUrzadzenia(const QString& Numer);
    // Empties the card's lines and picture.
    void WyczyscWizytowke();

    // --- Details of the selected device (FTerminale_DaneUrzadzenia.cpp) ---
    // Reads the current device's row into the current device
    // (biezaceUrzadzenie()) and refreshes the views that depend on it. A row
    // that can't be read leaves everything as it was.
    void WyswietlDaneUrzadzenia();

    // --- The persons grid's views (FTerminale_OsobyUrzadzenia.cpp) ---
    // Shows the persons of device `numer` (four digits): the card describes
    // the device again, the status line names it with the current device's
    // name, Baza selects the device's live rows (FL2 FALSE) in the order
    // given, the record count is shown, the grid made visible and a choice
    // awaited by the print menu ends. A later refresh of Baza runs the same
    // query again.
    void PokazOsobyUrzadzenia(const QString& numer, WidokOsob::Porzadek porzadek = WidokOsob::Porzadek::Nazwisko);
    // Shows the live rows of person `IdOsoby` in every device, captioned by
    // text 11, with their count; the card keeps what it shows.
    void PokazUrzadzeniaOsoby(long IdOsoby);
    // Fills the person chooser with the persons in use whose name begins
    // with `Tekst` (letter case aside) and shows it in the place of the
    // person action menu. `Dodawanie`: the choice adds the person to the
    // device (the grid is disabled meanwhile); else it shows the person's
    // devices. A search that fails leaves the chooser empty.
    void SzukajOsobPoNazwisku(bool Dodawanie, const QString& Tekst);

    // --- Key-position names (FTerminale_ListaNazwKluczy.cpp) ---
    // Fills the name list with the current device's key and locker positions
    // (its rows of klucze tidied first) and shows the panel with it. Rows
    // that can't be read leave the list empty and put the database's
    // description into the status line.
    void WypelnijListeNazwamiKluczy();
    // A line of the list chosen (double click, Enter): the panel hides and
    // the persons who may take that key are shown. Nothing without a line.
    void ListaNazwKluczy_DblClick();
    // Esc (27) hides the panel, Enter (13) chooses the line; true when the
    // key was one of these (the list's own keys do the rest).
    bool ListaNazwKluczy_KeyDown(int KeyCode);
    // A press on the panel's edge: the left button picks it up to drag it
    // (X, Y the grab point within it, twips), any other button hides it.
    void FrameListaNazwKluczy_MouseDown(Qt::MouseButton Button, double X, double Y);
    // The panel dropped on its own list (X, Y within the list, twips).
    void ListaNazwKluczy_DragDrop(QWidget* Source, double X, double Y);
    // The tool-bar button: the key list window of the current device.
    void PokazListeNazw_Click();
    // Shows in the persons grid who may take key position `Stanowisko`
    // (three digits) of the current device: the device's live rows are
    // marked (FL3) in one transaction, the status line names the position
    // and the device, and the grid shows the marked rows by name
    // (FTerminale_DostepDoKlucza.cpp).
    void PokazOsobyZDostepemDoKlucza(const QString& Stanowisko);
    // --- Report settings panel (FTerminale_Raporty.cpp) ---
    // Each change of a setting saves the settings once (slot 004 for the
    // reader program, then the options file).
    // A report time picker changed: ticked, the report is made at its time;
    // unticked, it is not made and its time stays. Saves also while the
    // panel is being filled.
    void DTPicker1_Change();
    void DTPicker2_Change();
    // The held-key check box released (after it changed).
    void CheckAnalizaPobrania_MouseUp();
    // The up-down changed the longest time a key may stay taken; saves
    // nothing while the panel is being filled (WczytywanieRaportu).
    void UpDown1_Change();
    // Opens the type choice FrameRaport for report Index (0, 1) beside its label.
    void LabelRaport_Click(int Index);
    // A type chosen (0..2) for the report the choice was opened for, or
    // "Anuluj" (3), which changes nothing; the choice closes either way.
    void LabelTypuRaportu_Click(int Index);
    // The right button on the type choice closes it without a change.
    void FrameRaport_MouseDown(Qt::MouseButton Button);

    // --- Door alarm and always-open mode (FTerminale_AlarmDrzwi.cpp) ---
    // Element 0 acknowledges the panel's forced-open alarm (a failure is
    // shown); other elements do nothing.
    void SIL_Click(int Index);
    // The alarm label black while a button is held on it, red once released.
    void SIL_MouseDown(int Index);
    void SIL_MouseUp(int Index);
    // The always-open check box released (after it changed): the mode is
    // stored for sending and the status timer leaves the panel frame alone;
    // a mode that could not be stored puts the box back as stored.
    void ZawszeOtwarte_MouseUp();

    // --- Printouts and exports (FTerminale_Wydruk.cpp) ---
    // An element of the print menu, which works as the export menu while
    // TrybEksportu is raised: 0 closes it and describes the current device
    // again; 1 the current device's configuration and persons, 2 one
    // person's rights in all devices, 3 the persons who may take one key
    // position. A print asks for the printer first (a cancel leaves the menu
    // up); the grid is filled with the report's rows, which are then printed
    // or exported (WykonajRaport).
    void Wydruk_Click(int Index);
    // The choice steps of reports 2 and 3: the person chooser in its show
    // mode, window events running until it is left (FTerminale_WyborOsoby.cpp),
    // and the key position prompt. Nothing: the operator chose nothing and
    // the report ends.
    std::optional<long> WybierzOsobeDoWydruku();
    std::optional<QString> WybierzStanowiskoDoWydruku();
    // Report `Index` (1..3) of the rows the persons grid shows now, under the
    // caption of the status line (2, 3) or the device's configuration (1):
    // printed landscape, 50 counted lines to a page, and journaled (517)
    // once printed; or, while TrybEksportu, handed whole to the save-as
    // routine.
    void WykonajRaport(int Index);
    // How many of the persons grid's columns are shown, at least in part.
    int WidoczneKolumnyOsob() const;

    // --- The persons grid (FTerminale_SiatkaOsob.cpp) ---
    // Columns of DGO: 0 ID, 1 name, 2 active, 3 access mode, 4 and 5 the time
    // windows, 6..12 the weekdays, 13..20 the slots ST1..ST8, 21 end date,
    // 22 device name, 23 device number, 24 sent/read back.
    static constexpr int KolumnaNazwiska = 1;
    static constexpr int KolumnaTrybu = 3;
    static constexpr int KolumnaZakresuI = 4;
    static constexpr int KolumnaZakresuII = 5;
    static constexpr int KolumnaST1 = 13;
    static constexpr int KolumnaST8 = 20;
    static constexpr int KolumnaDoKiedy = 21;
    static constexpr int KolumnaNazwyUrzadzenia = 22;
    static constexpr int KolumnaWyslania = 24;
    // Text `Tekst` typed into slot column `ColIndex` of the current row: the
    // row's slots are stored as the device's family wants them (a
    // depository's packed and journaled, 509), the row marked changed (FL1,
    // DataUtworzenia " ") and the pending flag raised; a depository's grid
    // then stands on the first empty slot. A save that fails is shown once
    // with the database's description, and the rows are read again; nothing
    // is journaled or flagged. Other columns: nothing.
    void DGO_AfterColEdit(int ColIndex, const QString& Tekst);
    // A header clicked: 0 and 1 order the current device's persons by ID or
    // name; 3 asks whether to change the access mode of all shown rows and
    // opens the choice list of modes over the header; the others nothing.
    void DGO_HeadClick(int ColIndex);
    // Esc: the name column becomes current; Enter in ST1..ST7: the next slot.
    void DGO_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    // A press on the grid (X, Y twips in the grid's own coordinates): the card may
    // show persons again, the device menu hides; the right button opens the
    // person action menu at the pointer; another on a cell of column 1 or
    // more makes it current and runs its column action (MyszkaDol).
    void DGO_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);
    // Released over a slot cell of a depository's row: the slot's text is
    // selected in an open editor, so that typing replaces it.
    void DGO_MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);
    // The current row moved: its person is shown in the card at the next tick.
    void DGO_RowColChange(int LastRow, int LastCol);
    // The action of a cell of the current row (FTerminale_AkcjeKolumn.cpp),
    // Wiersz counted from the grid's top row: the active flag turned over
    // (a row with a mode, of a person active now; a row past its validity
    // keeps it), a weekday (journal 511), a panel's door, a BEL row's slot
    // (the row marked only); each marked, saved and announced with code 2.
    // The validity cleared with Shift alone (nothing marked), else the
    // calendar over the cell; the access mode and the time windows open the
    // choice list over the cell.
    void MyszkaDol(int Kolumna, int Wiersz, Qt::KeyboardModifiers Shift);
    // The font of the grid 2 points larger / 1 point smaller (6..28 points),
    // the columns widened or narrowed with the rows.
    void Command1_Click();
    void Command2_Click();

    // --- Time windows (FTerminale_GodzinyBramki.cpp) ---
    // Time window `okno` (1..8) was drawn anew and shows `tekst`: the status
    // line says so, the persons' rows and every device take it (the persons
    // grid follows) and the change is journaled.
    void ZmienGodzinyBramki(int okno, const QString& tekst);

    // --- Access-control panel state (FTerminale_StanUrzadzenia.cpp) ---
    // Fills the panel frame from the panel's rows 002 (flags) and 001 (last
    // event and state value) of klucze.
    void PokazStanUrzadzenia();
    // Paints the door picture and the alarm labels from the panel's state
    // value (NrKlucza of its row 001).
    void UstawWskaznikStanu(std::int16_t stan);

    // --- Reader program's state (FTerminale_StanCzytnika.cpp) ---
    // Shows what a liveness step decided: its message first, then caption,
    // icon, status line.
    void PokazWidokCzytnika(const WidokCzytnika& widok);
    // The window's icon by resource id, and the id shown.
    void UstawIkoneOkna(int id);
    int ikonaOkna() const { return ikonaOkna_; }

    // --- Adding a person to the current device (FTerminale_DodajOsobe.cpp) ---
    // The person chosen in the chooser: in the add mode (ZnalezionoOsobe) a
    // new row in the current device, refused (a message, nothing added) for
    // an ID the device doesn't take, a person in it already and a device
    // full, in this order; in the show mode the person's devices. Then the
    // chooser closes, the grid is enabled and a choice awaited ends. With no
    // person chosen nothing happens and the chooser stays. A row the
    // database refuses is reported with its reason; nothing is journaled and
    // the rows are read again.
    void DodajZnajdz();
    // Whether device `IdTerm` holds as many persons as it may (its rows not
    // removed); a count that can't be made is below the limit.
    static bool CzyNieZaDuzoOsob(const QString& IdTerm);

    // --- The person chooser Lista (FTerminale_WyborOsoby.cpp) ---
    // How the chooser was opened last: to add a person, or to show a
    // person's devices ("Pokaż osobę w systemie", the print menu).
    bool TrybDodawania = false;
    bool TrybOsobyWSystemie = false;
    // What the operator typed, kept while the chooser is filled again.
    QString TekstSzukany;
    // The operator changed the chooser's text (typed, deleted, pasted)
    // since it was last filled: the next key searches again.
    bool TekstZmieniony = false;
    // An entry chosen from the drop-down list: the person's row in the view
    // is selected beside the earlier ones (the chooser yellow), or, without
    // one, the person is shown in the card (the chooser white).
    void Lista_Click();
    // The choice (a double click on the chooser's text): DodajZnajdz, then
    // the grid on the chosen person's row.
    void Lista_DblClick();
    // Esc closes the chooser (the card describes the device again).
    void Lista_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    // Enter chooses (the add mode unless opened to show a person);
    // Backspace searches nothing, nor does a key that left the text as it
    // was (the arrows, End, PageUp and PageDown move through the list,
    // Ctrl+A selects); a key that changed the text searches again with it,
    // the caret after it.
    void Lista_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    // The right button closes the chooser; a last row without a person
    // (ID 0) is deleted.
    void Lista_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    // The person the chooser's text stands for: the entry whose name it is,
    // else the first entry whose name begins with it (the first of the list
    // the typed text narrowed); ID and name; ID 0 when the text is empty or
    // begins no entry's name.
    struct OsobaListy {
        long id = 0;
        QString nazwa;
    };
    OsobaListy WybranaOsobaListy() const;
    // The chooser's back colour: yellow when a clicked person has a row in
    // the view, else white.
    void UstawKolorListy(platform::ui::VbColor kolor);
    platform::ui::VbColor KolorListy() const;

    // --- The choice list ListBox of modes and time windows (FTerminale_ListaWyboru.cpp) ---
    // The entry double-clicked is written, as KolumnaWyboru says: 3 the
    // access mode of the current row (journal 508), 4 and 6 its first and
    // second time window (slot 001 emptied, code 2, journal 510), 103 the
    // access mode of every shown row (journal 508 once, for the operator).
    // The list closes; the grids are enabled after a short wait.
    void ListBox_DblClick();
    // Esc (27) closes the list; nothing is written.
    void ListBox_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    // The right button closes the list; nothing is written.
    void ListBox_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    // Access mode IdTrybu (shown as Tryb) for every row the grid shows whose
    // mode differs, marked; the view is read again. False when the database
    // refused (shown once).
    bool WypelnijKolumne(int IdTrybu, const QString& Tryb);

    // --- The person action menu (FTerminale_MenuAkcji.cpp) ---
    // 0 add a person, 1 delete the selected rows, 2 show a person's devices,
    // 3 cancel, 4 the device's persons, 5 who may take a key. The menu is
    // hidden and the card emptied first.
    void WyborAkcji_Click(int Index);
    // Asks for a key position and shows who may take it; a choice awaited by
    // the print menu ends whatever the answer
    // (FTerminale_WybierzStanowiskoKlucza.cpp).
    void WybierzStanowiskoKlucza();

    // --- The calendar WyborDaty (FTerminale_Kalendarz.cpp) ---
    // Esc (27) and the right button close the calendar; nothing is written.
    void WyborDaty_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void WyborDaty_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);

protected:
    // The tool bar keeps to the bottom edge, the status line in it.
    void resizeEvent(QResizeEvent* event) override;
    // Dragging the key-position name panel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ZbudujListeUrzadzen();
    void ZbudujWizytowke();
    void ZbudujPanelTROM();
    void ZbudujWskazniki();
    void ZbudujPasek();
    void ZbudujMenu();
    void ZbudujRaporty();
    void ZbudujListy();
    void ZbudujOsoby();
    // The persons grid's columns and events (FTerminale_SiatkaOsob.cpp).
    void UstawKolumnyOsob();
    void PodepnijSiatkeOsob();
    // Shows view `widok` in the persons grid: Baza's source, refreshed, counted.
    void PokazWidok(const WidokOsob& widok);
    // The cell under a point of the grid's cells (twips); false when the
    // point is on no row or on no column above 0.
    bool KomorkaPodKursorem(double X, double Y, int& wiersz, int& kolumna) const;
    void ZbudujTimery();
    void PodepnijListeNazw();
    void UlozOkno();
    // Gives the captions the room their texts need in the language shown.
    void DopasujDoPodpisow();
    // The window is narrower than its design (a small screen).
    bool WaskieOkno() const;
    // The width (pixels) that shows every column of the device list.
    int SzerokoscListyUrzadzen() const;
    // The card, the panel's state, the report settings and the device list
    // laid out for the window's width.
    void UlozPanele();

    // Report settings panel (FTerminale_Raporty.cpp).
    void PodepnijRaporty();
    // The load's filling: the check box too, the hours as a bare number.
    void ZaladujUstawieniaRaportow();
    // Another copy's settings from slot 004: the hours followed by "h".
    void PokazUstawieniaRaportow(const UstawieniaRaportow& ustawienia);
    void WypelnijPanelRaportow(const UstawieniaRaportow& ustawienia, const QString& jednostka);
    void ZmianaGodzinyRaportu(int raport);

    // Door alarm (FTerminale_AlarmDrzwi.cpp).
    void PodepnijAlarmDrzwi();

    // Device list helpers.
    void PomalujWiersz(int wiersz, quint32 kolor);

    // Status timer (FTerminale_TaktStatusu.cpp).
    void PokazStanPolaczenia(const QString& stan);
    void PokazWskazniki();
    void PokazOdczytKonfiguracji();
    void PokazOdpowiedzDodaj();
    void OdswiezPanel();

    // Send timer (FTerminale_Wysylka.cpp).
    // Busy while a send waits (pointer 99, persons grid hidden), or normal.
    void UstawZajetosc(bool zajety);
    static bool OknoKonfiguracjiWidoczne();
    void WysylkaOsobWTakcie();
    void WysylkaUrzadzenWTakcie();
    void WysylkaDodajWTakcie();
    // Ends the send: the timer stops, the window back to normal.
    void ZatrzymajWysylke();

    // Tool bar (FTerminale_Przyciski.cpp).
    void PokazMenuWydruku(int przycisk, bool eksport);

    // Printouts (FTerminale_Wydruk.cpp): the grid filled for report `Index`
    // (false when nothing was chosen), and its rows as the grid shows them.
    bool WybierzWierszeRaportu(int Index);
    std::vector<WierszOsobyWydruku> WierszeOsobDoWydruku() const;
    void WyslijZaznaczoneOsoby();
    bool WyslijOsobyUrzadzenia();
    void PrzywrocKopieKonfiguracji();
    // The end of a click that sent nothing: the lists usable again.
    void ZakonczPrzycisk();

    // Configuration backup (FTerminale_KopiaKonfiguracji.cpp).
    // The end of every backup exchange: an accepted configuration taken
    // over, then the reader program let go on.
    void ZakonczKopie();
    // The data controls of both windows let go of the configuration
    // database, and taken again after the copy.
    void ZwolnijBazyOkien();
    void OtworzBazyOkien(bool przywrocono);
    // Taking over a configuration read back (FTerminale_OdbierzKonfiguracje.cpp).
    void PokazOdbiorKonfiguracji(const WynikOdbioru& wynik);

    // Pending changes.
    void PokazOsobyDoWyslania();
    void WyslijAktualizacje();

    // Persons in devices (FTerminale_DodajOsobe.cpp ... FTerminale_Kalendarz.cpp).
    void PodepnijWyborOsoby();
    void PodepnijListeWyboru();
    void PodepnijKalendarz();
    // Changes the current row of Baza by `zmiana` and saves it. A save that
    // fails is shown once with the database's reason and the rows are read
    // again (false): nothing more may follow.
    bool ZapiszBiezacyWiersz(const std::function<void(platform::db::Recordset&)>& zmiana);
    // The end of every use of the chooser: it closes, the grid is enabled
    // and a choice awaited by the print menu ends.
    void ZakonczWyborOsoby();
    // The first row of the view of person `idOsoby` becomes current.
    bool PrzejdzDoOsoby(long idOsoby);
    // Opens the choice list over column Kolumna (3, 4, 5) of the current row.
    void OtworzListeWyboru(int Kolumna, int Wiersz);
    // Lays the filled choice list out at x, y (the window's pixels), `wiersze`
    // grid rows high, its entries as high as the grid's rows and as wide as
    // the column or its widest entry, within the window; shows it in front.
    void PokazListeWyboru(int x, int y, int szerokosc, int wiersze);
    void UsunZaznaczoneWiersze();
    // The person the print menu's chooser showed (nothing: none was chosen).
    std::optional<long> wybranaOsoba_;

    int ikonaOkna_ = 0;
    QWidget* przeciagany_ = nullptr;
    // The device list as last read, row 1 first.
    std::vector<WierszListyUrzadzen> urzadzenia_;
    // What the status timer keeps from tick to tick.
    StanTaktuStatusu taktStatusu_;
    // "DODAJ" was posted in the send running now (it is posted once per send).
    bool dodajWTejWysylce_ = false;
    // The send and backup timers' handlers are running (they do not run
    // inside themselves).
    bool wTakcieWysylki_ = false;
    bool wTakcieKopii_ = false;
    // The backup's pause of the reader program, and the current records of
    // Baza and of the persons window when the backup was asked for.
    UzgodnienieKopii uzgodnienieKopii_;
    int pozycjaBazy_ = 0;
    int pozycjaOsob_ = 0;

    // Who may take a key (FTerminale_WybierzStanowiskoKlucza.cpp): the card
    // describes the current device, then the operator is asked for a
    // position until one in 1..192 is typed (three digits, "005"). Nothing
    // for an empty answer or Cancel, and for a panel (TROM) after its message.
    std::optional<QString> ZapytajOStanowiskoKlucza();
};
