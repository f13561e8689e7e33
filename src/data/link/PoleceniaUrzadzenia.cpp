#include "link/PoleceniaUrzadzenia.h"

#include "link/CzytajZapiszKlucz.h"
#include "link/PlikDoWyslania.h"
#include "link/Skrytki.h"
#include "state/ZmianyDoWyslania.h"

namespace {

const QString PolecenieKonfig = QStringLiteral("KONFIG");
constexpr int DlugoscNazwy = 20;  // klucze.Nazwa

}  // namespace

std::optional<Wiadomosc> WyslijPolecenieKonfig(const QString& numer)
{
    WierszKlucza wartosci;
    wartosci.TXT = PolecenieKonfig;
    wartosci.Nazwa = TekstStalejDlugosci(numer, DlugoscNazwy);
    const WynikKlucza wynik =
        CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::Nazwa, wartosci);
    if (!wynik.zapisano)
        return Wiadomosc{PolecenieKonfig + u'\n' + wynik.blad, platform::ui::MsgIcon::Critical};
    zmianyDoWyslania().OdczytKonfiguracji = true;
    return std::nullopt;
}

std::optional<Wiadomosc> ZlecPonownyOdczytZdarzen(const QString& numer, const QDate& data, long idOperatora)
{
    std::optional<Wiadomosc> blad;
    if (!DopiszDoPlikuDoWyslania(numer, QStringLiteral("i"), data.toString(QStringLiteral("yyMMdd")), &blad))
        return blad;
    return WyslijPolecenieZmian(idOperatora);
}
