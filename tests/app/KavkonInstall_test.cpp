// The installation tool as `make run` uses it: kavkon-install FOLDER, and
// the folder it and the program's first start lay out.
#include "core/Instalacja.h"
#include "support/InnyUzytkownik.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

// Runs a program; `jako` (setpriv's arguments) runs it as another user.
ToolRun runProgram(const QString& program, const QStringList& arguments, const QStringList& jako = {})
{
    QProcess run;
    if (jako.isEmpty())
        run.start(program, arguments);
    else
        run.start(QStringLiteral("setpriv"), jako + QStringList{program} + arguments);
    EXPECT_TRUE(run.waitForFinished(120000)) << "did not finish: " << program.toStdString();
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
            QString::fromLocal8Bit(run.readAllStandardOutput()), QString::fromLocal8Bit(run.readAllStandardError())};
}

ToolRun install(const QStringList& arguments, const QStringList& jako = {})
{
    return runProgram(QStringLiteral(KAV_BINARY_DIR "/bin/kavkon-install"), arguments, jako);
}

ToolRun startUpAs(const QString& folder, const QStringList& jako)
{
    return runProgram(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-start"), {folder}, jako);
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
    const int start = kavtest::UruchomStart(folder);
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

// An installation folder of the operators' group, made by the administrator
// without the set-group-ID bit, in a folder every user may pass through.
class FolderGrupyOperatorow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kavtest::JakoRoot())
            GTEST_SKIP() << "several operators need root";
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        folder = dir.path() + "/inst";
    }

    // Every folder under the installation is the group's with the
    // set-group-ID bit, every file the group's.
    void expectAllOfGroup(kavtest::Id grupa) const
    {
        for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo wpis(it.next());
            EXPECT_EQ(kavtest::GrupaPliku(wpis.filePath()), grupa) << wpis.filePath().toStdString();
            if (wpis.isDir()) {
                EXPECT_EQ(kavtest::TrybPliku(wpis.filePath()), 02770u) << wpis.filePath().toStdString();
            }
        }
    }

    QTemporaryDir dir;
    QString folder;
};

// Operator A of the group lays the installation out and starts first; what
// A made is the group's, so operator B, of the same group, starts on it as
// well (the databases, the mailbox, the folders made at the first start).
TEST_F(FolderGrupyOperatorow, WhatOneOperatorMakesTheNextOneUses)
{
    ASSERT_TRUE(kavtest::UstawFolder(folder, 0, kavtest::GrupaObca, 0770));
    const QStringList a = kavtest::SetprivJako(kavtest::OperatorA, {kavtest::GrupaObca});
    const QStringList b = kavtest::SetprivJako(kavtest::OperatorB, {kavtest::GrupaObca});

    const ToolRun run = install({folder}, a);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ToolRun startA = startUpAs(folder, a);
    ASSERT_EQ(startA.exitCode, 0) << startA.err.toStdString();
    expectAllOfGroup(kavtest::GrupaObca);

    const ToolRun startB = startUpAs(folder, b);
    EXPECT_EQ(startB.exitCode, 0) << startB.err.toStdString();
    EXPECT_FALSE(startB.err.contains("message: ")) << "no message at B's start: " << startB.err.toStdString();
    expectAllOfGroup(kavtest::GrupaObca);
}

// An operator who owns the folder but is not in its group: the tool and the
// start make everything all the same, and each says once that the files
// could not be the group's.
TEST_F(FolderGrupyOperatorow, AnOperatorOutsideTheGroupIsToldOnceAndTheWorkIsDone)
{
    ASSERT_TRUE(kavtest::UstawFolder(folder, kavtest::OperatorSpozaGrupy, kavtest::GrupaObca, 0770));
    const QStringList c = kavtest::SetprivJako(kavtest::OperatorSpozaGrupy, {});
    const QString powiadomienie = QStringLiteral("dodać tego użytkownika do grupy: %1.").arg(kavtest::GrupaObca);

    const ToolRun run = install({folder}, c);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count(powiadomienie), 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("ID+PIN: ")) << run.out.toStdString();

    const ToolRun start = startUpAs(folder, c);
    EXPECT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_EQ(start.err.count(powiadomienie), 1) << start.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + "/Monitor/klucze.mdb"));
}

