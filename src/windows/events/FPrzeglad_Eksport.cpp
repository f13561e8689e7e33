// The event review's export: the text of the found events, ";"-separated,
// built from the last search's statement run again with its values (all
// events) or from the rows on screen (the visible ones), for the save-as
// routine.
#include "events/FPrzeglad.h"

#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <exception>

namespace {

constexpr int TekstTworzeniePliku = 609;  // "Tworzenie pliku."
constexpr int TekstPlikGotowy = 610;      // "Plik gotowy."

}  // namespace

QString FPrzeglad::TabelaEksportu() const
{
    return PoczatekEksportuZdarzen(platform::time::now(), TytulOkna(), LinieFiltruOkna(), Zdarzenia->Naglowek());
}

void FPrzeglad::EksportPrzygotuj()
{
    // Before the first search there is no statement to run again.
    if (KwerendaZdarzen.sql.isEmpty()) {
        PokazBrakDanych();
        return;
    }
    DataZdarzen->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    Postep->setValue(0);
    Label4->setText(PodajTekst(TekstTworzeniePliku));
    const bool widoczne = OpcjaWydruku(1).isChecked();
    const int oczekiwane = widoczne ? OczekiwaneWidoczneZdarzenia : Zdarzenia->rowCount();
    if (oczekiwane > 0)
        Postep->setMaximum(oczekiwane);
    QString tekst = TabelaEksportu();

    RozpocznijPrzygotowanie();
    if (widoczne) {
        // The rows the operator sees, as the search read them.
        const platform::db::Recordset* wiersze = Zdarzenia->Wiersze();
        const auto [gora, ile] = WidoczneWiersze();
        WPlastrach(
            wiersze ? ile : 0, [&](int i) { tekst += LiniaEksportuZdarzenia(*wiersze, gora + i + 1); return true; },
            [this](int zrobione) { Postep->setValue(zrobione); });
    } else {
        platform::db::Recordset zdarzenia;
        try {
            zdarzenia.open(BazaPrzegladu, KwerendaZdarzen.sql, KwerendaZdarzen.wartosci);
        } catch (const std::exception& blad) {
            ZakonczPrzygotowanie();
            DataZdarzen->show();
            QApplication::restoreOverrideCursor();
            const auto* bladBazy = dynamic_cast<const platform::db::DbError*>(&blad);
            platform::ui::dialogs().messageBox(bladBazy ? bladBazy->description() : QString::fromUtf8(blad.what()),
                                               platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
            return;
        }
        const int ile = zdarzenia.recordCount();
        Postep->setMaximum(std::max(1, std::max(oczekiwane, ile)));
        WPlastrach(
            ile, [&](int i) { tekst += LiniaEksportuZdarzenia(zdarzenia, i + 1); return true; },
            [this](int zrobione) {
                Postep->setValue(zrobione);
                Label4->setText(QString::number(zrobione));
            });
    }
    ZakonczPrzygotowanie();
    ZakonczEksport(tekst);
}

void FPrzeglad::ZakonczEksport(const QString& tekst)
{
    Postep->setValue(Postep->maximum());
    TekstPrzygotowany = tekst;
    DataZdarzen->show();
    QApplication::restoreOverrideCursor();
    Label4->setText(PodajTekst(TekstPlikGotowy));
    Command1(2).setEnabled(true);
}
