// The reasons the file layer gives for a failed operation, "path: why",
// say the system's error in the interface language (the default locale),
// whichever writer or reader met it.
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/RecordFile.h"
#include "files/SystemError.h"
#include "FileTestSupport.h"

#include <QDir>
#include <QLocale>

#include <cerrno>
#include <functional>

using namespace platform::files;

namespace {

// The default locale for the test's length, then the one before it.
class DefaultLocale {
public:
    // before_ is initialised before this body runs. A default-constructed QLocale takes the
    // current default, so the old locale is already held when setDefault replaces it.
    explicit DefaultLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    // Also runs when a test ends early, so the language does not leak into later tests.
    ~DefaultLocale() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

// The expected texts of three errors in one language. An operation picks its text by a pointer to
// one of these members, so a single table of operations serves each language.
struct Language {
    QLocale::Language language;
    const char* isADirectory;
    const char* noSuchFile;
    const char* notADirectory;
};

const Language Languages[] = {
    {QLocale::Polish, "Jest katalogiem", "Nie ma takiego pliku ani katalogu", "Nie jest katalogiem"},
    {QLocale::German, "Ist ein Verzeichnis", "Datei oder Verzeichnis nicht gefunden", "Ist kein Verzeichnis"},
    {QLocale::English, "Is a directory", "No such file or directory", "Not a directory"},
};

class SystemErrorText : public filetest::TempFolder {};

TEST_F(SystemErrorText, EveryWriterAndReaderSaysTheReasonInTheInterfaceLanguage)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder"))));
    putBytes(QStringLiteral("plain.txt"), "x\r\n");
    const QString folder = path(QStringLiteral("folder"));
    const QString missing = path(QStringLiteral("missing.txt"));
    const QString inMissingFolder = path(QStringLiteral("none/a.txt"));
    // Goes through plain.txt as if it were a folder, which gives a different error from a path
    // that simply isn't there.
    const QString underAFile = path(QStringLiteral("plain.txt/a.txt"));

    // An operation, the path its reason names, and which error it meets.
    struct Operation {
        const char* name;
        QString path;
        const char* Language::*why;
        std::function<QString(const QString&)> run;  // the reason of its failure
    };
    // Turns a call that reports through an error pointer into the form that run needs. The inner
    // lambda copies call, because it is stored in the table and outlives this function's
    // parameter.
    const auto withError = [](auto call) {
        return [call](const QString& p) {
            QString error;
            // A call that succeeds by mistake fails here, and the reason it returns is compared
            // afterwards all the same.
            EXPECT_FALSE(call(p, &error));
            return error;
        };
    };
    const Operation operations[] = {
        {"an append to a folder", folder, &Language::isADirectory,
         withError([](const QString& p, QString* e) { return appendAnsiLine(p, QStringLiteral("0012"), e); })},
        {"reading a missing file", missing, &Language::noSuchFile,
         withError([](const QString& p, QString* e) { return readAnsiFile(p, e).has_value(); })},
        {"reading under a file", underAFile, &Language::notADirectory,
         withError([](const QString& p, QString* e) { return readAnsiLines(p, e).has_value(); })},
        {"replacing a file in a missing folder", inMissingFolder, &Language::noSuchFile,
         withError([](const QString& p, QString* e) { return writeAnsiLines(p, {QStringLiteral("a")}, e); })},
        {"removing a missing file", missing, &Language::noSuchFile,
         withError([](const QString& p, QString* e) { return removeFile(p, e); })},
        {"records in a missing folder", inMissingFolder, &Language::noSuchFile,
         [](const QString& p) {
             // RandomAccessFile keeps its reason itself instead of filling in a pointer, so the
             // record cases don't go through withError.
             RandomAccessFile file;
             EXPECT_FALSE(file.open(p, 10));
             return file.errorString();
         }},
        {"records in a folder", folder, &Language::isADirectory,
         [](const QString& p) {
             RandomAccessFile file;
             EXPECT_FALSE(file.open(p, 10));
             return file.errorString();
         }},
    };
    for (const Language& language : Languages) {
        // Lives for one turn of the loop, so the earlier default is back before the next language
        // is set.
        const DefaultLocale locale(language.language);
        // The operations are all meant to fail and so leave the folder as it was; that is why the
        // same table can be run again for each language.
        for (const Operation& o : operations) {
            SCOPED_TRACE(testing::Message() << QLocale::languageToString(language.language).toStdString() << ", "
                                            << o.name);
            // Both arguments go into one arg call, which fills the places in a single pass, so a
            // percent sign in the path can't be taken for a placeholder.
            const QString expected = QStringLiteral("%1: %2").arg(o.path, QString::fromUtf8(language.*o.why));
            EXPECT_EQ(o.run(o.path).toStdString(), expected.toStdString());
        }
    }
}

// Errors the table does not hold keep the system's own words; an error
// number of 0 leaves the file's own reason.
TEST_F(SystemErrorText, OtherErrorsKeepTheSystemsWords)
{
    const DefaultLocale locale(QLocale::Polish);
    EXPECT_EQ(systemErrorText(EISDIR), QStringLiteral("Jest katalogiem"));
    // The text must equal what Qt gives for this number, even with Polish set as the default.
    EXPECT_EQ(systemErrorText(EDOM), qt_error_string(EDOM));
    QFile file(path(QStringLiteral("missing.txt")));
    EXPECT_FALSE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileErrorText(file, 0), file.errorString());
}

}  // namespace
