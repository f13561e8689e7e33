#pragma once

// The event review: a child of the main window that shows, filters, prints
// and exports the events of the event database. One file per concern:
// FPrzeglad.cpp the window, its life cycle and the options frame's buttons;
// _Wyszukiwanie the search and the file label; _Opcje the option boxes and
// the pick list; _TypyZdarzen the event type list; _Osoby the person picker;
// _Wydruk the print and export frame and the printout; _Eksport the export;
// _Uwagi the notes on events; _Usuwanie the deletion with its archive copy;
// _InneBazy another event database opened for review, and the repair.

#include "core/Wiadomosc.h"
#include "db/Connection.h"
#include "events/TekstyPrzegladu.h"
#include "files/Spool.h"
#include "link/UzgodnienieKopii.h"
#include "tables/Dane.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"
#include "ui/SimpleCombo.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ModelZdarzen;
class PoleDaty;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace platform::db {
class Recordset;
}
namespace platform::ui {
class Label;
}

class FPrzeglad : public platform::ui::Form {
    Q_OBJECT
public:
    FPrzeglad();

    // The event grid and its rows.
    QTableView* DataZdarzen;
    ModelZdarzen* Zdarzenia;

    // The command bar and what it carries.
    QWidget* Picture1;
    QPushButton* ComOpen;
    platform::ui::ControlArray<QPushButton> ComPrint;  // 0 export, 1 print
    QPushButton* ComUsun;
    QPushButton* ComSelekcja;
    QPushButton* ComEnd;
    QPushButton* Command3;
    platform::ui::Label* Label6;
    platform::ui::ControlArray<platform::ui::Label> Label3;  // 1: the reviewed file
    platform::ui::Label* Label1;
    platform::ui::Label* IloscRekordow;
    platform::ui::Label* Label5;  // the wait text

    // The search options.
    QFrame* FrameOpcjeSzukania;
    platform::ui::Label* Label2;
    platform::ui::ControlArray<QCheckBox> Opcja;             // 0..5
    platform::ui::ControlArray<platform::ui::Label> TekstOpcji;  // 0..3, 5
    QListWidget* Lista;
    platform::ui::SimpleCombo* ListaOsob;
    platform::ui::ControlArray<QCheckBox> Check1;  // families: 0 TROM, 1 KAV, 2 PRG
    platform::ui::ControlArray<PoleDaty> DTPicker;  // 0 from, 1 to
    platform::ui::ControlArray<QPushButton> Command2;  // 0 search, 1 cancel

    // The person card.
    QFrame* FrameOsoba;
    platform::ui::Label* Obraz;
    platform::ui::ControlArray<platform::ui::Label> Wizytowka;  // 0 name, 1 department, 2 function

    // The reviewed database: its own connection, open while the window is
    // the active one.
    platform::db::Connection BazaPrzegladu;
    QString PolaczeniePrzegladu;
    QString NazwaPlikuBazy;

    // The chosen search values.
    long IdOsobySzukanej = 0;
    QString IdTermSzukany = QStringLiteral("0   ");
    int KodZdSzukany = 0;
    QString FirmaSzukana;
    QString StanowiskoSzukane;
    std::uint8_t BiezacaOpcja = 0;
    QString FiltrListy;
    QString TekstListyOsob;

    // The last search: its conditions (for the deletion) and its whole
    // statement (for the export of all events), each with its values.
    SqlZWartosciami WarunekZdarzen;
    SqlZWartosciami KwerendaZdarzen;
    int LimitWyszukania = 0;  // the row limit of the last search (0: none)

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Resize();

    void Check1_Click(int Index);
    void Command2_Click(int Index);
    void ComSelekcja_Click();
    void ComEnd_Click();

    // The search: a non-blank statement is run as it is (no values), an
    // empty one is built from the options.
    void ZnajdzZdarzenia(const QString& kwerenda);
    // The count of the rows found, on the command bar laid out for it.
    void PokazLiczbeRekordow(int liczba);
    void DanePliku(const QString& sciezka);
    // The options as the query reads them.
    OpcjeZdarzen OpcjeWyszukiwania() const;

    // The option boxes and the pick list.
    void Opcja_Click(int Index);
    void Lista_DblClick();
    void Lista_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void Lista_MouseDown(Qt::MouseButton Button);
    void WypelnijListeUrzadzeniami();
    void WypelnijListeNazwamiKluczy(const QString& filtr);
    void WypelnijListeFirmami();
    void WypelnijListeZdarzeniami();
    void PodajNumerStanowiska();

