#include "link/OdbiorKonfiguracji.h"

#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "files/AnsiText.h"
#include "link/OsobaZUrzadzenia.h"
#include "link/PodajNazweOsoby.h"
#include "link/PrzepiszUprawnieniaDoMonitora.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/OsobyTab.h"
#include "state/StanInstalacji.h"
#include "tables/OsobyWTerminalu.h"
#include "time/Clock.h"

#include <QDateTime>
#include <QFile>

#include <cstdint>
#include <memory>

using platform::db::Connection;

namespace {

constexpr int TekstNadzor = 393;        // "Nadzór": time window 9
constexpr int TekstPierwszegoJezyka = 23200;
constexpr int OknoNadzoru = 9;
constexpr int TrybGSM = 4;
constexpr int DlugoscID = 30;           // OsobyWTerminalu.ID is CHAR(30)
constexpr int DlugoscDatyUtworzenia = 20;

// The monitor connection with the device's rights copy emptied; nothing when
// either failed (no row of the copy can then be written).
std::unique_ptr<Connection> OproznionaKopiaPraw(const QString& numer)
{
    try {
        std::unique_ptr<Connection> monitor = OtworzPolaczenie(stanInstalacji().PolaczenieMonitora);
        UsunUprawnieniaUrzadzenia(*monitor, numer);
        return monitor;
    } catch (const platform::db::DbError&) {
        return nullptr;
    }
}

// The person's entry takes the record's card, PIN text and language.
void ZapiszWpis(const RekordOsobyKonfiguracji& r)
{
    WpisOsobyTab* wpis = osobyTab().doZapisu(r.IdOsoby);
    if (!wpis)
        return;
    wpis->Karta = r.Karta;
    wpis->Pin = r.Pin;
    if (r.KodJezyka)
        wpis->KodJezyka = std::uint8_t(*r.KodJezyka);
    wpis->Jezyk = NazwaJezyka(wpis->KodJezyka.value_or(0));
}

// What every record of one take-over shares.
struct Odbior {
    OdbiorOsob osob;
    QString nazwaUrzadzenia;
    Connection* monitor = nullptr;  // none when the rights copy can't be written
};

OsobaWUrzadzeniu WierszUrzadzenia(const RekordOsobyKonfiguracji& r, const Odbior& odbior)
{
    const QDateTime teraz = platform::time::now();
    const QString data = teraz.toString(opcje().FormatDatyKrotkiej);
    const QString godzina = teraz.toString(QStringLiteral("hh:mm"));

    OsobaWUrzadzeniu w;
    w.ID = (data + u' ' + godzina + QString::number(r.IdOsoby)).left(DlugoscID);
    w.Nazwa = odbior.nazwaUrzadzenia;
    w.IdTerm = odbior.osob.kontekst.numer;
    w.Typ = odbior.osob.kontekst.idTypu;
    w.IdOsoby = r.IdOsoby;
    w.Nazwisko = PodajNazweOsoby(r.IdOsoby).Nazwisko;
    w.DataUtworzenia = (QStringLiteral(" KAV") + data + u' ' + godzina).left(DlugoscDatyUtworzenia);
    w.Aktywny = !r.Zablokowany;
    w.TrybDostepu = TekstTrybuDostepu(odbior.osob.kontekst.idTypu, r.IdTrybu);
    w.IdTrybu = r.IdTrybu;
    w.IdBramki = r.IdBramki;
    w.OdDoGodziny = TekstOknaCzasowego(r.IdBramki);
    w.IdBramkiB = r.IdBramkiB;
    w.OdDoGodzinyB = TekstOknaCzasowego(r.IdBramkiB);
    w.Dni = r.Dni;
    w.ST = r.ST;
    return w;
}

bool WstawDoKopiiPraw(Connection* monitor, const OsobaWUrzadzeniu& w)
{
    if (!monitor)
        return false;
    try {
        WstawUprawnienie(*monitor, UprawnienieDoPrzepisania{w.IdTerm, w.IdOsoby, w.Nazwa, w.Nazwisko, w.IdTrybu, w.ST});
        return true;
    } catch (const platform::db::DbError&) {
        return false;
    }
}

// One record written; false when any of its rows failed.
bool ZapiszRekord(const RekordOsobyKonfiguracji& r, const Odbior& odbior)
{
    ZapiszWpis(r);
    if (r.Tryb == 0)
        return true;
    const KontekstKonfiguracji& k = odbior.osob.kontekst;
    const bool osoba = ZapiszOsobeZUrzadzenia(r.IdOsoby, !r.Zablokowany,
                                              {odbior.osob.wprowadzPinIKarte, k.idTypu, k.wersja});
    const OsobaWUrzadzeniu wiersz = WierszUrzadzenia(r, odbior);
    // Without its row in the device a person gets no row in the rights copy either.
    const bool wiersze = WstawOsobeWUrzadzeniu(wiersz) && WstawDoKopiiPraw(odbior.monitor, wiersz);
    return osoba && wiersze;
}

}  // namespace

