#include "core/Dziennik.h"

#include "state/Globals.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "link/PodajNazweOsoby.h"
#include "time/Clock.h"

#include <QDateTime>

namespace {

constexpr int KodZmianyNazwiska = 512;
constexpr int TekstBezOsoby = 480;  // "Wygenerowany automatycznie."

// Actions of the operator himself: the row names the logged-in operator.
bool CzynnoscOperatora(int kod)
{
    switch (kod) {
    case 514: case 517: case 519: case 520: case 521: case 523: case 524:
        return true;
    default:
        return false;
    }
}

// Actions on the device selected in the device window: the row names it.
bool CzynnoscNaUrzadzeniu(int kod)
{
    switch (kod) {
    case 503: case 508: case 509: case 510: case 511: case 514: case 517: case 523: case 524:
        return true;
    default:
        return false;
    }
}

// Sets g().NazwiskoDoDziennika (and, through PodajNazweOsoby, the firm) for
// the person of the row.
void UstalNazwisko(int kod)
{
    Globals& s = g();
    if (s.IdOsobyDoDziennika == 0)
        s.NazwiskoDoDziennika = PodajTekst(TekstBezOsoby);
    else if (kod != KodZmianyNazwiska)
        s.NazwiskoDoDziennika = PodajNazweOsoby(s.IdOsobyDoDziennika);
}

}  // namespace

void ZapiszZdarzenieKonfiguracji(int Kod, const QString& Opis, const QString& IdTerm)
{
    const QDateTime teraz = platform::time::now();
    const QString opis = (PodajTekst(Kod) + QLatin1Char(' ') + Opis).left(SzerokoscOpisuZdarzenia).trimmed();

    Globals& s = g();
    if (CzynnoscOperatora(Kod))
        s.IdOsobyDoDziennika = s.IdOperatoraDoDziennika;
    const QString nazwaUrzadzenia = CzynnoscNaUrzadzeniu(Kod) ? s.NazwaBiezacegoUrzadzenia : QStringLiteral("");
    UstalNazwisko(Kod);

    // A name the caller composed (old and new name of code 512) may be longer
    // than the column; it is cut rather than losing the row.
    QString nazwisko = ZawieraDwaNule(s.NazwiskoDoDziennika) ? QStringLiteral(" ") : s.NazwiskoDoDziennika;
    nazwisko.truncate(SzerokoscNazwiskaZdarzenia);

    WykonajSQLZdarzen(QStringLiteral("INSERT INTO Dane (Data,KodZd,Nazwisko,stanowisko,Typ,IdOsoby,IdTerm,"
                                     "NazwaUrzadzenia,Opis,Firma) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                      {teraz, Kod, nazwisko, QStringLiteral(""), QStringLiteral("KON"),
                       static_cast<qlonglong>(s.IdOsobyDoDziennika), IdTerm, nazwaUrzadzenia, opis,
                       s.FirmaDoDziennika.trimmed()});
}
