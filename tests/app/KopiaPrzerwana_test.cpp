// A backup or an archive copy killed in the middle (a real process,
// kavtest-kopia, allowed to write files of 64 KiB at most: the system kills
// it when the copy passes that) leaves no file named as a copy made, and the
// next copy is made whole.
#include "core/Instalacja.h"
#include "db/Connection.h"
#include "state/ProgramState.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include <memory>
#include <ostream>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace {

constexpr rlim_t NajwiekszyPlik = 64 * 1024;
constexpr int Wierszy = 6000;

struct Przypadek {
    const char* rodzaj;     // kavtest-kopia's argument
    const char* baza;       // the database copied
    const char* tabela;     // filled so that its copy passes the limit
    const char* wstaw;
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.rodzaj; }

class KopiaPrzerwana : public ::testing::TestWithParam<Przypadek> {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    // Runs kavtest-kopia; with `ograniczona` under the limit on file sizes.
    static std::unique_ptr<QProcess> kopiuj(const QString& folder, const char* rodzaj, bool ograniczona)
    {
        auto proces = std::make_unique<QProcess>();
        proces->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (ograniczona) {
            proces->setChildProcessModifier([] {
                const rlimit rozmiar{NajwiekszyPlik, NajwiekszyPlik};
                ::setrlimit(RLIMIT_FSIZE, &rozmiar);
                const rlimit bezZrzutu{0, 0};
                ::setrlimit(RLIMIT_CORE, &bezZrzutu);
                std::signal(SIGXFSZ, SIG_DFL);  // a write past the limit kills
            });
        }
        proces->start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-kopia"), {folder, QString::fromLatin1(rodzaj)});
        return proces;
    }

    static QStringList kopie(const kavtest::TestInstallation& instalacja)
    {
        return QDir(instalacja.path("\\KopieBaz")).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    }
};

TEST_P(KopiaPrzerwana, LeavesNoFileNamedAsACopyAndTheNextCopyIsWhole)
{
    const Przypadek& p = GetParam();
    const kavtest::TestInstallation instalacja;
    {
        const auto baza = instalacja.open(QString::fromLatin1(p.baza));
        baza->beginTrans();
        for (int i = 0; i < Wierszy; ++i)
            baza->execute(QString::fromLatin1(p.wstaw), {i + 100, QStringLiteral("Wiersz %1 ").arg(i).repeated(3)});
        baza->commitTrans();
    }
    ASSERT_GT(QFileInfo(instalacja.path(QString::fromLatin1(p.baza))).size(), qint64(4 * NajwiekszyPlik));

    const std::unique_ptr<QProcess> przerwana = kopiuj(instalacja.folder(), p.rodzaj, true);
    ASSERT_TRUE(przerwana->waitForFinished(120000));
    ASSERT_EQ(przerwana->exitStatus(), QProcess::CrashExit) << "killed in the middle of the copy";
    EXPECT_EQ(kopie(instalacja), QStringList());

    const std::unique_ptr<QProcess> nastepna = kopiuj(instalacja.folder(), p.rodzaj, false);
    ASSERT_TRUE(nastepna->waitForFinished(120000));
    EXPECT_EQ(nastepna->exitCode(), 0);
    const QStringList pliki = kopie(instalacja);
    ASSERT_EQ(pliki.size(), 1);
    platform::db::Connection kopia(PolaczenieDoBazy(instalacja.path("\\KopieBaz\\" + pliki.first())));
    EXPECT_GE(kopia.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(p.tabela))).toInt(),
              Wierszy);
}

INSTANTIATE_TEST_SUITE_P(
    Kopie, KopiaPrzerwana,
    ::testing::Values(
        Przypadek{"konfiguracja", "\\bazy\\terminale.mdb", "Osoby",
                  "INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy) VALUES (?, ?, TRUE)"},
        Przypadek{"zdarzenia", "\\bazy\\zdarzenia.mdb", "Dane",
                  "INSERT INTO Dane (KodZd, Opis, Typ) VALUES (?, ?, 'KAV')"}),
    [](const auto& info) { return std::string(info.param.rodzaj); });

}  // namespace

#endif
