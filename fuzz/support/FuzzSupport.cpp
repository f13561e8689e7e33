#include "support/FuzzSupport.h"

#include "ui/DialogService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kavfuzz {

namespace {

using namespace platform::ui;

// Every dialog ends as the operator's first button would end it.
class AnsweringDialogs : public DialogService {
public:
    MsgResult messageBox(const QString&, MsgButtons buttons, MsgIcon, const QString&) override
    {
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString passwordBox(const QString&, const QString&) override { return {}; }
    std::optional<QString> openFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFileDialog(const FileDialogOptions&) override { return std::nullopt; }
    PrinterDialogResult printerDialog(QPrinter&) override { return PrinterDialogResult::Cancelled; }
};

// In memory where the system offers it: the targets write files on every input.
QString parentFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

std::unique_ptr<QTemporaryDir>& folderSlot()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void removeWorkFolder()
{
    folderSlot().reset();
}

// A process that ends on a sanitizer's finding or a time-out can't remove its
// folder (libFuzzer ends it at once): the folders of processes gone are
// removed by the next run.
void removeFoldersLeftBehind()
{
    const QDir parent(parentFolder());
    for (const QString& name : parent.entryList({QStringLiteral("kavfuzz-*-*")}, QDir::Dirs)) {
        const QString pid = name.section(u'-', 1, 1);
        if (!QFileInfo::exists(QStringLiteral("/proc/") + pid))
            QDir(parent.filePath(name)).removeRecursively();
    }
}

// Made on first use, so that a process that runs no input (libFuzzer's
// parent in fork mode) leaves no folder behind. Named after the process.
const QTemporaryDir& folder()
{
    std::unique_ptr<QTemporaryDir>& dir = folderSlot();
    if (!dir) {
        removeFoldersLeftBehind();
        dir = std::make_unique<QTemporaryDir>(
            QStringLiteral("%1/kavfuzz-%2-XXXXXX").arg(parentFolder()).arg(QCoreApplication::applicationPid()));
        if (!dir->isValid()) {
            const QString why = dir->errorString();
            dir.reset();
            fail("a work folder can be made", why);
        }
        std::atexit(removeWorkFolder);
    }
    return *dir;
}

}  // namespace

void start(int* argc, char*** argv)
{
    // Dates are local times of the installation's zone, daylight-saving
    // changes included. A set TZ also spares the C library a look at
    // /etc/localtime for every conversion.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/usr/share/zoneinfo/Europe/Warsaw")))
        qputenv("TZ", "Europe/Warsaw");
    static QCoreApplication application(*argc, *argv);
    static AnsweringDialogs answering;
    setDialogService(&answering);
}

QString workFolder()
{
    return folder().path();
}

QString workFile(const QString& name)
{
    return folder().filePath(name);
}

QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = workFile(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fail("the input can be written to a file", path + QStringLiteral(": ") + file.errorString());
    return path;
}

namespace {

// Control characters (a NUL would end the line early) as \xNN.
QString printable(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\n')
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

}  // namespace

void fail(const char* property, const QString& detail)
{
    std::fprintf(stderr, "\n*** property broken: %s\n", property);
    if (!detail.isEmpty())
        std::fprintf(stderr, "*** %s\n", qUtf8Printable(printable(detail)));
    std::fflush(stderr);
    removeWorkFolder();  // libFuzzer keeps the input; the files written from it can go
    std::abort();
}

QString textOf(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace kavfuzz

// libFuzzer's start-up hook, the same for every target.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    kavfuzz::start(argc, argv);
    return 0;
}
