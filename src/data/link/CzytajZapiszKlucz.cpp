#include "link/CzytajZapiszKlucz.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "link/Skrytki.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "ui/DialogService.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

using platform::db::Connection;
using platform::db::Recordset;

namespace {

// Columns chosen by the bits of a write mode.
constexpr std::uint8_t ZapisTXT = 1;
constexpr std::uint8_t ZapisTypZD = 2;
constexpr std::uint8_t ZapisCzas = 4;
constexpr std::uint8_t ZapisNazwa = 8;
constexpr std::uint8_t ZapisWszystkich = ZapisTXT | ZapisTypZD | ZapisCzas | ZapisNazwa;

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
        BazaKlucze().open(g().PolaczenieKlucze);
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
bool RozeslijUstawienieZegara()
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
                     {g().KluczTXT});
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

bool BiezacyPanelTROM()
{
    return g().NazwaTypuUrzadzenia.trimmed() == QLatin1String("TROM");
}

void CzytajPustyWiersz()
{
    g().KluczTXT = QStringLiteral(" ");
    g().KluczTypZD = 0;
    g().KluczCzas = QString(DlugoscCzasu, QLatin1Char(' '));
    g().KluczNazwa = QString(DlugoscNazwy, QLatin1Char(' '));
    if (BiezacyPanelTROM())
        g().KluczNrKlucza = 0;
}

void CzytajWiersz(const Recordset& rs)
{
    const QVariant txt = rs.value(QStringLiteral("TXT"));
    g().KluczTXT = txt.isValid() ? txt.toString() : QStringLiteral(" ");

    const QVariant typ = rs.value(QStringLiteral("TypZD"));
    if (!typ.isValid()) {
        g().KluczTypZD = 0;
    } else {
        // A value that does not fit a byte is not taken.
        bool liczba = false;
        const qlonglong n = typ.toLongLong(&liczba);
        if (liczba && n >= 0 && n <= 255)
            g().KluczTypZD = static_cast<std::uint8_t>(n);
    }

    g().KluczCzas = TekstStalejDlugosci(rs.value(QStringLiteral("CZAS")).toString(), DlugoscCzasu);
    g().KluczNazwa = TekstStalejDlugosci(rs.value(QStringLiteral("Nazwa")).toString(), DlugoscNazwy);

    // The position state is wanted only while a door-controller panel is the
    // current device; for any other device the buffer keeps its value.
    if (BiezacyPanelTROM()) {
        if (const auto numer = NumerKlucza(rs.value(QStringLiteral("NrKlucza"))))
            g().KluczNrKlucza = *numer;
    }
}

void Czytaj(const QString& urzadzenie, const QString& nrst)
{
    Recordset rs;
    try {
        rs.open(BazaKlucze(), ZapytanieWiersza, {nrst, urzadzenie});
        if (!rs.eof()) {
            CzytajWiersz(rs);
            return;
        }
    } catch (const std::exception&) {
        // A row that can't be reached reads as a missing one.
    }
    CzytajPustyWiersz();
}

bool Zapisz(const QString& urzadzenie, const QString& nrst, std::uint8_t tryb)
{
    Connection& baza = BazaKlucze();
    bool transakcja = false;
    try {
        Recordset rs;
        rs.open(baza, ZapytanieWiersza, {nrst, urzadzenie});
        baza.beginTrans();
        transakcja = true;

        std::uint8_t kolumny = tryb;
        if (rs.eof()) {
            // A new row gets all four columns from the buffers; its text is a
            // single blank unless the caller writes one.
            rs.addNew();
            rs.setValue(QStringLiteral("NRST"), nrst);
            rs.setValue(QStringLiteral("NumerUrzadzenia"), urzadzenie);
            if (!(tryb & ZapisTXT))
                g().KluczTXT = QStringLiteral(" ");
            kolumny = ZapisWszystkich;
        }
        if (kolumny & ZapisTXT)
            rs.setValue(QStringLiteral("TXT"), g().KluczTXT);
        if (kolumny & ZapisTypZD)
            rs.setValue(QStringLiteral("TypZD"), g().KluczTypZD);
        if (kolumny & ZapisCzas) {
            g().KluczCzas = TekstStalejDlugosci(g().KluczCzas, DlugoscCzasu);
            rs.setValue(QStringLiteral("CZAS"), g().KluczCzas);
        }
        if (kolumny & ZapisNazwa) {
            g().KluczNazwa = TekstStalejDlugosci(g().KluczNazwa, DlugoscNazwy);
            rs.setValue(QStringLiteral("Nazwa"), g().KluczNazwa);
        }
        rs.update();

        // Every write leaves the row's name in the buffer.
        const QVariant nazwa = rs.value(QStringLiteral("Nazwa"));
        if (nazwa.isValid())
            g().KluczNazwa = TekstStalejDlugosci(nazwa.toString(), DlugoscNazwy);

        return ZakonczTransakcje(baza, true);
    } catch (const std::exception&) {
        if (transakcja)
            ZakonczTransakcje(baza, false);
        return false;
    }
}

}  // namespace

bool CzytajZapiszKlucz(const QString& numerUrzadzenia, std::uint8_t numerWiersza, std::uint8_t tryb)
{
    OtworzBazeKluczy();

    if (numerWiersza == WierszZegara && g().KluczTXT == UstawienieZegara)
        return RozeslijUstawienieZegara();

    const QString urzadzenie = NumerCzterocyfrowy(numerUrzadzenia);
    const QString nrst = NumerWiersza(numerWiersza);
    if (tryb == 0) {
        Czytaj(urzadzenie, nrst);
        return true;
    }

    const bool zapisano = Zapisz(urzadzenie, nrst, tryb);
    // Timers may run here, before the caller goes on.
    QCoreApplication::processEvents();
    return zapisano;
}

bool ZmienNumerUrzadzeniaWKluczach(const QString& nowyNumer, const QString& staryNumer)
{
    const QString nowy = NumerCzterocyfrowy(nowyNumer);
    const QString stary = NumerCzterocyfrowy(staryNumer);
    bool przeniesiono = false;

    // The mailbox rows are never given to a device or taken from one.
    if (nowy != SkrzynkaWymiany && stary != SkrzynkaWymiany) {
        try {
            Connection baza(g().PolaczenieKlucze);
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
    g().ZmianaUrzadzen = true;
    return przeniesiono;
}