KontekstKonfiguracji KontekstBiezacegoUrzadzenia()
{
    const BiezaceUrzadzenie& u = biezaceUrzadzenie();
    return {u.Numer(), u.Typ(), u.Wersja(), stanInstalacji().PrefiksKarty, opcje().ZapisKartHex};
}

void ZapiszNaglowekKonfiguracji(const QString& numer, const NaglowekKonfiguracji& n)
{
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numer);
    if (!urzadzenie)
        return;
    ParametryUrzadzenia p;
    switch (urzadzenie->Idtypu) {
    case IdTypuKAV:
        p.IloscKluczy = n.IloscKluczy;
        p.IloscSchowkow = n.IloscSchowkow;
        p.CzasRygla = n.CzasRygla;
        p.CzasSchowka = n.CzasSchowka;
        p.SaBramki = n.SaBramki;
        p.AktywacjaKart = n.AktywacjaKart;
        break;
    case IdTypuTROM:
        p.Monitor = n.panel.Monitor;
        p.CzasRygla = n.panel.CzasRygla;
        p.CzasSchowka = n.panel.CzasSchowka;
        p.SaBramki = n.panel.SaBramki;
        break;
    default:
        return;
    }
    ZapiszParametryUrzadzenia(numer, p);
}

void ZapiszStrefyKonfiguracji(const QString& numer, const std::vector<QString>& strefy)
{
    for (std::size_t i = 0; i < strefy.size(); ++i)
        ZapiszStrefe({numer, int(i) + 1, strefy[i], {}, {}});
}

std::optional<QString> PrzyjmijKonfiguracjeUrzadzenia(const KontekstKonfiguracji& kontekst)
{
    const QString sciezka = SciezkaOdczytanejKonfiguracji(kontekst.numer);
    const std::optional<QStringList> linie = platform::files::readAnsiLines(sciezka);
    if (!linie)
        return std::nullopt;

    // The device's persons are rebuilt from the file alone.
    UsunOsobyUrzadzenia(kontekst.numer);
    const KonfiguracjaUrzadzenia konfiguracja = CzytajKonfiguracjeUrzadzenia(*linie, kontekst);
    if (konfiguracja.naglowek)
        ZapiszNaglowekKonfiguracji(kontekst.numer, *konfiguracja.naglowek);
    ZapiszStrefyKonfiguracji(kontekst.numer, konfiguracja.strefy);
    QFile::remove(sciezka);

    if (biezaceUrzadzenie().Numer() == kontekst.numer) {
        if (const std::optional<Urzadzenie> wiersz = CzytajUrzadzenie(kontekst.numer))
            biezaceUrzadzenie().wybierz(kontekst.numer, wiersz);
    }
    return konfiguracja.buforOsob;
}

QString TekstOknaCzasowego(int okno)
{
    if (okno == 0)
        return QString(12, u' ');
    if (okno == OknoNadzoru)
        return PodajTekst(TekstNadzor);
    return GodzinyBramki(okno);
}

QString TekstTrybuDostepu(int idTypu, int idTrybu)
{
    if (idTypu == IdTypuBEL && idTrybu == TrybGSM)
        return QStringLiteral("GSM");
    if (idTypu == IdTypuBEL && idTrybu > TrybGSM)
        return QString::number(idTrybu);
    return PodajTekst(idTrybu + 1);
}

QString NazwaJezyka(int kod)
{
    const QString nazwa = PodajTekst(TekstPierwszegoJezyka + kod);
    return nazwa.isEmpty() ? PodajTekst(TekstPierwszegoJezyka) : nazwa;
}

WynikOdbioruOsob ZapiszOsobyKonfiguracji(const QString& bufor, const OdbiorOsob& odbior,
                                          const std::function<void(int)>& postep)
{
    const QString& numer = odbior.kontekst.numer;
    const std::unique_ptr<Connection> monitor = OproznionaKopiaPraw(numer);
    const Odbior wspolne{odbior, CzytajUrzadzenie(numer).value_or(Urzadzenie{}).Nazwa, monitor.get()};
    WynikOdbioruOsob wynik;
    for (const QString& tekst : RekordyBuforaOsob(bufor)) {
        postep(++wynik.rekordy);
        const std::optional<RekordOsobyKonfiguracji> rekord = CzytajRekordOsobyKonfiguracji(tekst, odbior.kontekst);
        if (rekord && !ZapiszRekord(*rekord, wspolne))
            ++wynik.bledne;
    }
    return wynik;
}
