#include "link/ZmianyOsoby.h"

#include "core/PodajTekst.h"
#include "core/ZdjecieOsoby.h"
#include "link/PoleceniaWysylki.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"
#include "tables/Osoby.h"
#include "tables/OsobyWTerminalu.h"
#include "time/Clock.h"

#include <QDateTime>

namespace {

constexpr int TekstBezDostepu = 1;       // "-------------"
constexpr int TekstSaZmiany = 374;       // "Są zmiany do przesłania."
constexpr int TekstZmianySkonczone = 375;  // "Wprowadzanie zmian zakończyło się sukcesem."
constexpr int DlugoscKarty = 14;

QDate Dzis()
{
    return platform::time::now().date();
}

// The removed person's slot becomes free; only a freed slot changes the code.
// Its photo goes with it, so whoever gets the ID next shows no stranger's
// photo (the shared copy is not this program's to delete).
bool ZwolnijRekordOsoby(long idOsoby)
{
    const QString karta(DlugoscKarty - int(opcje().DlugoscPrefiksuKarty), QLatin1Char(' '));
    if (!ZwolnijOsobe(idOsoby, karta, PoczatkowyPin(idOsoby)))
        return false;
    UsunZdjecieOsoby(idOsoby);
    zmianyDoWyslania().KodAkcjiOsoby = KodOsoby::RekordZwolniony;
    return true;
}

}  // namespace

std::optional<QDate> KoniecWaznosci(const QString& DoKiedy)
{
    const QString tekst = DoKiedy.trimmed();
    if (tekst.isEmpty() || tekst == QLatin1String("2090-01-01") || tekst == QLatin1String("2000-01-01"))
        return std::nullopt;
    const QDate data = QDate::fromString(tekst.left(10), Qt::ISODate);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

bool AktualizujOsobeWUrzadzeniach(long IdOsoby, bool Aktywny, const QString& Nazwisko, const QString& DoKiedy)
{
    if (IdOsoby == 0)
        return WygasUprawnieniaWszystkichWierszy(Dzis());
    switch (zmianyDoWyslania().KodAkcjiOsoby) {
    case KodOsoby::Nazwisko:
        return ZmienNazwiskoWUrzadzeniach(IdOsoby, Nazwisko);
    case KodOsoby::Karta:
    case KodOsoby::Pin:
        return OznaczOsobeWUrzadzeniachDoWyslania(IdOsoby);
    case KodOsoby::PrawaLubWaznosc:
        return ZmienAktywnoscWUrzadzeniach(IdOsoby, Aktywny, KoniecWaznosci(DoKiedy));
    case KodOsoby::Usunieta:
        return WycofajOsobeZUrzadzen(IdOsoby, PodajTekst(TekstBezDostepu));
    default:
        return true;
    }
}

WidokZmianOsoby WprowadzZmianyOsoby(long IdOsoby, bool Aktywny, const QString& Nazwisko, const QString& DoKiedy)
{
    const std::uint8_t kod = zmianyDoWyslania().KodAkcjiOsoby;
    if (kod < KodOsoby::RekordZwolniony && !AktualizujOsobeWUrzadzeniach(IdOsoby, Aktywny, Nazwisko, DoKiedy))
        return {};
    if (kod == KodOsoby::Nazwisko)
        return {};

    WidokZmianOsoby widok;
    QString blad;
    const std::optional<long> czekajace = PoliczOsobyDoPrzeslania(Dzis(), &blad);
    // Rows that can't be counted are taken to wait: the change just stored
    // is sent rather than lost.
    if (!czekajace)
        widok.blad = Wiadomosc{blad, platform::ui::MsgIcon::Critical};
    if (czekajace && *czekajace < 1) {
        widok.komunikat = PodajTekst(TekstZmianySkonczone);
        widok.sygnal = true;
    } else {
        ZglosOsobyDoWyslania(kod);
        widok.wlaczWysylke = true;
        widok.komunikat = PodajTekst(TekstSaZmiany);
    }
    if (kod == KodOsoby::Usunieta)
        widok.rekordZwolniony = ZwolnijRekordOsoby(IdOsoby);
    return widok;
}
