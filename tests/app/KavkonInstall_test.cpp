// The installation tool as `make run` uses it: kavkon-install FOLDER, and
// the folder it and the program's first start lay out.
#include "core/Instalacja.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun install(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(KAV_BINARY_DIR "/bin/kavkon-install"), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000)) << "the tool did not finish";
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardOutput()), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// The program's start-up on FOLDER, run by kavtest-start; its exit code.
int startUp(const QString& folder)
{
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start.start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-start"), {folder});
    EXPECT_TRUE(start.waitForFinished(120000)) << "the start-up did not finish";
    return start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1;
}

const QFileDevice::Permissions FolderGrupy = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
    | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
const QFileDevice::Permissions PlikGrupy = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
    | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

TEST(KavkonInstall, PrintsTheFirstOperatorsEntryOnceAndRefusesASecondRun)
{
    QTemporaryDir dir;
    const ToolRun first = install({dir.path()});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QRegularExpressionMatch line = QRegularExpression("^ID\\+PIN: (\\d{9})\\n$").match(first.out);
    ASSERT_TRUE(line.hasMatch()) << first.out.toStdString();
    const QString entry = line.captured(1);

    const auto db = OtworzPolaczenie(PolaczenieDoBazy(dir.path() + "/bazy/terminale.mdb"));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Osoby WHERE Pin = ? AND IdOsoby = ? AND Nowy AND Aktywny "
                         "AND DostepDoProgramu AND Uprawnienia = '255'",
                         {entry, entry.left(5).toInt()})
                  .toInt(),
              1);

    const ToolRun second = install({dir.path()});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_FALSE(second.out.contains("ID+PIN")) << second.out.toStdString();
    EXPECT_TRUE(second.err.contains("terminale.mdb")) << second.err.toStdString();
    EXPECT_EQ(db->scalar("SELECT group_concat(Pin) FROM Osoby").toString(), entry);
}

// Whatever the umask it is started with, the installation is the group's and
// nobody else's: folders 0770, databases 0660 (PINs are stored in clear).
TEST(KavkonInstall, TheInstallationIsSharedWithTheGroupOnly)
{
    for (const mode_t umaska : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(umaska);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/nowa";
        const mode_t poprzednia = ::umask(umaska);
        const ToolRun run = install({folder});
        ::umask(poprzednia);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        for (const QString& f : {folder, folder + "/bazy"})
            EXPECT_EQ(QFileInfo(f).permissions(), FolderGrupy) << f.toStdString();
        for (const char* plik : {"terminale.mdb", "zdarzenia.mdb", "konfig.mdb", "pusta.mdb"})
            EXPECT_EQ(QFileInfo(folder + "/bazy/" + plik).permissions(), PlikGrupy) << plik;
    }
}

// The tool and the first start lay out the folder shared with the reader
// program once, spelled "Monitor" (a file system that tells letter cases
// apart would take "monitor" for another folder), with the mailbox and the
// monitor database in it; every folder and file they make is the group's.
TEST(KavkonInstall, TheToolAndTheFirstStartMakeOneMonitorFolderAndShareAllWithTheGroup)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/nowa";
    const mode_t poprzednia = ::umask(022);
    const ToolRun run = install({folder});
    const int start = startUp(folder);
    ::umask(poprzednia);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(start, 0);

    const QStringList monitory =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(QRegularExpression("^monitor$",
                                                                                   QRegularExpression::CaseInsensitiveOption));
    EXPECT_EQ(monitory, QStringList{"Monitor"});
    EXPECT_EQ(QDir(folder + "/Monitor").entryList(QDir::Files, QDir::Name),
              (QStringList{"BazaMonitora.mdb", "klucze.mdb"}));

    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo wpis(it.next());
        EXPECT_EQ(wpis.permissions(), wpis.isDir() ? FolderGrupy : PlikGrupy) << wpis.filePath().toStdString();
    }
}

TEST(KavkonInstall, WithoutAFolderItOnlyTellsHowToUseIt)
{
    const ToolRun run = install({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("kavkon-install FOLDER")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
