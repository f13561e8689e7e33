// Other event databases in the review window: ComOpen points the window's
// connection at a chosen file (an archive copy, typically) until the next
// activation, and Command3 refills the event database from a damaged copy
// (core/NaprawaZdarzen) in slices, the window's commands refused meanwhile.

#include "events/FPrzeglad.h"

#include "core/FolderKopii.h"
#include "core/Instalacja.h"
#include "core/NaprawaZdarzen.h"
#include "core/PodajTekst.h"
#include "events/ModelZdarzen.h"
#include "ui/DialogService.h"
#include "ui/Label.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int TekstWszystkiePliki = 376;  // "Wszystkie pliki "

}  // namespace

void FPrzeglad::ComOpen_Click()
{
    if (PrzygotowanieTrwa())
        return;
    platform::ui::FileDialogOptions opcje;
    opcje.filter = PodajTekst(TekstWszystkiePliki) + QStringLiteral("|*.*|*.mdb|*.mdb");
    opcje.filterIndex = 2;
    opcje.initialDir = SciezkaWBazie(FolderKopii + u'\\');
    const std::optional<QString> plik = platform::ui::dialogs().openFileDialog(opcje);
    if (!plik)
        return;
    PolaczeniePrzegladu = PolaczenieDoBazy(*plik);
    DanePliku(*plik);
    Zdarzenia->UstawWiersze(nullptr);
    // Any file opens (the layer creates none); one that is no event
    // database fails at the next search, which shows the database's error.
    OtworzBazePrzegladu();
}

void FPrzeglad::Command3_Click()
{
    if (PrzygotowanieTrwa())
        return;
    NaprawaZdarzen naprawa;
    if (const std::optional<Wiadomosc> brak = naprawa.otworz()) {
        brak->pokaz();
        return;
    }
    naprawaTrwa_ = true;
    RozpocznijPrzygotowanie();
    PokazLiczbeRekordow(naprawa.liczbaWierszy());
    for (;;) {
        QElapsedTimer plaster;
        plaster.start();
        const NaprawaZdarzen::Plaster wynik =
            naprawa.dopiszPlaster([&] { return plaster.elapsed() < PlasterPrzygotowaniaMs; });
        if (wynik.dopisane > 0)
            Label6->setText(QString::number(naprawa.dopisane()));
        if (wynik.blad) {
            wynik.blad->pokaz();
            break;
        }
        if (wynik.koniec)
            break;
        QApplication::processEvents();
    }
    ZakonczPrzygotowanie();
    naprawaTrwa_ = false;
}
