// The event review's export: the ";"-separated lines of the found events,
// from the last search's statement read again a slice at a time (all
// events) or from the rows on screen (the visible ones), each line written
// in Windows-1250 into a temporary file as it is read, which the save-as
// routine then copies where the operator says: however many events there
// are, the export holds one slice of them in memory.
#include "events/FPrzeglad.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/Wiadomosc.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "events/ModelZdarzen.h"
#include "files/AnsiText.h"
#include "files/Spool.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <exception>

namespace {

constexpr int TekstTworzeniePliku = 609;  // "Tworzenie pliku."
constexpr int TekstPlikGotowy = 610;      // "Plik gotowy."
constexpr int TekstIloscRekordow = 861;   // "Ilość rekordów = "

Wiadomosc BladPliku(const QString& opis)
{
    return {QStringLiteral("Nie można zapisać pliku\r\n") + opis, platform::ui::MsgIcon::Critical};
}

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

    // A new text: the one prepared before stays until this one is whole.
    auto tekst = std::make_unique<platform::files::Spool>();
    RozpocznijPrzygotowanie();
    WynikEksportu wynik;
    if (!tekst->open() || !tekst->write(platform::files::encodeAnsi(TabelaEksportu())))
        wynik.blad = BladPliku(tekst->errorString());
    else if (widoczne)
        wynik = EksportujWiersze(*tekst, WidoczneWiersze(), false);
    else if (kwerendaPodana_)
        wynik = EksportujWiersze(*tekst, {0, Zdarzenia->rowCount()}, true);
    else
        wynik = EksportujWszystkie(*tekst);
    ZakonczPrzygotowanie();
    if (wynik.blad) {
        DataZdarzen->show();
        QApplication::restoreOverrideCursor();
        wynik.blad->pokaz();
        return;
    }
    ZakonczEksport(std::move(tekst), wynik);
}

// Rows of the grid as the search read them: those the operator sees, or
// every row of a search that ran a statement given to it as it was (whose
// conditions the export can't read again a slice at a time).
FPrzeglad::WynikEksportu FPrzeglad::EksportujWiersze(platform::files::Spool& tekst, QPair<int, int> wiersze,
                                                    bool pokazLiczbe)
{
    const platform::db::Recordset* zdarzenia = Zdarzenia->Wiersze();
    const int ile = zdarzenia ? wiersze.second : 0;
    const int pierwszy = wiersze.first;
    WynikEksportu wynik;
    wynik.zdarzen = WPlastrach(
        ile,
        [&](int i) {
            return tekst.write(platform::files::encodeAnsi(LiniaEksportuZdarzenia(*zdarzenia, pierwszy + i + 1)));
        },
        [&](int zrobione) {
            Postep->setValue(zrobione);
            if (pokazLiczbe)
                Label4->setText(QString::number(zrobione));
        });
    if (!tekst.isOpen())
        wynik.blad = BladPliku(tekst.errorString());
    wynik.przerwany = wynik.zdarzen < ile;
    return wynik;
}

// Every event of the last search, read again on a connection of the
// export's own (the window's closes when another window becomes active,
// which may happen between two slices), a slice at a time with the window's
// events between them; the cancel button ends it after the current row.
FPrzeglad::WynikEksportu FPrzeglad::EksportujWszystkie(platform::files::Spool& tekst)
{
    WynikEksportu wynik;
    try {
        const std::unique_ptr<platform::db::Connection> baza = OtworzPolaczenie(PolaczeniePrzegladu);
        OdczytEksportuZdarzen odczyt(WarunekZdarzen, LimitWyszukania);
        int& zrobione = wynik.zdarzen;
        bool dalej = true;
        while (dalej && !przygotowanieAnulowane_) {
            QElapsedTimer plaster;
            plaster.start();
            bool pierwszy = true;
            dalej = odczyt.czytaj(
                *baza,
                [&] {
                    const bool jeszcze = tekst.isOpen() && (pierwszy || plaster.elapsed() < PlasterPrzygotowaniaMs);
                    pierwszy = false;
                    return jeszcze;
                },
                [&](QByteArrayView linia) {
                    tekst.write(linia);
                    ++zrobione;
                });
            if (!tekst.isOpen()) {
                wynik.blad = BladPliku(tekst.errorString());
                return wynik;
            }
            if (zrobione > Postep->maximum())
                Postep->setMaximum(zrobione);
            Postep->setValue(zrobione);
            Label4->setText(QString::number(zrobione));
            QApplication::processEvents();
        }
        wynik.przerwany = dalej;
    } catch (const platform::db::DbError& blad) {
        wynik.blad = Wiadomosc{blad.description(), platform::ui::MsgIcon::Critical};
    } catch (const std::exception& blad) {
        wynik.blad = Wiadomosc{QString::fromUtf8(blad.what()), platform::ui::MsgIcon::Critical};
    }
    return wynik;
}

// A whole export is offered as a ready file; one the cancel button stopped
// says how many events its file holds instead, the output button saving it
// all the same.
void FPrzeglad::ZakonczEksport(std::unique_ptr<platform::files::Spool> tekst, const WynikEksportu& wynik)
{
    Postep->setValue(Postep->maximum());
    TekstPrzygotowany = std::move(tekst);
    DataZdarzen->show();
    QApplication::restoreOverrideCursor();
    Label4->setText(wynik.przerwany ? PodajTekst(TekstIloscRekordow) + QString::number(wynik.zdarzen)
                                    : PodajTekst(TekstPlikGotowy));
    Command1(2).setEnabled(true);
}
