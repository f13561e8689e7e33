#include "link/CzytajZapiszKlucz.h"

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "link/Skrytki.h"
#include "reguly/KodStanowiska.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "ui/DialogService.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

using platform::db::Connection;
using platform::db::Recordset;

namespace {

constexpr std::uint8_t ZapisWszystkich = TrybKlucza::TXT | TrybKlucza::TypZD | TrybKlucza::CZAS | TrybKlucza::Nazwa;

// One row of a device (or of the mailbox), by row number and device number.
const QString ZapytanieWiersza = QStringLiteral("SELECT * FROM klucze WHERE NRST = ? AND NumerUrzadzenia = ?");

constexpr int DlugoscCzasu = 5;
constexpr int DlugoscNazwy = 20;

// A device number as four digits ("12" -> "0012"); a number that is not
// numeric stays as it is.
QString NumerCzterocyfrowy(const QString& numer)
{
    bool liczba = false;
    const qlonglong wartosc = numer.trimmed().toLongLong(&liczba);
    if (!liczba)
        return numer;
    const QString cyfry = QStringLiteral("%1").arg(std::abs(wartosc), 4, 10, QLatin1Char('0'));
    return wartosc < 0 ? QLatin1Char('-') + cyfry : cyfry;
}

QString NumerWiersza(std::uint8_t wiersz)
{
    return QStringLiteral("%1").arg(wiersz, 3, 10, QLatin1Char('0'));
}

// A mailbox connection that something closed is opened again before the
// access; one that can't be opened leaves the access to fail as it would.
void OtworzBazeKluczy()
{
    if (BazaKlucze().isOpen())
        return;
    try {
        BazaKlucze().open(stanInstalacji().PolaczenieKlucze);
    } catch (const std::exception&) {
    }
}

// Ends the transaction: commits, or rolls back when the commit (or the work
// before it) failed, so no transaction is left open on the shared connection.
bool ZakonczTransakcje(Connection& baza, bool zatwierdz)
{
    if (zatwierdz) {
        try {
            baza.commitTrans();
            return true;
        } catch (const std::exception&) {
        }
    }
    try {
        baza.rollbackTrans();
    } catch (const std::exception&) {
    }
    return false;
}

// Row 207 of every device (not of the mailbox) asks for the clock to be set.
// Devices without a row 207 get nothing: no row is created here.
bool RozeslijUstawienieZegara(const QString& tekst)
{
    Connection& baza = BazaKlucze();
    bool transakcja = false;
    try {
        baza.beginTrans();
        transakcja = true;
    } catch (const std::exception&) {
    }

    bool wykonano = false;
    try {
        baza.execute(QStringLiteral("UPDATE klucze SET TXT = ? WHERE NRST = '207' AND NumerUrzadzenia < '9999'"),
                     {tekst});
        wykonano = true;
    } catch (const platform::db::DbError& blad) {
        platform::ui::dialogs().messageBox(blad.description());
    } catch (const std::exception&) {
    }

    // The transaction is committed also after a failed statement: there is
    // nothing of this call in it to keep or drop.
    if (transakcja && !ZakonczTransakcje(baza, true))
        return false;
    return wykonano;
}

// NrKlucza as a 16-bit number; nothing when it does not convert.
std::optional<std::int16_t> NumerKlucza(const QVariant& wartosc)
{
    if (!wartosc.isValid())
        return std::int16_t{0};
    bool liczba = false;
    const double n = wartosc.toString().trimmed().toDouble(&liczba);
    if (!liczba || !std::isfinite(n))
        return std::nullopt;
    const double zaokraglona = std::nearbyint(n);  // to the nearest, halves to even
    if (zaokraglona < std::numeric_limits<std::int16_t>::min() ||
        zaokraglona > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(zaokraglona);
}

// The row's fixed-length texts cut or padded to their columns' widths.
WierszKlucza StalaDlugosc(WierszKlucza w)
{
    w.CZAS = TekstStalejDlugosci(w.CZAS, DlugoscCzasu);
    w.Nazwa = TekstStalejDlugosci(w.Nazwa, DlugoscNazwy);
    return w;
}

// Reads the row the statement found.
WierszKlucza CzytajWiersz(const Recordset& rs)
{
    WierszKlucza w;
    const QVariant txt = rs.value(QStringLiteral("TXT"));
    w.TXT = txt.isValid() ? txt.toString() : QStringLiteral(" ");

    // A value that does not fit a byte reads as 0.
    bool liczba = false;
    const qlonglong typ = rs.value(QStringLiteral("TypZD")).toLongLong(&liczba);
    if (liczba && typ >= 0 && typ <= 255)
        w.TypZD = static_cast<std::uint8_t>(typ);

    w.CZAS = TekstStalejDlugosci(rs.value(QStringLiteral("CZAS")).toString(), DlugoscCzasu);
    w.Nazwa = TekstStalejDlugosci(rs.value(QStringLiteral("Nazwa")).toString(), DlugoscNazwy);
    w.NrKlucza = NumerKlucza(rs.value(QStringLiteral("NrKlucza"))).value_or(0);
    return w;
}

WierszKlucza Czytaj(const QString& urzadzenie, const QString& nrst)
{
    try {
        Recordset rs;
        rs.open(BazaKlucze(), ZapytanieWiersza, {nrst, urzadzenie});
        if (!rs.eof())
            return CzytajWiersz(rs);
    } catch (const std::exception&) {
        // A row that can't be reached reads as a missing one.
    }
    return WierszKlucza{};
}

WynikKlucza Zapisz(const QString& urzadzenie, const QString& nrst, std::uint8_t tryb, WierszKlucza w)
{
    Connection& baza = BazaKlucze();
    bool transakcja = false;
    try {
        // The row is looked up inside the write transaction: another copy of
        // this program can't create the same row between the look and the write.
        baza.beginTrans(Connection::TransactionMode::Immediate);
        transakcja = true;
        Recordset rs;
        rs.open(baza, ZapytanieWiersza, {nrst, urzadzenie});

        std::uint8_t kolumny = tryb;
        if (rs.eof()) {
            // A new row gets all four columns; its text is a single blank
            // unless the caller writes one.
            rs.addNew();
            rs.setValue(QStringLiteral("NRST"), nrst);
            rs.setValue(QStringLiteral("NumerUrzadzenia"), urzadzenie);
            if (!(tryb & TrybKlucza::TXT))
                w.TXT = QStringLiteral(" ");
            kolumny = ZapisWszystkich;
        }
        w = StalaDlugosc(w);
        if (kolumny & TrybKlucza::TXT)
            rs.setValue(QStringLiteral("TXT"), w.TXT);
        if (kolumny & TrybKlucza::TypZD)
            rs.setValue(QStringLiteral("TypZD"), w.TypZD);
        if (kolumny & TrybKlucza::CZAS)
            rs.setValue(QStringLiteral("CZAS"), w.CZAS);
        if (kolumny & TrybKlucza::Nazwa)
            rs.setValue(QStringLiteral("Nazwa"), w.Nazwa);
        rs.update();
        const WierszKlucza zapisany = CzytajWiersz(rs);
        return {zapisany, ZakonczTransakcje(baza, true)};
    } catch (const std::exception& blad) {
        if (transakcja)
            ZakonczTransakcje(baza, false);
        return {w, false, QString::fromStdString(blad.what())};
    }
}

// A position row read with the columns NRST, NrKlucza, TXT, TypZD, Nazwa.
WierszPozycjiKlucza WierszPozycji(const Recordset& rs)
{
    WierszPozycjiKlucza w;
    w.NRST = rs.value(0).toString();
    w.NrKlucza = rs.value(1);
    w.TXT = rs.value(2).toString();
    w.TypZD = rs.value(3).toInt();
    if (const QVariant nazwa = rs.value(4); nazwa.isValid())
        w.Nazwa = nazwa.toString();
    return w;
}

}  // namespace

WynikKlucza CzytajZapiszKlucz(const QString& numerUrzadzenia, std::uint8_t numerWiersza, std::uint8_t tryb,
                              const WierszKlucza& wartosci)
{
    OtworzBazeKluczy();

    if (numerWiersza == WierszZegara && (tryb & TrybKlucza::TXT) && wartosci.TXT == UstawienieZegara)
        return {StalaDlugosc(wartosci), RozeslijUstawienieZegara(wartosci.TXT)};

    const QString urzadzenie = NumerCzterocyfrowy(numerUrzadzenia);
    const QString nrst = NumerWiersza(numerWiersza);
    if (tryb == TrybKlucza::Odczyt)
        return {Czytaj(urzadzenie, nrst), true};
    return Zapisz(urzadzenie, nrst, tryb, wartosci);
}

bool ZmienNumerUrzadzeniaWKluczach(const QString& nowyNumer, const QString& staryNumer)
{
    const QString nowy = NumerCzterocyfrowy(nowyNumer);
    const QString stary = NumerCzterocyfrowy(staryNumer);
    bool przeniesiono = false;

    // The mailbox rows are never given to a device or taken from one.
    if (nowy != SkrzynkaWymiany && stary != SkrzynkaWymiany) {
        try {
            Connection baza(stanInstalacji().PolaczenieKlucze);
            baza.beginTrans();
            try {
                // Rows left under the new number (of a device deleted earlier)
                // go first, so every (device, row) pair stays single.
                if (nowy != stary)
                    baza.execute(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = ?"), {nowy});
                baza.execute(QStringLiteral("UPDATE klucze SET NumerUrzadzenia = ? WHERE NumerUrzadzenia = ?"),
                             {nowy, stary});
                przeniesiono = ZakonczTransakcje(baza, true);
            } catch (const std::exception&) {
                ZakonczTransakcje(baza, false);
            }
        } catch (const std::exception&) {
        }
    }

    // The reader program learns of the changed device set through "DODAJ".
    zmianyDoWyslania().ZmianaUrzadzen = true;
    return przeniesiono;
}

void UporzadkujWierszeKluczy(const QString& numerUrzadzenia)
{
    OtworzBazeKluczy();
    const QString urzadzenie = NumerCzterocyfrowy(numerUrzadzenia);
    // Two statements, each kept on its own: a failure of the second leaves
    // the first's repairs in place.
    const QString naprawy[] = {
        QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = ? AND NRST IS NULL AND NrKlucza IS NULL"),
        QStringLiteral("UPDATE klucze SET NRST = substr(NrKlucza, -3) "
                       "WHERE NumerUrzadzenia = ? AND NRST IS NULL AND NrKlucza IS NOT NULL"),
    };
    for (const QString& naprawa : naprawy) {
        try {
            BazaKlucze().execute(naprawa, {urzadzenie});
        } catch (const std::exception&) {
        }
    }
}

StanowiskaWKluczach CzytajStanowiskaUrzadzenia(const QString& numerUrzadzenia)
{
    OtworzBazeKluczy();
    StanowiskaWKluczach wynik;
    try {
        Recordset rs;
        rs.open(BazaKlucze(), QStringLiteral("SELECT NRST, Nazwa FROM klucze WHERE NumerUrzadzenia = ? ORDER BY NRST"),
                {NumerCzterocyfrowy(numerUrzadzenia)});
        for (; !rs.eof(); rs.moveNext())
            wynik.wiersze.push_back({rs.value(0).toString(), rs.value(1).toString()});
    } catch (const platform::db::DbError& blad) {
        wynik.wiersze.clear();
        wynik.blad = blad.description();
    } catch (const std::exception& blad) {
        wynik.wiersze.clear();
        wynik.blad = QString::fromLocal8Bit(blad.what());
    }
    return wynik;
}

namespace {

// The position rows of device `numerUrzadzenia` that meet `warunek` (after
// the device's own), in position order, added to `wiersze` as they are read.
// Throws what the reading throws.
void DoczytajPozycjeKluczy(std::vector<WierszPozycjiKlucza>& wiersze, const QString& numerUrzadzenia,
                           const QString& warunek = {}, const QVariantList& wartosci = {})
{
    QVariantList parametry{NumerCzterocyfrowy(numerUrzadzenia)};
    parametry += wartosci;
    Recordset rs;
    rs.open(BazaKlucze(),
            QStringLiteral("SELECT NRST, NrKlucza, TXT, TypZD, Nazwa FROM klucze WHERE NumerUrzadzenia = ? %1 "
                           "ORDER BY NRST")
                .arg(warunek),
            parametry);
    for (; !rs.eof(); rs.moveNext())
        wiersze.push_back(WierszPozycji(rs));
}

}  // namespace

std::vector<WierszPozycjiKlucza> CzytajPozycjeKluczy(const QString& numerUrzadzenia)
{
    OtworzBazeKluczy();
    std::vector<WierszPozycjiKlucza> wiersze;
    try {
        DoczytajPozycjeKluczy(wiersze, numerUrzadzenia);
    } catch (const std::exception&) {
        // What was read before the failure stays.
    }
    return wiersze;
}

void UstawZerowyNrKlucza(const QString& numerUrzadzenia, const QString& nrst, const QVariant& poprzedni)
{
    OtworzBazeKluczy();
    try {
        BazaKlucze().execute(QStringLiteral("UPDATE klucze SET NrKlucza = '0' "
                                            "WHERE NumerUrzadzenia = ? AND NRST = ? AND NrKlucza IS ?"),
                             {NumerCzterocyfrowy(numerUrzadzenia), nrst, poprzedni});
    } catch (const std::exception&) {
    }
}

std::optional<std::vector<WierszPozycjiKlucza>> CzytajKluczeISchowki(const QString& numerUrzadzenia,
                                                                     const NumeracjaStanowisk& numeracja)
{
    OtworzBazeKluczy();
    std::vector<WierszPozycjiKlucza> wiersze;
    try {
        DoczytajPozycjeKluczy(wiersze, numerUrzadzenia, QStringLiteral("AND (NRST <= ? OR (NRST > ? AND NRST <= ?))"),
                              {KodTrzyCyfry(numeracja.klucze), KodTrzyCyfry(numeracja.KoniecBlokuKluczy()),
                               KodTrzyCyfry(numeracja.OstatniSchowek())});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return wiersze;
}

std::optional<QString> UsunWierszStanowiska(const QString& numerUrzadzenia, const QString& nrst)
{
    try {
        Connection baza(stanInstalacji().PolaczenieKlucze);
        baza.execute(QStringLiteral("DELETE FROM klucze WHERE rowid = (SELECT max(rowid) FROM klucze "
                                    "WHERE NumerUrzadzenia = ? AND NRST = ?)"),
                     {NumerCzterocyfrowy(numerUrzadzenia), nrst});
    } catch (const platform::db::DbError& blad) {
        return blad.description();
    } catch (const std::exception& blad) {
        return QString::fromLocal8Bit(blad.what());
    }
    return std::nullopt;
}
