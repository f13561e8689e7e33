#pragma once

// The program's start-up run in the test's process on a supplied
// installation folder, again and again: what it shows, what it leaves in the
// folder, and how it ends.

#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "core/ZakonczenieProgramu.h"
#include "main/FWpiszKod.h"
#include "main/Main.h"
#include "net/HostName.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"
#include "ui/DialogService.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kavtest {

inline const QString HostTestowy = QStringLiteral("STANOWISKO-7");

// Forgets what the test installation set up (base folder, connection
// strings): the start-up finds and builds them itself.
inline void zapomnijInstalacje()
{
    opcje() = Opcje{};
    stanInstalacji() = StanInstalacji{};
}

class StartProgramu : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        instalacja = std::make_unique<TestInstallation>(TestInstallation::Layout::Supplied);
        zapomnijInstalacje();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        // Every reading of the clock moves it on, so the start-up's pauses pass at once.
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
        platform::net::setLocalHostNameOverride(HostTestowy);
    }
    void TearDown() override
    {
        resetProgramState();
        ustawZakonczenieProcesu({});
        instalacja.reset();
    }

    QString wInstalacji(const char* wzgledna) const { return instalacja->path(QString::fromLatin1(wzgledna)); }

    // Back to the moment before a start, on the same installation folder.
    void doKolejnegoStartu()
    {
        resetProgramState();
        zapomnijInstalacje();
        platform::net::setLocalHostNameOverride(HostTestowy);
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 50);
        UstawFolderProgramu(instalacja->folder());
    }

    // Runs the start-up; the exit code when it ended the program, nothing when it returned.
    static std::optional<int> uruchom()
    {
        try {
            Main();
        } catch (const ProgramZakonczony& koniec) {
            return koniec.kod;
        }
        return std::nullopt;
    }

    // Writes an options file into the program folder from the values `ustaw` gives.
    static void zapiszOpcje(const std::function<void(Opcje&)>& ustaw)
    {
        UstawDomyslneOpcje();
        DokonczOpcje();
        ustaw(opcje());
        EXPECT_FALSE(ZapiszPlikKonfiguracji());
        opcje() = Opcje{};
    }

    QString slot(int wiersz) const
    {
        return instalacja->klucze()
            ->scalar(QStringLiteral("SELECT TXT FROM klucze WHERE NumerUrzadzenia = '9999' AND NRST = ?"),
                     {QStringLiteral("%1").arg(wiersz, 3, 10, QLatin1Char('0'))})
            .toString();
    }

    // A start after `uszkodz` damaged database `baza` (its sound file kept
    // aside and put back after): the file is named once in a critical
    // message and the login comes; `zostal` then looks at what the start
    // left of the file, beside the sound one.
    void NazwanaPrzyStarcie(const char* baza, const std::function<void(const QString&)>& uszkodz,
                            const std::function<void(const QString& plik, const QString& zdrowy)>& zostal)
    {
        doKolejnegoStartu();
        const QString plik = wInstalacji(baza);
        const QString zdrowy = plik + QStringLiteral(".zdrowy");
        QFile::remove(zdrowy);
        ASSERT_TRUE(QFile::copy(plik, zdrowy));
        uszkodz(plik);
        const QString komunikat =
            QStringLiteral("Baza danych jest uszkodzona: ") + plik + QStringLiteral("\rPlik nie został zmieniony.");
        dialogs->expectMessage(platform::ui::MsgResult::OK, komunikat);
        const qsizetype wczesniej = dialogs->calls().size();

        ASSERT_EQ(uruchom(), std::nullopt);

        ASSERT_TRUE(dialogs->verify());
        const QList<DialogCall> okna = dialogs->calls().mid(wczesniej);
        ASSERT_EQ(okna.size(), 1);
        EXPECT_EQ(okna[0].text, komunikat);
        EXPECT_EQ(okna[0].icon, platform::ui::MsgIcon::Critical);
        EXPECT_TRUE(platform::ui::form<FWpiszKod>().isVisible());
        zostal(plik, zdrowy);

        doKolejnegoStartu();
        ASSERT_TRUE(QFile::remove(plik));
        ASSERT_TRUE(QFile::rename(zdrowy, plik));
    }

    static QByteArray zawartosc(const QString& plik)
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TestInstallation> instalacja;
    ScopedFakeDialogs dialogs;
};


}  // namespace kavtest
