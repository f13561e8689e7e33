/*
 * Reads and stores one setting, a PIN kept as text in a row of Ustawienia. Reading falls back to a
 * built-in value when the row gives nothing usable, while writing refuses a bad value before the
 * database is touched.
 */
#include "tables/Ustawienia.h"

#include "core/Instalacja.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"

#include <QRegularExpression>

#include <exception>

namespace {

const QString NazwaDomyslnegoPinu = QStringLiteral("DomyslnyPin");
const QString PinFabryczny = QStringLiteral("0000");

bool CzteryCyfry(const QString& tekst)
{
    static const QRegularExpression wzor(QStringLiteral("^[0-9]{4}$"));
    return wzor.match(tekst).hasMatch();
}

}  // namespace

QString DomyslnyPin()
{
    QString pin;
    try {
        // Trimming comes before the check, so a stored " 1234 " still reads as 1234.
        pin = BazaTerminale()
                  .scalar(QStringLiteral("SELECT Wartosc FROM Ustawienia WHERE Nazwa = ?"), {NazwaDomyslnegoPinu})
                  .toString()
                  .trimmed();
    } catch (const std::exception&) {
        return PinFabryczny;
    }
    // A readable but malformed value such as "12a4" ends here, not in the catch.
    return CzteryCyfry(pin) ? pin : PinFabryczny;
}

bool ZapiszDomyslnyPin(const QString& pin)
{
    if (!CzteryCyfry(pin))
        return false;
    // Nazwa is unique: the row is replaced whole.
    return WykonajSQLKonfiguracji(QStringLiteral("INSERT OR REPLACE INTO Ustawienia (Nazwa, Wartosc) VALUES (?, ?)"),
                                  {NazwaDomyslnegoPinu, pin});
}
