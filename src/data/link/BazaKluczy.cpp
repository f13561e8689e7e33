/*
 * Completes the mailbox database by adding what is absent and leaving what is there, so it can run
 * at every start. ZapewnijBazeKluczy passes UzupelnijBazeKluczy on as the completing step for the
 * file and its template.
 */
#include "link/BazaKluczy.h"

#include "core/BazaZSzablonu.h"
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "link/Skrytki.h"

namespace {

// The slots the mailbox holds from the start.
constexpr int LiczbaSkrytek = 8;

}  // namespace

void UzupelnijBazeKluczy(platform::db::Connection& baza)
{
    if (!baza.tableExists(QStringLiteral("klucze"))) {
        baza.execute(QStringLiteral("CREATE TABLE klucze (TXT CHAR(60), CZAS CHAR(5), TypZD BYTE, Nazwa CHAR(20), "
                                    "NumerUrzadzenia CHAR(4), NrKlucza CHAR(7), NRST CHAR(3))"));
    }
    for (int skrytka = 1; skrytka <= LiczbaSkrytek; ++skrytka) {
        // Slot numbers are text padded to three digits: slot 1 is looked up and stored as "001",
        // never as "1".
        const QString nrst = QStringLiteral("%1").arg(skrytka, 3, 10, QLatin1Char('0'));
        const bool jest = baza.scalar(QStringLiteral("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = ? AND NRST = ?"),
                                      {SkrzynkaWymiany, nrst})
                              .toInt() > 0;
        // An existing slot is left alone, so a message waiting in it survives a restart.
        if (!jest)
            baza.execute(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES (?, ?, ' ', 0)"),
                         {SkrzynkaWymiany, nrst});
    }
}

BazaZSzablonu ZapewnijBazeKluczy()
{
    return ZapewnijBaze(SciezkaWBazie(QStringLiteral("\\Monitor\\klucze.mdb")),
                        SciezkaWBazie(QStringLiteral("\\bazy\\konfig.mdb")), UzupelnijBazeKluczy);
}
