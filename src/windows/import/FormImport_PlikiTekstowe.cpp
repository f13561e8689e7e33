// Text files: "csv" (persons) and "txt" (persons with a device and their
// positions there), fields parted by a separator the operator types.
#include "import/FormImport.h"

#include "core/KartaImportu.h"
#include "core/OsobyImportu.h"
#include "core/PlikTekstowyImportu.h"
#include "core/RaportyOdczytu.h"
#include "files/AnsiText.h"
#include "tables/Ustawienia.h"
#include "ui/DialogService.h"

using platform::ui::dialogs;

// Repeats until the answer is empty, which gives nullopt, or exactly one character long: ";" is
// taken, ";;" brings the message and the question again.
std::optional<QChar> FormImport::ZapytajOSeparator()
{
    for (;;) {
        const QString odpowiedz = dialogs().inputBox(QStringLiteral("Proszę wprowadzić znak separatora"));
        if (odpowiedz.isEmpty())
            return std::nullopt;
        if (odpowiedz.size() == 1)
            return odpowiedz.front();
        dialogs().messageBox(QStringLiteral("Separator to jeden znak: wpisz jeden znak zamiast \"%1\".").arg(odpowiedz),
                             platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Exclamation);
    }
}

// Separator, file, format and only then persons: a failure at any of the first three steps returns
// before a single person is handled. The caller finishes the reports in each case.
void FormImport::CzytajPlikTekstowy(bool zapis, RodzajPlikuTekstowego rodzaj, RaportyOdczytu& raporty)
{
    const std::optional<QChar> separator = ZapytajOSeparator();
    if (!separator)
        return;
    QString blad;
    const std::optional<QString> tekst = platform::files::readAnsiFile(PlikImportu, &blad);
    if (!tekst) {
        PokazBladFormatu(QStringLiteral("Nie można odczytać pliku ") + PlikImportu + QStringLiteral(": ") + blad);
        return;
    }
    // The check and the parser below get the same list of lines, so what was checked is what is
    // read.
    const QStringList linie = LinieTekstuImportu(*tekst, *separator);
    // The whole file is checked before anyone is read from it.
    if (const std::optional<BladFormatuPliku> zly = SprawdzFormatPliku(linie, rodzaj, *separator)) {
        // This tekst hides the file's text of the same name within the block. Too many lines are
        // reported with the limit, any other fault with the offending line itself.
        const QString tekst =
            zly->rodzaj == BladFormatuPliku::ZaDuzoLinii
                ? QStringLiteral("Plik ma ponad %1 linii z danymi: nie zostanie odczytany.").arg(NajwiecejLiniiPlikuTekstowego)
                : QStringLiteral("Nieprawidłowy format danych\r\n") + zly->linia;
        dialogs().messageBox(tekst, platform::ui::MsgButtons::OK, platform::ui::MsgIcon::Critical);
        return;
    }
    // The default PIN is fetched once and serves the whole file.
    const std::vector<OsobaZPlikuTekstowego> osoby = CzytajLiniePliku(linie, rodzaj, *separator, DomyslnyPin());
    WPlasterkach(int(osoby.size()), [&](int k) {
        if (rodzaj == RodzajPlikuTekstowego::Csv)
            OsobaZCsv(zapis, osoby[size_t(k)], raporty);
        else
            OsobaZTxt(zapis, osoby[size_t(k)], raporty);
    });
}

// A preview fills OsobyTab and logs one line without looking the card up. A writing run logs the
// check's own journal, and a known card adds a line to the log and to the report.
void FormImport::OsobaZCsv(bool zapis, const OsobaZPlikuTekstowego& osoba, RaportyOdczytu& raporty)
{
    WpiszDoOsobyTab(osoba.wpis, osoba.dane);
    if (!zapis) {
        DoGrid(LiniaPodgladuCsv(osoba));
        return;
    }
    const WynikKarty wynik = SprawdzCzyJestTakaKarta(osoba.dane.Karta.tekst(), osoba.dane.Nazwisko.tekst(), osoba.wpis);
    Loguj(wynik.Dziennik);
    if (wynik.JestTakaKarta) {
        const QString karta = KartaImportuWOsobach(osoba.dane.Karta.tekst());
        DoGrid(LiniaZnanejKartyCsv(osoba, wynik.OpisZnalezionejOsoby, karta));
        raporty.raport(LiniaRaportuCsv(osoba, wynik.OpisZnalezionejOsoby, karta));
    }
}

void FormImport::OsobaZTxt(bool zapis, const OsobaZPlikuTekstowego& osoba, RaportyOdczytu& raporty)
{
    const QString nazwisko = osoba.dane.Nazwisko.tekst();
    // A person without a card never enters OsobyTab. A blank name is dropped silently; otherwise
    // the report gets "Brak karty".
    if (osoba.bezKarty) {
        if (!LiniaPusta(nazwisko))
            raporty.blad(nazwisko, QStringLiteral("Brak karty"));
        return;
    }
    WpiszDoOsobyTab(osoba.wpis, osoba.dane);
    const QString karta = osoba.dane.Karta.tekst();
    // Keeps its default values in a preview, which is why the later test looks at zapis before
    // IdOsoby.
    WynikKarty wynik;
    if (zapis) {
        wynik = SprawdzCzyJestTakaKarta(karta, nazwisko, osoba.wpis);
        Loguj(wynik.Dziennik);
    } else {
        DoGrid(LiniaPodgladuTxt(osoba));
    }
    // The card's owner as Osoby now holds it, against the file's name.
    const NazwiskoIId wlasciciel = NazwiskoId(karta);
    // Compared in a preview too. A difference is only reported, with the owner's ID and both
    // names, and the person is still processed.
    if (BezOdstepow(nazwisko) != BezOdstepow(wlasciciel.nazwisko))
        raporty.blad(wlasciciel.id, KartaImportuWOsobach(karta), wlasciciel.nazwisko, nazwisko);
    // Device rights need a writing run and a person with an ID above 0.
    if (!zapis || wynik.IdOsoby <= 0)
        return;
    const QString stanowiska = osoba.dane.Stanowiska.tekst();
    // A new person goes to the device under the name the check returned. For a known card the
    // owner's name from Osoby wins over the file's, which is used only when no owner was found (ID
    // 0).
    if (!wynik.JestTakaKarta) {
        DoGrid(LiniaNowejOsobyTxt(wynik.IdOsoby, wynik.NazwiskoImie));
        DodajDoUrzadzenia(osoba.urzadzenie, wynik.IdOsoby, wynik.NazwiskoImie, stanowiska);
    } else {
        DodajDoUrzadzenia(osoba.urzadzenie, wynik.IdOsoby, wlasciciel.id != 0 ? wlasciciel.nazwisko : nazwisko,
                          stanowiska);
    }
}