    // The person picker.
    void WypelnijListeOsobami(const QString& filtr);
    void ZnajdzOsobe(long idOsoby);
    void CzyszczenieWizytowki();
    void znajdz();
    void ListaOsob_Click();
    void ListaOsob_DblClick();
    void ListaOsob_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void ListaOsob_KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    void ListaOsob_MouseDown(Qt::MouseButton Button);
    void FrameOsoba_Click();

    // Enables the controls that follow the operator's rights (this window's
    // rows of the rights table); run whenever the session's rights change.
    void ZastosujUprawnienia();

    // --- The print and export frame ---
    QGroupBox* FrameWydruku;
    platform::ui::ControlArray<QRadioButton> OpcjaWydruku;  // 0 all events, 1 the visible ones
    platform::ui::ControlArray<QPushButton> Command1;       // 0 prepare, 1 cancel, 2 output
    QProgressBar* Postep;
    platform::ui::Label* IloscStron;
    platform::ui::Label* Label4;

    bool TrybEksportuZdarzen = false;  // the frame works in export mode
    bool EksportPrzerwany = false;     // an export was cancelled: the output still saves its text
    QString NaglowekTabeliZdarzen;
    // The export text of the last preparation, in Windows-1250, kept in a
    // temporary file of its own (null before the first one).
    std::unique_ptr<platform::files::Spool> TekstPrzygotowany;
    QStringList StronyWydruku;         // the pages built, page 1 first

    void ComPrint_Click(int Index);
    void Command1_Click(int Index);
    void DrukujPoczatekTabeli();
    // The printed line of grid row `wiersz` (0-based).
    QString DrukujZdarzenie(int wiersz) const;
    void WydrukujZdarzenia();
    void Wydrukuj();
    void EksportPrzygotuj();
    QString TabelaEksportu() const;
    // Whether a preparation is running (every command but the frame's cancel
    // is disabled meanwhile).
    bool PrzygotowanieTrwa() const { return przygotowanieTrwa_; }
    // How long a preparation runs before the event loop gets its turn (and
    // the progress and count are repainted), in milliseconds.
    int PlasterPrzygotowaniaMs = 40;

    // --- Notes on events ---
    QFrame* FrameUwagi;
    QPlainTextEdit* TextUwagi;
    platform::ui::ControlArray<QPushButton> UwCom3;  // 0 print, 1 previous, 2 next, 3 remove, 4 close, 5 save

    void DataZdarzen_DblClick(int wiersz, int kolumna);
    void DataZdarzen_RowColChange();
    void DataZdarzen_KeyDown(int KeyCode);
    void TextUwagi_KeyDown(int KeyCode);
    void UwCom3_Click(int Index);
    void ZapiszUwage();
    void PobierzUwage();

    // --- The deletion with an archive copy ---
    QTimer* TimerKopiiZdarzen;  // 500 ms: waits for the reader program's pause

    void ComUsun_Click();
    void TimerKopiiZdarzen_Timer();
    // The archive copy, the question, the deletion and the window's reset.
    void UsuwanieZdarzen();
    // "STOP" is in slot 002 and the reader program's answer is awaited.
    bool CzekaNaCzytnik() const { return uzgodnienieKopii_.stopZapisany(); }
    // The operator who asked for a deletion leaves (the log-off): one still
    // waiting for the reader program is called off, the reader let go on,
    // so that its question never comes to whoever sits down next.
    void OdwolajUsuwanie();

