#pragma once

// The main window loaded on a test installation, the login window ready and
// nobody logged in yet: the ground of the tests of the menus, the login and
// the operator's rights.

#include "core/ZakonczenieProgramu.h"
#include "db/Recordset.h"
#include "link/Skrytki.h"
#include "main/FStart.h"
#include "main/FWpiszKod.h"
#include "main/MDI.h"
#include "state/ProgramState.h"
#include "state/Sesja.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLineEdit>

#include <memory>
#include <utility>
#include <vector>

namespace kavtest {

class OknoGlowneTest : public ::testing::Test {
public:
    // The login code of person `id` with PIN `pin`.
    static QString kod(long id, const QString& pin) { return QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) + pin; }

    // Types `tekst` into the login window and presses Enter.
    static void wpisz(const QString& tekst)
    {
        FWpiszKod& okno = platform::ui::form<FWpiszKod>();
        okno.TextPIN->setText(tekst);
        okno.TextPIN_KeyDown(13, 0);
    }

protected:
    static inline const QDateTime kTeraz = QDateTime(QDate(2024, 4, 10), QTime(9, 15));

    void SetUp() override
    {
        resetProgramState();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        // Every reading moves the clock on a little, so pauses pass at once.
        platform::time::setFixedTime(kTeraz, 10);
        instalacja = std::make_unique<TestInstallation>();
        MDI& glowne = platform::ui::form<MDI>();
        platform::ui::unloadForm<FStart>();
        glowne.show();
        platform::ui::form<FWpiszKod>().show();
    }

    void TearDown() override
    {
        resetProgramState();
        ustawZakonczenieProcesu({});
        instalacja.reset();
    }

    // A person in use (or a free slot) with the given login fields; Null
    // where a QVariant is left invalid.
    void dodajOsobe(long id, const QString& nazwa, const QVariant& pin, const QVariant& dostep,
                    const QVariant& uprawnienia, bool nowy = true)
    {
        instalacja->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Pin, Nowy, DostepDoProgramu, Uprawnienia) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {qlonglong(id), nazwa, pin, nowy, dostep, uprawnienia});
    }

    // Logs the installation's first operator in (every right), as the login
    // window takes the code.
    void zalogujPierwszegoOperatora()
    {
        dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("Identyfikacja poprawna."));
        dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("KAV-READ"));
        wpisz(TestInstallation::firstOperatorEntry());
        ASSERT_TRUE(dialogs->verify());
        ASSERT_EQ(sesja().IdOperatora(), TestInstallation::kFirstOperatorId);
    }

    // The reader program's heartbeat as it writes it.
    static void zgloszenieCzytnika(const QDateTime& kiedy)
    {
        ZapiszSkrytke(SkrytkaObecnosci, kiedy.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }

    // Code and person of every journal row, in order.
    std::vector<std::pair<int, long>> dziennik() const
    {
        auto baza = instalacja->zdarzenia();
        platform::db::Recordset rs;
        rs.open(*baza, QStringLiteral("SELECT KodZd, IdOsoby FROM Dane ORDER BY rowid"));
        std::vector<std::pair<int, long>> wiersze;
        for (; !rs.eof(); rs.moveNext())
            wiersze.emplace_back(rs.value(0).toInt(), long(rs.value(1).toLongLong()));
        return wiersze;
    }

    std::unique_ptr<TestInstallation> instalacja;
    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
