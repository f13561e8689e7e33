#include "link/OdbiorKonfiguracji.h"

#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"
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
#include <set>
#include <utility>
#include <vector>

using platform::db::Connection;

namespace {

constexpr int TekstNadzor = 393;        // "Nadzór": time window 9
constexpr int TekstPierwszegoJezyka = 23200;
constexpr int OknoNadzoru = 9;
constexpr int TrybGSM = 4;
constexpr int DlugoscID = 30;           // OsobyWTerminalu.ID is CHAR(30)
constexpr int DlugoscDatyUtworzenia = 20;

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

// What one record wrote: whether all of its rows, and the row of the rights
// copy that its row in the device asks for.
struct ZapisRekordu {
    bool bezBledu = true;
    std::optional<UprawnienieDoPrzepisania> kopiaPraw;
};

ZapisRekordu ZapiszRekord(const RekordOsobyKonfiguracji& r, const Odbior& odbior)
{
    ZapiszWpis(r);
    if (r.Tryb == 0)
        return {};
    const KontekstKonfiguracji& k = odbior.osob.kontekst;
    const bool osoba = ZapiszOsobeZUrzadzenia(r.IdOsoby, !r.Zablokowany,
                                              {odbior.osob.wprowadzPinIKarte, k.idTypu, k.wersja});
    const OsobaWUrzadzeniu w = WierszUrzadzenia(r, odbior);
    // Without its row in the device a person gets no row in the rights copy either.
    if (!WstawOsobeWUrzadzeniu(w))
        return {false, std::nullopt};
    return {osoba, UprawnienieDoPrzepisania{w.IdTerm, w.IdOsoby, w.Nazwa, w.Nazwisko, w.IdTrybu, w.ST}};
}

// A failed statement undoes only itself, unless the engine ended the whole
// transaction (a full disk): then nothing of the take-over is left to go on with.
void SprawdzTransakcje(const Connection& baza)
{
    if (!baza.transactionActive())
        throw platform::db::DbError(platform::db::DbErrorKind::Other,
                                    QStringLiteral("Zapis konfiguracji został przerwany przez bazę danych."));
}

// What the configuration database's part wrote: the rows of the rights
// copy they ask for, each with its record's number, the numbers of the
// records that failed, and whether the device has a row.
struct ZapisKonfiguracji {
    std::vector<std::pair<int, UprawnienieDoPrzepisania>> kopiaPraw;
    std::set<int> bledneRekordy;
    bool urzadzenieMaWiersz = false;
};

// The configuration database's part, in the caller's transaction on
// BazaTerminale() (the person rows' owners write there).
ZapisKonfiguracji ZapiszWBazieKonfiguracji(const KonfiguracjaUrzadzenia& konfiguracja, const OdbiorOsob& odbior,
                                           const std::function<void(int)>& postep, int& rekordy)
{
    Connection& baza = BazaTerminale();
    const QString& numer = odbior.kontekst.numer;
    // The device's persons are rebuilt from the file alone.
    UsunOsobyUrzadzenia(baza, numer);
    if (konfiguracja.naglowek)
        ZapiszNaglowekKonfiguracji(baza, numer, *konfiguracja.naglowek);
    ZapisKonfiguracji zapis;
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(baza, numer);
    zapis.urzadzenieMaWiersz = urzadzenie.has_value();
    for (std::size_t i = 0; i < konfiguracja.strefy.size(); ++i)
        ZapiszStrefeW(baza, {numer, int(i) + 1, konfiguracja.strefy[i], {}, {}});

    const Odbior wspolne{odbior, urzadzenie.value_or(Urzadzenie{}).Nazwa};
    for (const QString& tekst : RekordyBuforaOsob(konfiguracja.buforOsob)) {
        postep(++rekordy);
        const std::optional<RekordOsobyKonfiguracji> rekord = CzytajRekordOsobyKonfiguracji(tekst, odbior.kontekst);
        if (!rekord)
            continue;
        ZapisRekordu zapisRekordu = ZapiszRekord(*rekord, wspolne);
        if (!zapisRekordu.bezBledu) {
            SprawdzTransakcje(baza);
            zapis.bledneRekordy.insert(rekordy);
        }
        if (zapisRekordu.kopiaPraw)
            zapis.kopiaPraw.emplace_back(rekordy, std::move(*zapisRekordu.kopiaPraw));
    }
    return zapis;
}

// The monitor database's part in a transaction of its own: the device's
// rows of the rights copy replaced, the zones copied when the device has a
// row. The records whose row of the copy failed join the failed ones; all
// of them when the monitor database failed, and false then (nothing of it
// was kept).
bool ZapiszWBazieMonitora(const QString& numer, const std::vector<QString>& strefy, ZapisKonfiguracji& zapis)
{
    try {
        const std::unique_ptr<Connection> monitor = OtworzPolaczenie(stanInstalacji().PolaczenieMonitora);
        platform::db::Transaction transakcja(*monitor, Connection::TransactionMode::Immediate);
        UsunUprawnieniaUrzadzenia(*monitor, numer);
        std::set<int> bledne;
        for (const auto& [rekord, wiersz] : zapis.kopiaPraw) {
            try {
                WstawUprawnienie(*monitor, wiersz);
            } catch (const platform::db::DbError&) {
                SprawdzTransakcje(*monitor);
                bledne.insert(rekord);
            }
        }
        if (zapis.urzadzenieMaWiersz) {
            for (std::size_t i = 0; i < strefy.size(); ++i)
                PowielStrefeW(*monitor, numer, int(i) + 1, strefy[i]);
        }
        transakcja.commit();
        zapis.bledneRekordy.merge(bledne);
        return true;
    } catch (const platform::db::DbError&) {
        for (const auto& wiersz : zapis.kopiaPraw)
            zapis.bledneRekordy.insert(wiersz.first);
        return false;
    }
}

}  // namespace

