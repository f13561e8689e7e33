// The PIN login of an operator at 64,000 persons, from the code's Enter to
// the login done (the greeting and the reader program's state answered at
// once, the journal row written, the device list filled again), against
// the look-up alone: the login's statement on the persons prepared, bound
// and stepped through SQLite's C API on a connection kept open, as the
// program keeps its own. The login should add only what it does beside
// the look-up, whatever the number of persons.
#include "core/Instalacja.h"
#include "devices/FTerminale.h"
#include "figures/Figures.h"
#include "main/FWpiszKod.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "tables/Osoby.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Sqlite.h"
#include "support/Timing.h"
#include "ui/FormRegistry.h"
#include "ui/UnattendedDialogs.h"

#include <QLineEdit>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace bench {

namespace {

// The statement the login runs for a code of digits.
const QString kLookUp = QStringLiteral("SELECT * FROM Osoby WHERE nowy = true AND Pin = ? ORDER BY rowid");

struct Operator {
    long id = 0;
    QString code;
};

// The operator the old login found last: the last person in use, in the
// table's order, who may log in.
Operator lastOperator(sqlite::Database& db)
{
    sqlite::Statement last(db.get(), QStringLiteral("SELECT IdOsoby, Pin FROM Osoby WHERE Nowy = 1 AND "
                                                    "DostepDoProgramu = 1 ORDER BY rowid DESC LIMIT 1"));
    if (!last.step())
        throw std::runtime_error("no person of the installation may log in");
    return {long(sqlite3_column_int64(last.get(), 0)),
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(last.get(), 1)))};
}

// The look-up's row read whole, every value as text; the person's ID.
long lookUpThroughSqlite(sqlite::Statement& lookUp, const QString& code)
{
    lookUp.reset();
    sqlite::bindPlain(lookUp.get(), 1, code);
    long id = 0;
    if (lookUp.step()) {
        for (int column = 0; column < lookUp.columnCount(); ++column)
            sqlite3_column_text(lookUp.get(), column);
        id = long(sqlite3_column_int64(lookUp.get(), 0));
    }
    while (lookUp.step()) {
    }
    return id;
}

}  // namespace

void measureLogin(const Settings& settings)
{
    // A copy: every login writes a journal row.
    const QString folder = workFolder(settings.dataFolder, QStringLiteral("login"));
    copyInstallation(cachedInstallation(settings.dataFolder, settings.seed, Sizes::full()), folder);
    opcje().SciezkaBazowa = folder;
    ZbudujPolaczenia();
    // The program's two connections, open as the start-up leaves them.
    if (!OtworzBazeTerminale())
        throw std::runtime_error("the configuration database can't be opened");
    OtworzBazeKlucze();
    sqlite::Database direct(inInstallation(folder, QStringLiteral("\\bazy\\terminale.mdb")));
    const Operator op = lastOperator(direct);

    // The windows the login uses, loaded as the start-up loads them.
    // Its status timer stopped: nothing but the login runs.
    platform::ui::form<FTerminale>().TimerTerm->stop();
    FWpiszKod& login = platform::ui::form<FWpiszKod>();
    // Its two messages are answered at once; the greetings are counted, and
    // any other message than the reader program's state is told.
    int greetings = 0;
    platform::ui::UnattendedDialogs dialogs([&](const char* kind, const QString& text) {
        if (text.startsWith(QStringLiteral("Identyfikacja poprawna.")))
            ++greetings;
        else if (!text.startsWith(QStringLiteral("Program KAV-READ")))
            std::fprintf(stderr, "kavbench: %s answered at once: %s\n", kind, qPrintable(text.simplified()));
    });

    long programFound = 0;
    long sqliteFound = 0;
    sqlite::Statement lookUp(direct.get(), kLookUp);
    const Medians medians = alternatingMedians(
        settings.runs,
        {[&] { sesja().wyloguj(); },
         [&] {
             login.TextPIN->setText(op.code);
             login.TextPIN_KeyDown(13, 0);
             programFound = sesja().IdOperatora();
         }},
        {{}, [&] { sqliteFound = lookUpThroughSqlite(lookUp, op.code); }});

    // Of the login, the look-up through the program's layer; and the code
    // with a letter, which is compared with every person's Pin.
    std::optional<OperatorZKodu> found;
    const double programLookUp = medianSeconds(settings.runs, {{}, [&] { found = ZnajdzOperatora(op.code); }});
    const double everyPin = medianSeconds(settings.runs, {{}, [&] { ZnajdzOperatora(op.code + u'x'); }});
    report(kNote, QStringLiteral("login: of it the look-up through the program (`ZnajdzOperatora`) took %1; a code "
                                 "with a letter, compared with every person's Pin, takes %2")
                      .arg(formatSeconds(programLookUp), formatSeconds(everyPin)));
    if (!found || found->id != op.id)
        report(kDiffer, QStringLiteral("login: `ZnajdzOperatora` alone did not find person %1").arg(op.id));

    report(kHere, medians.a);
    report(kHereRemark, QStringLiteral("person %1 logged in %2 times").arg(programFound).arg(greetings));
    report(kBase, medians.b);
    report(kBaseRemark, QStringLiteral("person %1 found").arg(sqliteFound));
    if (programFound != op.id || sqliteFound != op.id)
        report(kDiffer, QStringLiteral("login: the operator is person %1; the login let in %2, the look-up found %3")
                            .arg(op.id)
                            .arg(programFound)
                            .arg(sqliteFound));
}

}  // namespace bench
