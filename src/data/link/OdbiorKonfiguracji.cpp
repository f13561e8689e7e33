#include "link/OdbiorKonfiguracji.h"

#include "core/Bramki.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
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

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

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
// The take-over's progress is told at most this often (milliseconds).
constexpr qint64 OdstepPostepuMs = 50;

// The person's entry takes the record's card, PIN text and language.
void ZapiszWpis(const RekordOsobyKonfiguracji& r, OsobyTab& tablica)
{
    WpisOsobyTab* wpis = tablica.doZapisu(r.IdOsoby);
    if (!wpis)
        return;
    wpis->Karta = r.Karta;
    wpis->Pin = r.Pin;
    if (r.KodJezyka)
        wpis->KodJezyka = std::uint8_t(*r.KodJezyka);
    wpis->Jezyk = NazwaJezyka(wpis->KodJezyka.value_or(0));
}

// What every record of one take-over shares: the person work table it
// fills is a copy, put in place once the take-over is stored.
struct Odbior {
    OdbiorOsob osob;
    QString nazwaUrzadzenia;
    OsobyTab& tablica;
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
    ZapiszWpis(r, odbior.tablica);
    if (r.Tryb == 0)
        return {};
    const KontekstKonfiguracji& k = odbior.osob.kontekst;
    const bool osoba = ZapiszOsobeZUrzadzenia(r.IdOsoby, !r.Zablokowany,
                                              {odbior.osob.wprowadzPinIKarte, k.idTypu, k.wersja}, odbior.tablica);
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

// What the monitor database's part of a take-over copies: the rows of the
// rights copy, each with the number of the record that asked for it, and
// the device's zones 1, 2, ... (none for a device without a row).
struct KopiaDoMonitora {
    std::vector<std::pair<int, UprawnienieDoPrzepisania>> prawa;
    std::vector<QString> strefy;
};

// A take-over whose configuration database's part is stored and whose
// monitor database's part is not yet is marked by its device's row in this
// table of the configuration database, written in the same transaction as
// the rest; the table exists only while a take-over is marked. Its Plik
// is the identity of the file taken over (an earlier form of the table has
// no such column).

bool MaTozsamoscPliku(Connection& baza)
{
    return baza.columnNames(QStringLiteral("OdbioryDoDokonczenia")).contains(QStringLiteral("Plik"), Qt::CaseInsensitive);
}

void OznaczOdbiorDoDokonczenia(Connection& baza, const QString& numer, const QString& tozsamoscPliku)
{
    baza.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS OdbioryDoDokonczenia (Numer CHAR(4), Plik TEXT)"));
    if (!MaTozsamoscPliku(baza))
        baza.execute(QStringLiteral("ALTER TABLE OdbioryDoDokonczenia ADD COLUMN Plik TEXT"));
    baza.execute(QStringLiteral("DELETE FROM OdbioryDoDokonczenia WHERE Numer = ?"), {numer});
    baza.execute(QStringLiteral("INSERT INTO OdbioryDoDokonczenia (Numer, Plik) VALUES (?, ?)"),
                 {numer, tozsamoscPliku});
}

// The mark taken off once the monitor database's part is stored; a failure
// leaves it for the next start, which makes that part again.
void ZdejmijOznaczenieOdbioru(const QString& numer)
{
    Connection& baza = BazaTerminale();
    try {
        platform::db::Transaction transakcja(baza, Connection::TransactionMode::Immediate);
        baza.execute(QStringLiteral("DELETE FROM OdbioryDoDokonczenia WHERE Numer = ?"), {numer});
        if (baza.scalar(QStringLiteral("SELECT count(*) FROM OdbioryDoDokonczenia")).toInt() == 0)
            baza.execute(QStringLiteral("DROP TABLE OdbioryDoDokonczenia"));
        transakcja.commit();
    } catch (const platform::db::DbError&) {
    }
}

// A marked take-over: its device and the identity of its file (empty when
// the mark does not tell it).
struct OznaczonyOdbior {
    QString numer;
    QString tozsamoscPliku;
};

// The take-overs marked; none when the table is missing.
std::vector<OznaczonyOdbior> OdbioryDoDokonczenia()
{
    std::vector<OznaczonyOdbior> odbiory;
    try {
        Connection& baza = BazaTerminale();
        if (!baza.tableExists(QStringLiteral("OdbioryDoDokonczenia")))
            return odbiory;
        const QString plik = MaTozsamoscPliku(baza) ? QStringLiteral("MAX(Plik)") : QStringLiteral("''");
        platform::db::Recordset rs;
        rs.open(baza, QStringLiteral("SELECT Numer, %1 FROM OdbioryDoDokonczenia GROUP BY Numer ORDER BY Numer").arg(plik));
        for (; !rs.eof(); rs.moveNext())
            odbiory.push_back({rs.value(0).toString(), rs.value(1).toString()});
    } catch (const platform::db::DbError&) {
    }
    return odbiory;
}

// Tells the progress at most every OdstepPostepuMs of the program's clock:
// each painting costs time while the take-over holds the write lock.
class RzadkiPostep {
public:
    explicit RzadkiPostep(const std::function<void(int)>& postep) : postep_(postep) {}

