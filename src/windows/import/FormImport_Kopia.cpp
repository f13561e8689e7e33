// The copy of a source's persons into Osoby, with their rights.
#include "import/FormImport.h"

#include "core/Instalacja.h"
#include "core/KartaImportu.h"
#include "core/OsobyImportu.h"
#include "core/PlikKonfiguracji.h"
#include "core/WierszeImportu.h"
#include "files/AnsiText.h"
#include "tables/Ustawienia.h"
#include "ui/DialogService.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QListWidget>

// Copies row by row: stage the person, look up the card, log the outcome, then add the right.
// Unlike the listing, it leaves the database source open afterwards.
void FormImport::DopiszDoBazyOsob()
{
    if (ZrodloJestPlikiem()) {
        OdczytDanychZPliku(true);
        return;
    }
    if (!ZrodloGotowe(KolumnyKopii()))
        return;
    ListBazy->clear();
    DoGrid(QStringLiteral("x"));
    QStringList raport;
    const int n = zrodlo_->liczbaWierszy();
    // Twips of the green box per row, 800 being the box's left edge. At a width of 12465 and 100
    // rows it is 11665 / 100 = 116, ending at 11600; with more than 11665 rows it is 0 and only
    // the count shows. The test on n avoids dividing by zero.
    const int krok = n > 0 ? (platform::ui::widthTwips(this) - 800) / n : 0;
    const QString domyslnyPin = DomyslnyPin();
    if (n > 0) {
        WyczyscPostep();
        Label1->setText(QStringLiteral(" Trwa przepisywanie osób z bazy w wersji 3.8x do tabeli Osoby"));
    }
    WPlasterkach(n, [&](int wiersz) {
        const auto pole = [&](const char* kolumna) { return zrodlo_->wartosc(wiersz, QString::fromLatin1(kolumna)); };
        // Counted from 1, and used alike for staging, the card check, the report line and the
        // progress.
        const int r = wiersz + 1;
        const QString karta = KartaZeZrodla(pole("karta"));
        WpiszDoOsobyTab(r, karta, PinZeZrodla(pole("pin"), domyslnyPin));
        const QString nazwisko = TekstPola(pole("Nazwisko"));
        const WynikKarty wynik = SprawdzCzyJestTakaKarta(karta, nazwisko, r);
        Loguj(wynik.Dziennik);
        if (wynik.JestTakaKarta) {
            const QString linia =
                LiniaRaportuKarty(pole("Nrkav"), r, nazwisko, wynik.OpisZnalezionejOsoby, KartaImportuWOsobach(karta));
            raport << linia;
            DoGrid(linia);
        }
        const qlonglong dostep = LiczbaPola(pole("dostep"));
        // A right needs both a positive dostep and a person's ID from the card check; otherwise
        // the row gets no right.
        if (dostep > 0 && wynik.IdOsoby > 0) {
            DopiszDoDepozytorow({pole("Nrkav"), nazwisko, TekstPola(pole("Stanowiska")), wynik.IdOsoby, int(dostep),
                                 int(LiczbaPola(pole("NrBramki")))});
        }
        PokazPostep(r, r * krok);
    });
    // The counter reaches the options file after every run.
    PokazWiadomosc(ZapiszPlikKonfiguracji());
    QString blad;
    // Reached after all rows are handled, so a failure here costs only the report and undoes none
    // of the copying.
    if (!platform::files::writeAnsiLines(SciezkaWBazie(QStringLiteral("\\notatki\\raport.csv")), raport, &blad)) {
        platform::ui::dialogs().messageBox(QStringLiteral("Nie można zapisać raportu raport.csv:\r") + blad,
                                           platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
    }
}
