// The rights of imported persons on devices.
#include "import/FormImport.h"

#include "core/WierszeImportu.h"
#include "devices/FTerminale.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

// The leading :: in the call reaches the free function that does the work; without it the name
// would mean this member. Only a non-empty reason is logged.
void FormImport::DopiszDoDepozytorow(const UprawnienieImportu& uprawnienie)
{
    const WynikUprawnienia wynik = ::DopiszDoDepozytorow(uprawnienie);
    if (!wynik.powod.isEmpty())
        DoGrid(wynik.powod);
}

void FormImport::DodajDoUrzadzenia(const QString& numer, long idOsoby, const QString& nazwisko,
                                   const QString& stanowiska)
{
    const WynikUprawnienia wynik = ::DodajDoUrzadzenia(numer, idOsoby, nazwisko, stanowiska);
    // A refusal interrupts with a message box and ends here, while a reason given with another
    // outcome just goes to the log.
    if (wynik.rodzaj == WynikUprawnienia::Odmowa) {
        platform::ui::dialogs().messageBox(wynik.powod);
        return;
    }
    if (!wynik.powod.isEmpty())
        DoGrid(wynik.powod);
    // The device window is refreshed only after a real addition, and form() is asked for it only
    // once it is known to be loaded.
    if (wynik.rodzaj == WynikUprawnienia::Dodano && platform::ui::isFormLoaded<FTerminale>())
        platform::ui::form<FTerminale>().PokazUrzadzeniaOsoby(idOsoby);
}

void FormImport::DopiszDoUrzadzen()
{
    // Must come before zrodlo_ is used: it checks that the source is ready with the needed
    // columns.
    if (!ZrodloGotowe(KolumnyUprawnien()))
        return;
    const int n = zrodlo_->liczbaWierszy();
    // An empty source has to leave here, because the step below divides by n.
    if (n == 0)
        return;
    // With a width of 10800 and 40 rows the step is 250, so the bar goes from 250 after the first
    // row to 10000 after the last.
    const int krok = (platform::ui::widthTwips(this) - 800) / n;
    Label1->setText(QStringLiteral(" Trwa dopisywanie osób z bazy w wersji 3.82 do tabeli Osoby w urządzeniach"));
    WPlasterkach(n, [&](int wiersz) {
        const auto pole = [&](const char* kolumna) { return zrodlo_->wartosc(wiersz, QString::fromLatin1(kolumna)); };
        const WynikUprawnienia wynik = DopiszZWierszaZrodla({pole("Nrkav"), TekstPola(pole("Nazwisko")),
                                                             TekstPola(pole("Stanowiska")), long(LiczbaPola(pole("ID"))),
                                                             int(LiczbaPola(pole("Dostep"))),
                                                             int(LiczbaPola(pole("NrBramki")))});
        if (!wynik.powod.isEmpty())
            DoGrid(wynik.powod);
        PokazPostep(wiersz + 1, (wiersz + 1) * krok);
    });
}
