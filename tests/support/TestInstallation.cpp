/*
 * Gives a test its own copy of an installation folder and points the program's global state at it.
 * Two templates are built once per process, on first use. The constructor copies one of them, sets
 * the program folder and base path, builds the connection strings and, for Started, opens the
 * program-wide databases. The accessors open separate connections by relative path. Since the
 * program's state is shared by the whole process, one instance at a time can be in use.
 */
#include "support/TestInstallation.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "files/WinPath.h"
#include "link/BazaKluczy.h"
#include "link/BazaMonitora.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

namespace kavtest {

namespace {

void require(bool ok, const QString& what)
{
    if (!ok)
        throw std::runtime_error(("test installation: " + what).toStdString());
}

// Recurses into subfolders. The target folder may exist already, since mkpath then succeeds, but
// QFile::copy refuses to overwrite, so a file of the same name there makes this throw.
void copyTree(const QString& from, const QString& to)
{
    require(QDir().mkpath(to), "can't create " + to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            require(QFile::copy(entry.filePath(), target), "can't copy " + entry.filePath());
    }
}

// What the start-up adds to a supplied installation: its folders, the
// mailbox and the monitor database.
void addStartedParts(const QString& folder)
{
    const auto at = [&folder](const char* relative) {
        return platform::files::underBase(folder, QString::fromLatin1(relative));
    };
    for (const char* sub : {"\\Profile", "\\zdjecia", "\\notatki", "\\Monitor"})
        require(QDir().mkpath(at(sub)), "can't create a folder");
    // The Zapewnij calls get no folder as an argument, so the base path is set before them. The
    // mailbox is ensured before the structure update is handed its path.
    opcje().SciezkaBazowa = folder;
    ZapewnijBazeKluczy();
    AktualizujStrukturyBaz(PolaczenieDoBazy(at("\\bazy\\terminale.mdb")), PolaczenieDoBazy(at("\\Monitor\\klucze.mdb")),
                           PolaczenieDoBazy(at("\\bazy\\zdarzenia.mdb")));
    ZapewnijBazeMonitora();
}

// The two template folders, made on first use and kept for the test program.
struct Templates {
    QTemporaryDir dir;
    QString entry;

    Templates()
    {
        require(dir.isValid(), "no temporary folder");
        // Filled first, because the started template is a copy of it; both layouts therefore hold
        // the same first operator and one entry serves both.
        entry = UtworzNowaInstalacje(supplied());
        copyTree(supplied(), started());
        addStartedParts(started());
    }
    QString supplied() const { return dir.path() + QStringLiteral("/supplied"); }
    QString started() const { return dir.path() + QStringLiteral("/started"); }
};

Templates& templates()
{
    // Built on the first call; if the constructor throws, the next call tries again.
    static Templates made;
    return made;
}

}  // namespace

TestInstallation::TestInstallation(Layout layout)
{
    require(dir_.isValid(), "no temporary folder");
    // Must come before the base path is set below: the first call builds the templates and leaves
    // SciezkaBazowa at the template's folder.
    const Templates& made = templates();
    copyTree(layout == Layout::Started ? made.started() : made.supplied(), folder());

    UstawFolderProgramu(folder());
    opcje().SciezkaBazowa = folder();
    ZbudujPolaczenia();
    if (layout == Layout::Started) {
        require(OtworzBazeTerminale(), "can't open terminale.mdb");
        OtworzBazeKlucze();
    }
}

TestInstallation::~TestInstallation()
{
    // Runs before the member dir_ is destroyed, so the program's connections are closed by the
    // time QTemporaryDir removes the files.
    ZamknijPolaczeniaProgramu();
    UstawFolderProgramu({});
}

QString TestInstallation::path(const QString& relative) const
{
    return platform::files::underBase(folder(), relative);
}

QString TestInstallation::firstOperatorEntry()
{
    return templates().entry;
}

std::unique_ptr<platform::db::Connection> TestInstallation::open(const QString& relative) const
{
    return OtworzPolaczenie(PolaczenieDoBazy(path(relative)));
}

std::unique_ptr<platform::db::Connection> TestInstallation::terminale() const
{
    return open(QStringLiteral("\\bazy\\terminale.mdb"));
}

std::unique_ptr<platform::db::Connection> TestInstallation::zdarzenia() const
{
    return open(QStringLiteral("\\bazy\\zdarzenia.mdb"));
}

std::unique_ptr<platform::db::Connection> TestInstallation::konfig() const
{
    return open(QStringLiteral("\\bazy\\konfig.mdb"));
}

std::unique_ptr<platform::db::Connection> TestInstallation::pusta() const
{
    return open(QStringLiteral("\\bazy\\pusta.mdb"));
}

std::unique_ptr<platform::db::Connection> TestInstallation::klucze() const
{
    return open(QStringLiteral("\\Monitor\\klucze.mdb"));
}

std::unique_ptr<platform::db::Connection> TestInstallation::monitor() const
{
    return open(QStringLiteral("\\Monitor\\BazaMonitora.mdb"));
}

int UruchomStart(const QString& folder)
{
    QProcess start;
    start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start.start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-start"), {folder});
    const bool zakonczony = start.waitForFinished(120000);
    EXPECT_TRUE(zakonczony) << "the start-up did not finish";
    // -1 covers a process that did not start, ran past 120 seconds or crashed; a crash alone adds
    // no test failure here. One still running is killed by QProcess's destructor.
    if (!zakonczony || start.exitStatus() != QProcess::NormalExit)
        return -1;
    return start.exitCode();
}

}  // namespace kavtest