// The installation folder is the group's with the set-group-ID bit, but it
// is owned by an operator outside the group, who lays the installation out
// and makes the first start: every folder made keeps the group and the bit,
// so what is made in them is the group's too, and a member starts on it
// after, with no message.
TEST_F(FolderGrupyOperatorow, WhatAnOperatorOutsideTheGroupMakesFirstTheMembersUse)
{
    ASSERT_TRUE(kavtest::UstawFolder(folder, kavtest::OperatorSpozaGrupy, kavtest::GrupaObca, 02770));
    const QStringList c = kavtest::SetprivJako(kavtest::OperatorSpozaGrupy, {});
    const QStringList a = kavtest::SetprivJako(kavtest::OperatorA, {kavtest::GrupaObca});

    const ToolRun run = install({folder}, c);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ToolRun startC = startUpAs(folder, c);
    ASSERT_EQ(startC.exitCode, 0) << startC.err.toStdString();
    expectAllOfGroup(kavtest::GrupaObca);

    const ToolRun startA = startUpAs(folder, a);
    EXPECT_EQ(startA.exitCode, 0) << startA.err.toStdString();
    EXPECT_FALSE(startA.err.contains("message: ")) << "no message at A's start: " << startA.err.toStdString();
}

// Databases left of another account's own group (as a first start of an
// operator outside the group left them before it kept the folders' bit):
// a member's start names each for its permissions, with what to do, and not
// as damaged; the configuration database among them ends the start, the
// others don't.
TEST_F(FolderGrupyOperatorow, ADatabaseAMemberMayNotUseIsNamedForItsPermissions)
{
    ASSERT_TRUE(kavtest::UstawFolder(folder, 0, kavtest::GrupaObca, 02770));
    const QStringList a = kavtest::SetprivJako(kavtest::OperatorA, {kavtest::GrupaObca});
    const ToolRun run = install({folder}, a);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(startUpAs(folder, a).exitCode, 0);
    const QString brak = QStringLiteral("Brak uprawnień do bazy danych: ");
    const QString coZrobic = QStringLiteral("Administrator powinien dodać tego użytkownika do grupy instalacji");
    const QString grupa = QStringLiteral("Grupa instalacji: %1.").arg(kavtest::GrupaObca);

    const struct {
        const char* opis;
        QStringList pliki;  // made the other operator's own, 0660
        int kodWyjscia;
    } przypadki[] = {
        {"the mailbox and the monitor database", {"Monitor/klucze.mdb", "Monitor/BazaMonitora.mdb"}, 0},
        {"the configuration database", {"bazy/terminale.mdb"}, 1},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        for (const QString& plik : p.pliki)
            ASSERT_EQ(::chown(QFile::encodeName(folder + u'/' + plik).constData(), kavtest::OperatorSpozaGrupy,
                              kavtest::OperatorSpozaGrupy),
                      0);

        const ToolRun start = startUpAs(folder, a);

        EXPECT_EQ(start.exitCode, p.kodWyjscia) << start.err.toStdString();
        for (const QString& plik : p.pliki)
            EXPECT_EQ(start.err.count(brak + folder + u'/' + plik), 1) << start.err.toStdString();
        EXPECT_TRUE(start.err.contains(coZrobic) && start.err.contains(grupa)) << start.err.toStdString();
        EXPECT_FALSE(start.err.contains(QStringLiteral("uszkodzona"))) << start.err.toStdString();
        for (const QString& plik : p.pliki)
            ASSERT_EQ(::chown(QFile::encodeName(folder + u'/' + plik).constData(), 0, kavtest::GrupaObca), 0);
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
