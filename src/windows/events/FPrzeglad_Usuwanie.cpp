// The deletion of the found events (ComUsun). The reader program writes the
// event database too, so while it runs it is asked to pause first (slot 002,
// link/UzgodnienieKopii) and TimerKopiiZdarzen waits for its answer; then the
// reviewed database is archived, the operator confirms, the rows are deleted
// (core/UsuwanieZdarzen), the search runs again to show what is left of it,
// and the reader program is let go on. With the reader program not running
// all of it happens at once.

#include "events/FPrzeglad.h"

#include "core/UsuwanieZdarzen.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QFrame>
#include <QTableView>
#include <QTimer>

using platform::ui::dialogs;

void FPrzeglad::ComUsun_Click()
{
    // A deletion already waiting for the reader program goes on waiting; a
    // running preparation or repair refuses it.
    if (CzekaNaCzytnik() || PrzygotowanieTrwa() || naprawaTrwa_)
        return;
    if (uzgodnienieKopii_.rozpocznij()) {
        DataZdarzen->hide();
        TimerKopiiZdarzen->start();
        return;
    }
    UsuwanieZdarzen();
    DataZdarzen->hide();
    uzgodnienieKopii_.zakoncz();
}

void FPrzeglad::TimerKopiiZdarzen_Timer()
{
    // A preparation or a repair in progress keeps the deletion waiting: it
    // would take their database away.
    if (PrzygotowanieTrwa() || naprawaTrwa_ || !uzgodnienieKopii_.takt())
        return;
    TimerKopiiZdarzen->stop();
    UsuwanieZdarzen();
    DataZdarzen->show();
    uzgodnienieKopii_.zakoncz();
}

void FPrzeglad::OdwolajUsuwanie()
{
    if (!CzekaNaCzytnik())
        return;
    TimerKopiiZdarzen->stop();
    uzgodnienieKopii_.zakoncz();
    DataZdarzen->show();
}

void FPrzeglad::UsuwanieZdarzen()
{
    // The window's connection is let go of around the copies, and taken
    // again only when the window held it (an inactive window holds none).
    const bool polaczona = BazaPrzegladu.isOpen();
    BazaPrzegladu.close();

    bool usunieto = false;
    const PrzygotowanieUsuwania przygotowanie = PrzygotujUsuwanieZdarzen(PolaczeniePrzegladu, WarunekZdarzen);
    if (przygotowanie.blad) {
        przygotowanie.blad->pokaz();
    } else if (dialogs().messageBox(PytanieOUsuniecie(przygotowanie), platform::ui::MsgButtons::YesNo,
                                    platform::ui::MsgIcon::Exclamation) == platform::ui::MsgResult::Yes) {
        const std::optional<Wiadomosc> blad = UsunZdarzenia(PolaczeniePrzegladu, WarunekZdarzen, przygotowanie);
        if (blad)
            blad->pokaz();
        usunieto = !blad;
    }

    if (polaczona)
        OtworzBazePrzegladu();
    if (usunieto) {
        SzukajPoUsunieciu();
        DataZdarzen->show();
        WyczyscWarunkiPoUsunieciu();
    }
    ComSelekcja_Click();
}

void FPrzeglad::SzukajPoUsunieciu()
{
    // Not every row found need be gone: one that another operator changed
    // or the reader program wrote meanwhile stays, and so does the journal's.
    const bool polaczona = BazaPrzegladu.isOpen();
    if (!polaczona)
        OtworzBazePrzegladu();
    if (std::unique_ptr<platform::db::Recordset> wiersze = CzytajWyszukane()) {
        PokazWyszukane(std::move(wiersze));
    } else {
        // Unread, the rows and their count are unknown.
        Zdarzenia->UstawWiersze(nullptr);
        IloscRekordow->clear();
        UlozPasek();
    }
    if (!polaczona)
        BazaPrzegladu.close();
}

void FPrzeglad::WyczyscWarunkiPoUsunieciu()
{
    WarunekZdarzen = {};
    PokazFiltr(false);
    // Unticked as a click does, so that each option puts back what it set
    // (the family boxes, the key position option).
    for (int i = 0; i <= 3; ++i) {
        Opcja(i).setChecked(false);
        Opcja_Click(i);
        TekstOpcji(i).clear();
    }
}
