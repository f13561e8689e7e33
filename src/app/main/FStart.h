#pragma once

// The start screen: a window of its own (not a child of the main window)
// shown while the program starts. Its load reads the options file, makes sure
// the configuration database can be found and reads the department list; the
// main window's load then shows it, runs its picture animation and waits
// for a language flag when none is set.

#include "ui/ControlArray.h"
#include "ui/Form.h"

#include <QFrame>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace platform::ui {
class Label;
}

// The marker around a language flag: drawn (border style 1) or cleared (0).
class ZnacznikJezyka : public QFrame {
public:
    explicit ZnacznikJezyka(QWidget* parent = nullptr);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

private:
    int borderStyle_ = 0;
};

class FStart : public platform::ui::Form {
    Q_OBJECT
public:
    FStart();

    QLabel* Image1;                                    // the start picture
    platform::ui::Label* WersjaProgramu;               // title and version
    QFrame* FrameFlagi;                                // the language flags
    platform::ui::ControlArray<QPushButton> ComJezyk;  // 1 Polish, 2 English, 3 German, 4 (disabled)
    platform::ui::ControlArray<ZnacznikJezyka> Shape1; // marker of the chosen language
    QProgressBar* BarStartu;                           // loading progress
    platform::ui::Label* LabelStartu;                  // what is being loaded

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

    // Runs the picture animation, then places and shows the version label
    // and, while no language is set, the flags.
    void StartEkran();
    // A language flag: marks it, sets the language base (and the date
    // formats), writes the options file and hides the flags.
    void ComJezyk_Click(int Index);

    // The loading progress under the picture: shown, its text, its bar.
    void PokazPostep();
    void UstawTekstPostepu(const QString& tekst);
    void UstawPasek(int wartosc, int maksimum);

private:
    void ZbudujFlagi();
    void WyczyscZnaczniki();
    void ZaznaczJezyk(int index);
    void WysrodkujPoziomo(QWidget* kontrolka);
    void WysrodkujObraz();
};

// Makes sure base folder + "\bazy\terminale.mdb" exists: when it doesn't, asks
// for the file with an open dialog until the operator picks one whose name
// ends in "terminale.mdb" (letter case counts; another file gives text 281
// and the dialog again). The base folder becomes the folder above the chosen
// file's folder. A cancelled or failing dialog ends the program.
void WybierzBazeTerminale();

// The folder above the folder of `sciezkaPliku` (D:\inst for
// D:\inst\bazy\terminale.mdb), in the path's own separators; empty when the
// file lies in a root folder.
QString FolderBazowyDlaPliku(const QString& sciezkaPliku);
