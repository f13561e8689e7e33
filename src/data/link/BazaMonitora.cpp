/*
 * Brings the monitor database to its expected set of tables, whether it was just made from the
 * template or existed before. Each step first looks at what is there, so a repeated run changes
 * nothing further.
 */
#include "link/BazaMonitora.h"

#include "core/BazaZSzablonu.h"
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "link/Skrytki.h"

#include <QStringList>

namespace {

QString KolumnyUprawnien()
{
    // Column definitions spliced into CREATE TABLE; the loop adds ST1 to ST8 between the person's
    // columns and FL3.
    QStringList kolumny = {QStringLiteral("NrKAV CHAR(4)"), QStringLiteral("NazwaKAV CHAR(20)"),
                           QStringLiteral("IDosoby Long"), QStringLiteral("Nazwisko CHAR(50)")};
    for (int n = 1; n <= 8; ++n)
        kolumny.append(QStringLiteral("ST%1 Byte").arg(n));
    kolumny.append(QStringLiteral("FL3 Logical"));
    return kolumny.join(u',');
}

QString KolumnyStref()
{
    QStringList kolumny = {QStringLiteral("numer CHAR(4)")};
    // Gives Strefa1 to Strefa16, each 48 characters wide.
    for (int n = 1; n <= 16; ++n)
        kolumny.append(QStringLiteral("Strefa%1 CHAR(48)").arg(n));
    return kolumny.join(u',');
}

}  // namespace

void UzupelnijBazeMonitora(platform::db::Connection& baza)
{
    // An existing table is taken as it is: its columns aren't compared with the list, so a column
    // added there reaches only newly created tables.
    if (!baza.tableExists(QStringLiteral("Uprawnienia")))
        baza.execute(QStringLiteral("CREATE TABLE Uprawnienia (%1)").arg(KolumnyUprawnien()));
    // The template carries an event table that the monitor database doesn't use.
    if (baza.tableExists(QStringLiteral("Dane")))
        baza.execute(QStringLiteral("DROP TABLE Dane"));
    if (!baza.tableExists(QStringLiteral("Terminale")))
        baza.execute(QStringLiteral("CREATE TABLE Terminale (%1)").arg(KolumnyStref()));
    // The marker row, numbered as the mailbox's pseudo device.
    if (baza.scalar(QStringLiteral("SELECT COUNT(*) FROM Uprawnienia WHERE NrKAV = ?"), {SkrzynkaWymiany}).toInt() == 0)
        baza.execute(QStringLiteral("INSERT INTO Uprawnienia (NrKAV) VALUES (?)"), {SkrzynkaWymiany});
}

BazaZSzablonu ZapewnijBazeMonitora()
{
    return ZapewnijBaze(SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb")),
                        SciezkaWBazie(QStringLiteral("\\bazy\\pusta.mdb")), UzupelnijBazeMonitora);
}
