#pragma once

// The program's main window: a multiple-document window that holds the other
// windows and owns the menu bar. Its load shows the start screen, runs the
// start animation, waits until a language is chosen and puts the menu
// captions into that language. Each menu opens one window of the program;
// which menus are enabled follows the operator's rights
// (UprawnieniaOperatora.h). Closing the window ends the program.

#include "ui/ControlArray.h"
#include "ui/MdiMainWindow.h"

class QAction;
class QMenu;

class MDI : public platform::ui::MdiMainWindow {
    Q_OBJECT
public:
    MDI();

    // The menus, in menu-bar order. Before the first login only the log-off
    // menu MenuWpiszKod is enabled; from then on the others follow the
    // operator's mask.
    QAction* MenuKonfiguracja;   // device window
    QAction* MenuOsoby;          // persons window
    QAction* MenuOknaCzasowe;    // time windows
    QAction* MenuRejestracja;    // live key view
    QAction* MenuPrzeglad;       // event review
    QAction* MenuNotatnik;       // the operator's notepad
    QAction* MenuHarmonogram;    // schedule
    QMenu* MenuJezyk;            // language, items SelekcjaJezyka(1..4)
    platform::ui::ControlArray<QAction> SelekcjaJezyka;  // 1 Polish, 2 English, 3 German, 4 (never enabled)
    QAction* MenuKomunikat;      // alert texts
    QAction* MenuWpiszKod;       // log-off; never disabled
    QAction* MenuKoniec;         // end of the program

    void MDIForm_Load() override;
    // Closing the main window is never refused.
    void MDIForm_QueryUnload(int& Cancel, int UnloadMode) override;
    // Closing the main window ends the program, options file included.
    void MDIForm_Unload(int& Cancel) override;

    // Puts the menu captions into the current language.
    void OpisMenuGlownego();
    // Enables the menus that follow the operator's rights (this window's
    // rows of the rights table); run whenever the session's rights change.
    void ZastosujUprawnienia();

    void MenuKonfiguracja_Click();
    void MenuOsoby_Click();
    void MenuOknaCzasowe_Click();
    void MenuRejestracja_Click();
    void MenuPrzeglad_Click();
    void MenuNotatnik_Click();
    void MenuHarmonogram_Click();
    // Stores language Index (1..3) for the next start.
    void SelekcjaJezyka_Click(int Index);
    void MenuKomunikat_Click();
    // The log-off: no operator, no rights, the windows that need a right
    // hidden, and the login shown again.
    void MenuWpiszKod_Click();
    void MenuKoniec_Click();

private:
    QAction* DodajMenu(const QString& caption, void (MDI::*handler)());
    void ZbudujMenuJezyka();
};

// Waits, letting window events run, until a language has been chosen
// (language base 1000 or more).
void CzekajNaWyborJezyka();
