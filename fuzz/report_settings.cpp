// The report settings text of mailbox slot 9999/004 as the status timer
// reads it (CzytajTekstUstawienRaportow): another copy of the program, or
// anything else, may have written it.
//
// Properties:
// - settings read have types 0..2 and a time of day for every report made;
// - settings read, put into the options and written as the program writes
//   the slot, read back the same;
// - blanks after the text (a fixed-width column) change nothing.

#include "link/TekstRaportow.h"
#include "state/Opcje.h"
#include "support/FuzzSupport.h"

namespace {

bool takieSame(const UstawieniaRaportow& a, const UstawieniaRaportow& b)
{
    return a.GodzinaRaportu1 == b.GodzinaRaportu1 && a.GodzinaRaportu2 == b.GodzinaRaportu2 &&
           a.TypRaportu1 == b.TypRaportu1 && a.TypRaportu2 == b.TypRaportu2 &&
           a.WykonajRaport1 == b.WykonajRaport1 && a.WykonajRaport2 == b.WykonajRaport2 &&
           a.MaksCzasPobrania == b.MaksCzasPobrania &&
           a.WykrywanieKluczyPrzetrzymanych == b.WykrywanieKluczyPrzetrzymanych;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tekst = kavfuzz::textOf(data, size);
    const std::optional<UstawieniaRaportow> u = CzytajTekstUstawienRaportow(tekst);
    if (!u)
        return 0;
    kavfuzz::require(u->TypRaportu1 <= 2 && u->TypRaportu2 <= 2, "report types are 0..2", tekst);
    kavfuzz::require(!u->WykonajRaport1 || GodzinaRaportu(u->GodzinaRaportu1).isValid(),
                     "a report made has a time of day", tekst);
    kavfuzz::require(!u->WykonajRaport2 || GodzinaRaportu(u->GodzinaRaportu2).isValid(),
                     "a report made has a time of day", tekst);

    const std::optional<UstawieniaRaportow> wypelniony = CzytajTekstUstawienRaportow(tekst + QString(60, u' '));
    kavfuzz::require(wypelniony && takieSame(*u, *wypelniony), "blanks after the text change nothing", tekst);

    ZastosujUstawieniaRaportow(*u);
    const QString zapisany = TekstUstawienRaportow();
    const std::optional<UstawieniaRaportow> ponownie = CzytajTekstUstawienRaportow(zapisany);
    kavfuzz::require(ponownie && takieSame(*u, *ponownie), "settings written read back the same",
                     tekst + QStringLiteral(" -> ") + zapisany);
    return 0;
}
