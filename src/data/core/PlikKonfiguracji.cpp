#include "core/PlikKonfiguracji.h"

#include "core/DataJezyka.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/PowodBleduZapisu.h"
#include "core/ZakonczenieProgramu.h"
#include "files/SequentialFile.h"
#include "files/WinPath.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/Skrytki.h"
#include "link/TekstRaportow.h"
#include "state/Opcje.h"
#include "state/Sesja.h"

#include <QScopeGuard>

namespace {

using platform::files::InRangeOr;
using platform::files::SequentialReader;
using platform::files::SequentialWriter;

constexpr int DomyslnaBazaJezyka = TextTable::kPolishBase;

// Comments of the last lines and the tail of line 4's; the same in every language.
const QString KomentarzPortuLyrTok = QStringLiteral("255-przy odczycie karty z czytnika LYR-TOK.");
const QString KomentarzWul = QStringLiteral("WUL - dla Veltrax Odunca");
const QString KomentarzTrybuStanowisk = QStringLiteral(
    "W oknie Osoby: 1 - wybór stanowisk z listy, 0 - wpisywanie stanowisk ręczne");

void PostujUstawieniaRaportow()
{
    WierszKlucza ustawienia;
    ustawienia.TXT = TekstUstawienRaportow();
    ustawienia.TypZD = 1;
    CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaRaportow, TrybKlucza::TXT | TrybKlucza::TypZD, ustawienia);
}

// A number of the file read into its option: a value outside the option's
// type is taken as the option's default, which it holds before the read.
template <std::integral T>
InRangeOr<T> liczba(T& opcja)
{
    return {opcja, opcja};
}

// 0 (no language chosen yet) or a language of the text table.
bool znanaBazaJezyka(int baza)
{
    return baza == 0 || TextTable::isLanguageBase(baza);
}

void UstawFormatyDat(int jezyk)
{
    const bool polski = jezyk == 1;
    opcje().FormatDatyDlugiej = polski ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy");
    opcje().FormatDatyKrotkiej = polski ? QStringLiteral("yy-MM-dd") : QStringLiteral("dd-MM-yy");
}

}  // namespace

QString SciezkaPlikuKonfiguracji()
{
    return platform::files::underBase(FolderProgramu(), QStringLiteral("\\KavKon.cfg"));
}

void UstawDomyslneOpcje()
{
    Opcje& o = opcje();
    o.BazaJezyka = DomyslnaBazaJezyka;
    o.PredkoscCzytnika = QStringLiteral("9600");
    o.OpcjaKlienta.clear();
    o.PortCzytnika = 0;
    o.MaksCzasPobrania = 0;
    o.WykrywanieKluczyPrzetrzymanych = false;
    o.GodzinaRaportu1 = QStringLiteral("     ");
    o.GodzinaRaportu2 = QStringLiteral("     ");
    o.TypRaportu1 = 0;
    o.TypRaportu2 = 0;
    UstawFormatyDat(1);
    o.WykonajRaport1 = false;
    o.WykonajRaport2 = false;
    o.DlugoscPrefiksuKarty = 0;
    o.NoweIdOsoby = 0;
    o.LicznikUwag = 0;
    o.SciezkaBazowa = FolderProgramu();
    o.ZapisKartHex = false;
    o.OpcjaWUL = QStringLiteral(" ");
    o.TrybWyboruStanowisk = 0;
}

void WczytajPlikKonfiguracji()
{
    UstawDomyslneOpcje();
    SequentialReader plik;
    if (!plik.open(SciezkaPlikuKonfiguracji()))
        return;

    Opcje& o = opcje();
    QString komentarz;  // the comment item of each line, thrown away
    plik.input(liczba(o.BazaJezyka), komentarz);
    plik.input(o.PredkoscCzytnika, komentarz);
    plik.input(o.OpcjaKlienta, komentarz);
    plik.input(liczba(o.PortCzytnika), komentarz);
    plik.input(liczba(o.MaksCzasPobrania), komentarz);
    plik.input(o.WykrywanieKluczyPrzetrzymanych, komentarz);
    plik.input(o.GodzinaRaportu1, o.GodzinaRaportu2, liczba(o.TypRaportu1), liczba(o.TypRaportu2), komentarz);
    plik.input(o.FormatDatyKrotkiej, komentarz);
    plik.input(o.FormatDatyDlugiej, komentarz);
    plik.input(o.WykonajRaport1, o.WykonajRaport2, komentarz);
    plik.input(liczba(o.DlugoscPrefiksuKarty), komentarz);
    plik.input(liczba(o.NoweIdOsoby), komentarz);
    plik.input(liczba(o.LicznikUwag), komentarz);
    plik.input(o.SciezkaBazowa, komentarz);
    plik.input(o.ZapisKartHex, komentarz);
    plik.input(o.OpcjaWUL, komentarz);
    plik.input(liczba(o.TrybWyboruStanowisk), komentarz);

    // The text lookup adds the base to every relative id: only a known one will do.
    if (!znanaBazaJezyka(o.BazaJezyka))
        o.BazaJezyka = DomyslnaBazaJezyka;
    // The report times are fixed-length settings of five characters.
    o.GodzinaRaportu1 = GodzinaRaportuPiecZnakow(o.GodzinaRaportu1);
    o.GodzinaRaportu2 = GodzinaRaportuPiecZnakow(o.GodzinaRaportu2);
}