KontekstKonfiguracji KontekstBiezacegoUrzadzenia()
{
    const BiezaceUrzadzenie& u = biezaceUrzadzenie();
    return {u.Numer(), u.Typ(), u.Wersja(), stanInstalacji().PrefiksKarty, opcje().ZapisKartHex};
}

void ZapiszNaglowekKonfiguracji(Connection& baza, const QString& numer, const NaglowekKonfiguracji& n)
{
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(baza, numer);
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
    ZapiszParametryUrzadzenia(baza, numer, p);
}

std::optional<KonfiguracjaUrzadzenia> CzytajOdczytanaKonfiguracje(const KontekstKonfiguracji& kontekst)
{
    const std::optional<QStringList> linie = platform::files::readAnsiLines(SciezkaOdczytanejKonfiguracji(kontekst.numer));
    if (!linie)
        return std::nullopt;
    return CzytajKonfiguracjeUrzadzenia(*linie, kontekst);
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

WynikOdbioru OdbierzKonfiguracje(const KonfiguracjaUrzadzenia& konfiguracja, const OdbiorOsob& odbior,
                                 const std::function<void(int)>& postep)
{
    const QString& numer = odbior.kontekst.numer;
    WynikOdbioru wynik;
    ZapisKonfiguracji zapis;
    try {
        platform::db::Transaction transakcja(BazaTerminale(), Connection::TransactionMode::Immediate);
        zapis = ZapiszWBazieKonfiguracji(konfiguracja, odbior, postep, wynik.rekordy);
        transakcja.commit();
    } catch (const platform::db::DbError& blad) {
        wynik.blad = blad.description();
        return wynik;
    }
    emit zmianyOsobWTerminalu().zmienione(numer);
    if (biezaceUrzadzenie().Numer() == numer) {
        if (const std::optional<Urzadzenie> wiersz = CzytajUrzadzenie(numer))
            biezaceUrzadzenie().wybierz(numer, wiersz);
    }

    // Kept until the rights copy is stored too: taking the file over again completes it.
    if (ZapiszWBazieMonitora(numer, konfiguracja.strefy, zapis))
        QFile::remove(SciezkaOdczytanejKonfiguracji(numer));
    wynik.bledne = int(zapis.bledneRekordy.size());
    return wynik;
}
