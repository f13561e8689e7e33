#pragma once

// The import window: a child of the main window where an administrator takes
// persons and their device rights over from an older installation. Its bar
// opens a source (a source database, or a device or text file), lists it,
// copies its persons into Osoby and fills a range of IDs with free slots; a
// button under the bar, reached from the keyboard only, runs the one-off
// migration of the persons. Every step reports into the log list ListBazy
// (DoGrid). Its texts are fixed Polish texts in every language.
//
// Long commands run in slices with the window's events between them: the
// buttons are disabled meanwhile, and closing the window waits for the
// command's end. Other windows change only through their own methods.
//
// One file per concern: FormImport.cpp the window, the dispatcher, the log
// and the progress; _Baza opening and listing a source database; _Kopia the
// copy of persons; _Uprawnienia the rights of imported persons;
// _Uzupelnianie the range fill and the migration; _Pliki the file reader's
// run and device files; _PlikiTekstowe the csv and txt files.

#include "core/UprawnieniaImportu.h"
#include "core/ZrodloImportu.h"
#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QPushButton;
class RaportyOdczytu;
enum class RodzajPlikuTekstowego;
struct OsobaZPlikuTekstowego;

namespace platform::ui {
class Label;
}

class FormImport : public platform::ui::Form {
    Q_OBJECT
public:
    FormImport();

    // The button bar and its buttons 0..4; button 5 lies under the bar.
    QWidget* Picture1;
    platform::ui::ControlArray<QPushButton> Komenda;
    platform::ui::Label* Label1;     // the status line
    QListWidget* ListBazy;           // the log list
    // The progress of a long command: its running count and its green box.
    platform::ui::Label* LicznikPostepu;
    platform::ui::Label* PasekPostepu;

    // Shown maximised in the main window, as the persons window opens it.
    void PokazOkno();

    // The button dispatcher: 0 open, 1 list, 2 nothing, 3 copy the persons,
    // 4 fill a range of IDs, 5 the migration.
    void Komenda_Click(int Index);
    // Appends `linia` to the log list at the insertion position, or with
    // "x" puts that position back on the top. The list keeps 9999 lines.
    void DoGrid(const QString& linia);
    // A command running keeps the window open until its end; then closing
    // lets go of the source and unloads the window.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    // Whether a long command runs.
    bool TrwaPolecenie() const { return trwa_; }

    // --- Sources (FormImport_Baza.cpp) ---
    // The open command: the password (masked, no default), the file, then
    // by the file's extension (lower case only) a file source or a source
    // database.
    void OtworzBaze();
    // Opens source database `sciezka`; a failure is shown.
    void OtworzBazeimport(const QString& sciezka);
    // Lists the open source database in the log list (the 3.8x layout's
    // cards converted and written back), then lets go of it.
    void CzytajBaze();
    // The source is a file: its path's last three characters are "txt",
    // "csv" or "osb" exactly.
    bool ZrodloJestPlikiem() const;

    // --- File sources (FormImport_Pliki.cpp, FormImport_PlikiTekstowe.cpp) ---
    // One run of the file reader over PlikImportu, chosen by its path's
    // last three characters: "osb" a device file, "csv" or "txt" a text
    // file, any other nothing. The persons are staged in the person work
    // table and shown in the log list; with `zapis` each is found by card
    // or made in Osoby and the persons of a device file or a txt file get
    // their rights. "raport.txt" (known cards, written runs) is added to, a
    // line at a time under its lock, and "raportbledow.txt" (txt lines
    // without a card or with another name) made anew; lines another
    // computer's lock held back are waited for at the end of the run, at
    // most ten seconds with the window's events running, and then asked
    // about (try again or leave them out); the counter of new IDs goes to the options file after a written
    // run. A device file whose name doesn't end in a device's number is
    // refused before anything is read or written.
    void OdczytDanychZPliku(bool zapis);

    // --- Persons (FormImport_Kopia.cpp) ---
    // Copies the persons of the open source (a file source: its reader
    // with `zapis`) into Osoby, with their rights and raport.csv.
    void DopiszDoBazyOsob();

    // --- Rights (FormImport_Uprawnienia.cpp) ---
    // Adds a right as the data functions do, logging a right not written.
    void DopiszDoDepozytorow(const UprawnienieImportu& uprawnienie);
    // The same for a text file's right: text 339 shown for a refused person,
    // the person's rows shown in the device window after a row added.
    void DodajDoUrzadzenia(const QString& numer, long idOsoby, const QString& nazwisko, const QString& stanowiska);
    // Every right of the open 2004 source, row by row. No button runs it.
    void DopiszDoUrzadzen();

    // --- Slots and the migration (FormImport_Uzupelnianie.cpp) ---
    void UzupelnijBaze();
    void Migracja();

    // The source as the open command left it (HasloImportu is never shown).
    QString HasloImportu;
    QString SciezkaImportu;   // the chosen file
    QString PlikImportu;      // the chosen file when it is a file source
    ZrodloOsob* Zrodlo() const { return zrodlo_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UtworzKontrolki();
    void UstawPrzyciski();
    // Runs a long command with the buttons disabled; a close asked for
    // meanwhile follows its end.
    void Wykonaj(const std::function<void()>& polecenie);
    // Runs `krok` for 0..n-1, the window's events let run between slices.
    void WPlasterkach(int n, const std::function<void(int)>& krok);
    // The running count and a green box `szerokosc` twips wide.
    void PokazPostep(long licznik, int szerokosc);
    void WyczyscPostep();
    // Shows a message; true when the source has the columns `kolumny`, at
    // most NajwiecejWierszyZrodla rows and is open at all.
    bool ZrodloGotowe(const QStringList& kolumny);
    void PokazBladFormatu(const QString& opis);
    // The file reader's parts: the device of a device file (a refusal
    // shown), the two readers, the separator asked for and one text line's
    // person handled.
    std::optional<QString> UrzadzeniePlikuOsb();
    void CzytajPlikUrzadzenia(bool zapis, const QString& numer, RaportyOdczytu& raporty);
    void CzytajPlikTekstowy(bool zapis, RodzajPlikuTekstowego rodzaj, RaportyOdczytu& raporty);
    std::optional<QChar> ZapytajOSeparator();
    void OsobaZCsv(bool zapis, const OsobaZPlikuTekstowego& osoba, RaportyOdczytu& raporty);
    void OsobaZTxt(bool zapis, const OsobaZPlikuTekstowego& osoba, RaportyOdczytu& raporty);
    void DokonczRaport(RaportyOdczytu& raporty);
    void Loguj(const QStringList& linie);

    std::unique_ptr<ZrodloOsob> zrodlo_;
    int LicznikLinii = 0;
    bool odczytWlaczony_ = true;  // Komenda(1) outside a command
    bool trwa_ = false;
    bool zamknijPoKoncu_ = false;
    bool rozladowane_ = false;
};