void DokonczOpcje()
{
    if (opcje().MaksCzasPobrania == 0)
        opcje().MaksCzasPobrania = 24;
}

namespace {

constexpr int TekstUstawieniaNiezapisane = 568;
constexpr int TekstPlik = 569;
constexpr int TekstPrzyczyna = 570;
constexpr int TekstPlikBezZmian = 571;

// Writes the 17 lines; false (the old file kept whole) when any of it did
// not reach the disk, with the writer's reason left in `plik`.
bool ZapiszLinie(SequentialWriter& plik)
{
    if (!plik.open(SciezkaPlikuKonfiguracji()))
        return false;
    const Opcje& o = opcje();
    plik.write(o.BazaJezyka, PodajTekst(378));
    plik.write(o.PredkoscCzytnika, PodajTekst(379));
    plik.write(o.OpcjaKlienta, PodajTekst(380));
    plik.write(o.PortCzytnika, PodajTekst(381) + KomentarzPortuLyrTok);
    plik.write(o.MaksCzasPobrania, PodajTekst(382));
    plik.write(o.WykrywanieKluczyPrzetrzymanych, PodajTekst(383));
    plik.write(GodzinaRaportuPiecZnakow(o.GodzinaRaportu1), GodzinaRaportuPiecZnakow(o.GodzinaRaportu2),
               o.TypRaportu1, o.TypRaportu2, PodajTekst(384));
    plik.write(o.FormatDatyKrotkiej, PodajTekst(385));
    plik.write(o.FormatDatyDlugiej, PodajTekst(386));
    plik.write(o.WykonajRaport1, o.WykonajRaport2, PodajTekst(387));
    plik.write(o.DlugoscPrefiksuKarty, PodajTekst(388));
    plik.write(o.NoweIdOsoby, PodajTekst(389));
    plik.write(o.LicznikUwag, PodajTekst(390));
    plik.write(o.SciezkaBazowa, PodajTekst(391));
    plik.write(o.ZapisKartHex, PodajTekst(392));
    plik.write(o.OpcjaWUL, KomentarzWul);
    plik.write(o.TrybWyboruStanowisk, KomentarzTrybuStanowisk);
    return plik.close();
}

}  // namespace

std::optional<Wiadomosc> ZapiszPlikKonfiguracji()
{
    // The reader program gets the report settings even when the file can't be written.
    PostujUstawieniaRaportow();

    SequentialWriter plik;
    if (ZapiszLinie(plik)) {
        opcje().BladZapisuZgloszony = false;
        return std::nullopt;
    }
    // Said once, not at every setting changed on a full disk.
    if (opcje().BladZapisuZgloszony)
        return std::nullopt;
    opcje().BladZapisuZgloszony = true;
    const QString sciezka = SciezkaPlikuKonfiguracji();
    return Wiadomosc{PodajTekst(TekstUstawieniaNiezapisane) + u'\n' + PodajTekst(TekstPlik) + sciezka + u'\n'
                         + PodajTekst(TekstPrzyczyna) + PowodBleduZapisu(plik.failure(), plik.errorString(), sciezka)
                         + u'\n' + PodajTekst(TekstPlikBezZmian),
                     platform::ui::MsgIcon::Critical};
}

namespace {

// Set while the end of the program runs: a further end waits for it.
bool& KoniecTrwa()
{
    static bool trwa = false;
    return trwa;
}

}  // namespace

std::optional<Wiadomosc> WybierzJezyk(int jezyk)
{
    opcje().BazaJezyka = jezyk * 1000;
    UstawJezykInterfejsu();
    UstawFormatyDat(jezyk);
    return ZapiszPlikKonfiguracji();
}

void ZakonczProgram()
{
    // A second end (the status timer ticking while the message below is
    // shown) waits for this one.
    if (KoniecTrwa())
        return;
    KoniecTrwa() = true;
    // Reached only when the end was stopped (a test's end throws).
    const auto gotowe = qScopeGuard([] { KoniecTrwa() = false; });
    // The operator's open work (a note) is saved before anything ends.
    KrokBezBledow([] { sesja().zakonczSesje(); });
    // Shown before the process ends: nobody would learn of it afterwards.
    if (const std::optional<Wiadomosc> blad = ZapiszPlikKonfiguracji())
        blad->pokaz();
    zakonczProces(0);
}