    void operator()(int rekord)
    {
        const QDateTime teraz = platform::time::now();
        if (ostatni_.isValid() && ostatni_.msecsTo(teraz) < OdstepPostepuMs)
            return;
        ostatni_ = teraz;
        postep_(rekord);
    }

private:
    const std::function<void(int)>& postep_;
    QDateTime ostatni_;
};

// What the configuration database's part wrote: what the monitor
// database's part is to copy, and the numbers of the records that failed.
struct ZapisKonfiguracji {
    KopiaDoMonitora kopia;
    std::set<int> bledneRekordy;
};

// The configuration database's part, in the caller's transaction on
// BazaTerminale() (the person rows' owners write there), the take-over
// marked as one to complete.
ZapisKonfiguracji ZapiszWBazieKonfiguracji(const KonfiguracjaUrzadzenia& konfiguracja, const OdbiorOsob& odbior,
                                           OsobyTab& tablica, const std::function<void(int)>& postep, int& rekordy)
{
    Connection& baza = BazaTerminale();
    const QString& numer = odbior.kontekst.numer;
    OznaczOdbiorDoDokonczenia(baza, numer, konfiguracja.tozsamoscPliku);
    // The device's persons are rebuilt from the file alone.
    UsunOsobyUrzadzenia(baza, numer);
    if (konfiguracja.naglowek)
        ZapiszNaglowekKonfiguracji(baza, numer, *konfiguracja.naglowek);
    ZapisKonfiguracji zapis;
    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(baza, numer);
    for (std::size_t i = 0; i < konfiguracja.strefy.size(); ++i)
        ZapiszStrefeW(baza, {numer, int(i) + 1, konfiguracja.strefy[i], {}, {}});
    if (urzadzenie)
        zapis.kopia.strefy = konfiguracja.strefy;

    const Odbior wspolne{odbior, urzadzenie.value_or(Urzadzenie{}).Nazwa, tablica};
    RzadkiPostep rzadkiPostep(postep);
    for (const QString& tekst : RekordyBuforaOsob(konfiguracja.buforOsob)) {
        rzadkiPostep(++rekordy);
        const std::optional<RekordOsobyKonfiguracji> rekord = CzytajRekordOsobyKonfiguracji(tekst, odbior.kontekst);
        if (!rekord)
            continue;
        ZapisRekordu zapisRekordu = ZapiszRekord(*rekord, wspolne);
        if (!zapisRekordu.bezBledu) {
            SprawdzTransakcje(baza);
            zapis.bledneRekordy.insert(rekordy);
        }
        if (zapisRekordu.kopiaPraw)
            zapis.kopia.prawa.emplace_back(rekordy, std::move(*zapisRekordu.kopiaPraw));
    }
    return zapis;
}

// The monitor database's part in a transaction of its own: the device's
// rows of the rights copy replaced, its zones copied. The records whose row
// of the copy failed join `bledne`; all of them when the monitor database
// failed, and false then (nothing of it was kept).
bool ZapiszWBazieMonitora(const QString& numer, const KopiaDoMonitora& kopia, std::set<int>& bledne)
{
    try {
        const std::unique_ptr<Connection> monitor = OtworzPolaczenie(stanInstalacji().PolaczenieMonitora);
        platform::db::Transaction transakcja(*monitor, Connection::TransactionMode::Immediate);
        UsunUprawnieniaUrzadzenia(*monitor, numer);
        std::set<int> bledneWiersze;
        for (const auto& [rekord, wiersz] : kopia.prawa) {
            try {
                WstawUprawnienie(*monitor, wiersz);
            } catch (const platform::db::DbError&) {
                SprawdzTransakcje(*monitor);
                bledneWiersze.insert(rekord);
            }
        }
        for (std::size_t i = 0; i < kopia.strefy.size(); ++i)
            PowielStrefeW(*monitor, numer, int(i) + 1, kopia.strefy[i]);
        transakcja.commit();
        bledne.merge(bledneWiersze);
        return true;
    } catch (const platform::db::DbError&) {
        for (const auto& wiersz : kopia.prawa)
            bledne.insert(wiersz.first);
        return false;
    }
}

// The file read back from device `numer` as it is now: its text, and its
// identity (the text's hash and the file's time), which tells it from
// another written in its place later, also one with the same text.
struct PlikKonfiguracji {
    QString tekst;
    QString tozsamosc;
};

std::optional<PlikKonfiguracji> CzytajPlikKonfiguracji(const QString& numer)
{
    const QString sciezka = SciezkaOdczytanejKonfiguracji(numer);
    const std::optional<QString> tekst = platform::files::readAnsiFile(sciezka);
    if (!tekst)
        return std::nullopt;
    const QByteArray skrot = QCryptographicHash::hash(tekst->toUtf8(), QCryptographicHash::Sha256).toHex();
    const qint64 czas = QFileInfo(sciezka).lastModified().toMSecsSinceEpoch();
    return PlikKonfiguracji{*tekst, QString::fromLatin1(skrot) + u' ' + QString::number(czas)};
}

// The file taken over is deleted; a later reading the reader program wrote
// in its place since (or a file whose identity the take-over did not know)
// stays for a take-over of its own.
void UsunPrzejetyPlik(const QString& numer, const QString& tozsamoscPliku)
{
    const std::optional<PlikKonfiguracji> plik = CzytajPlikKonfiguracji(numer);
    if (plik && !tozsamoscPliku.isEmpty() && plik->tozsamosc == tozsamoscPliku)
        QFile::remove(SciezkaOdczytanejKonfiguracji(numer));
}

// The monitor database's part and what follows it: the mark taken off and
// the file taken over deleted. False when the monitor database failed (the
// mark and the file stay).
bool DokonczOdbior(const OznaczonyOdbior& odbior, const KopiaDoMonitora& kopia, std::set<int>& bledne)
{
    if (!ZapiszWBazieMonitora(odbior.numer, kopia, bledne))
        return false;
    ZdejmijOznaczenieOdbioru(odbior.numer);
    UsunPrzejetyPlik(odbior.numer, odbior.tozsamoscPliku);
    return true;
}

// What the monitor database's part of device `numer`'s take-over copies,
// made from what its configuration database's part stored: the device's
// rows, as the take-over wrote them, and its zones.
KopiaDoMonitora KopiaZBazyKonfiguracji(const QString& numer)
{
    KopiaDoMonitora kopia;
    int wiersz = 0;
    for (UprawnienieDoPrzepisania& prawo : UprawnieniaUrzadzenia(numer))
        kopia.prawa.emplace_back(++wiersz, std::move(prawo));
    if (const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(BazaTerminale(), numer))
        kopia.strefy.assign(urzadzenie->Strefa.begin() + 1, urzadzenie->Strefa.end());
    return kopia;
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
    const std::optional<PlikKonfiguracji> plik = CzytajPlikKonfiguracji(kontekst.numer);
    if (!plik)
        return std::nullopt;
    KonfiguracjaUrzadzenia konfiguracja = CzytajKonfiguracjeUrzadzenia(platform::files::splitLines(plik->tekst), kontekst);
    konfiguracja.tozsamoscPliku = plik->tozsamosc;
    return konfiguracja;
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
    OsobyTab tablica = osobyTab();
    try {
        platform::db::Transaction transakcja(BazaTerminale(), Connection::TransactionMode::Immediate);
        zapis = ZapiszWBazieKonfiguracji(konfiguracja, odbior, tablica, postep, wynik.rekordy);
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

    // The file is kept until the rights copy is stored too: taking it over
    // again, or the next start, completes it.
    if (DokonczOdbior({numer, konfiguracja.tozsamoscPliku}, zapis.kopia, zapis.bledneRekordy))
        osobyTab() = std::move(tablica);
    wynik.bledne = int(zapis.bledneRekordy.size());
    return wynik;
}

QStringList DokonczPrzerwaneOdbiory()
{
    QStringList dokonczone;
    for (const OznaczonyOdbior& odbior : OdbioryDoDokonczenia()) {
        std::set<int> bledne;
        try {
            if (DokonczOdbior(odbior, KopiaZBazyKonfiguracji(odbior.numer), bledne))
                dokonczone << odbior.numer;
        } catch (const platform::db::DbError&) {
            // Left marked for the next start.
        }
    }
    return dokonczone;
}