    // --- Another event database, and the repair ---
    void ComOpen_Click();
    void Command3_Click();
    bool NaprawaTrwa() const { return naprawaTrwa_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UtworzPasekPolecen();
    void UtworzOpcjeSzukania();
    void UtworzWizytowke();
    void UstawNaglowekSiatki(const QList<QPair<QString, QPair<int, int>>>& tytuly);
    // The grid as every search shows it: its ten titles, each column as
    // wide as its title, the date and time 1200 twips, the description the
    // rest, the short columns centred. Set once, when the window loads, so a
    // search only hands the grid its rows.
    void UlozSiatke();
    // The rows of a search in the grid, their count beside it; the
    // device-name column as wide as its title and every name of the rows
    // need, so that a name of twenty letters shows whole.
    void PokazWyszukane(std::unique_ptr<platform::db::Recordset> wiersze);
    // The rows of KwerendaZdarzen read on the window's connection; a
    // failure shows the database's description and gives null.
    std::unique_ptr<platform::db::Recordset> CzytajWyszukane();
    // The width a column's title takes (its blanks included), the least
    // each column of the grid keeps.
    int SzerokoscTytulu(int kolumna) const;
    // The grid drawn once, on a picture of its own, while the window loads:
    // the style and the fonts then take their first-use time before the
    // operator's first search, not in it.
    void PrzygotujRysowanieSiatki();
    // Sets column widths of the grid as one change: the view, told of each
    // width, would lay itself out again after its next drawing and draw the
    // columns a second time.
    void ZmienSzerokosciKolumn(const std::function<void()>& zmiana);
    void WysrodkujWOknie(QWidget* kontrolka);
    // The person card above the options frame, both within the window: where
    // the window has no room above the frame, the frame moves down as far as
    // the command bar lets it and the card keeps to the window's top edge.
    void UlozWizytowkeNadOpcjami();
    // The labels of the command bar laid out for their texts.
    void UlozPasek();
    void PokazListe();
    void DodajWierszListy(const QString& tekst, const QVariant& wartosc = {});
    long IdPodswietlonejOsoby() const;

    void UtworzRamkeWydruku();
    void UtworzRamkeUwag();
    void UstawPodpisyRamki(bool eksport);
    FiltrPrzegladu FiltrOkna() const;
    TytulPrzegladu TytulOkna() const;
    // Whether the last search had conditions: the options button is green.
    bool SzukanoZWarunkami() const;
    // The options button green (a search with conditions) or as a plain button.
    void PokazFiltr(bool filtr);
    // The filter lines of the printout and export; nothing when the last
    // search had no conditions.
    std::optional<QStringList> LinieFiltruOkna() const;
    // Around a preparation: every command of the window but the frame's
    // cancel disabled, and given back the state it had.
    void RozpocznijPrzygotowanie();
    void ZakonczPrzygotowanie();
    // The grid rows on screen: the top one and how many show (at most 101).
    QPair<int, int> WidoczneWiersze() const;
    // Runs `krok` for 0..ile-1 in slices of a few tens of milliseconds with
    // the event loop between them, `pokaz` after each slice; stops when a
    // step returns false or the cancel button was pressed (read after every
    // step). Returns the steps done.
    int WPlastrach(int ile, const std::function<bool(int)>& krok, const std::function<void(int)>& pokaz);
    void PokazBrakDanych();
    // What a preparation of the export wrote: its event lines, whether the
    // cancel button stopped it before the last, or the message of a failure.
    struct WynikEksportu {
        int zdarzen = 0;
        bool przerwany = false;
        std::optional<Wiadomosc> blad;
    };
    // The lines of the export written into `tekst`.
    WynikEksportu EksportujWiersze(platform::files::Spool& tekst, QPair<int, int> wiersze, bool pokazLiczbe);
    WynikEksportu EksportujWszystkie(platform::files::Spool& tekst);
    void ZakonczEksport(std::unique_ptr<platform::files::Spool> tekst, const WynikEksportu& wynik);
    void OgraniczUwage();
    void PokazUwage(int numer);
    void PrzejdzDoUwagi(int krok);

    QList<int> szerokosciTytulow_;     // of each column's title, in pixels
    bool ramkaEksportu_ = false;       // the frame shows the export captions
    bool kwerendaPodana_ = false;      // the last search ran a statement given to it
    bool przygotowanieTrwa_ = false;
    bool przygotowanieAnulowane_ = false;
    QList<QPair<QWidget*, bool>> zablokowane_;
    // The note under edit: its event (by rowid, on the database it was
    // prepared on) and the record number its header shows.
    std::optional<qlonglong> rowidUwagi_;
    QString polaczenieUwagi_;
    int numerWNaglowku_ = 0;

    // Closes the window's connection and opens it again with
    // PolaczeniePrzegladu; a failure is not shown (the next search reports it).
    void OtworzBazePrzegladu();
    // After a deletion: the search run again, its rows and count shown as
    // the database holds them (the rows the deletion kept stay), on the
    // window's connection, opened for it when the window held none.
    void SzukajPoUsunieciu();
    // After a deletion: the search's conditions and the options 0 to 3 cleared.
    void WyczyscWarunkiPoUsunieciu();
    UzgodnienieKopii uzgodnienieKopii_;
    bool naprawaTrwa_ = false;
};
