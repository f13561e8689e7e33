// Writes on a full disk: a file that is replaced stays as it was, an append
// leaves no part of what it could not write, a record that can't be written
// leaves the file at its length, and every failure is reported.
#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/RecordFile.h"
#include "files/SequentialFile.h"
#include "FileTestSupport.h"
#include "support/PelnyDysk.h"

#include <QDir>

using namespace platform::files;

namespace {

// The old file is longer than the limit, the new text longer still, so that
// only the new one meets the full disk.
constexpr qint64 Limit = 1000;

// The tests prepare their files first and hold a PelnyDysk in an inner block around the writes
// alone, so the setup is not held to its limit.
class FullDisk : public filetest::TempFolder {
protected:
    void SetUp() override { KAVTEST_WYMAGA_PELNEGO_DYSKU(); }

    // Shows a temporary file left beside the one being replaced.
    QStringList filesInFolder() const { return QDir(dir_.path()).entryList(QDir::Files); }
};

const QByteArray OldFile = QByteArray("old line\r\n").repeated(120);  // 1200 bytes
// 31 characters a line, 200 times, make 6200 bytes, well past the limit.
const QString NewText = QStringLiteral("a longer line of the new file\r\n").repeated(200);

TEST_F(FullDisk, ReplacingWritersKeepTheOldFileWholeAndSaySo)
{
    // Each way of replacing a file is wrapped to one signature, returning success and filling the
    // error, so that a single loop can check them all.
    struct Case {
        const char* what;
        std::function<bool(const QString& path, QString* error)> replace;
    };
    const Case cases[] = {
        {"replaceFile", [](const QString& p, QString* e) { return replaceFile(p, encodeAnsi(NewText), e); }},
        {"writeAnsiFile", [](const QString& p, QString* e) { return writeAnsiFile(p, NewText, e); }},
        {"writeAnsiLines",
         [](const QString& p, QString* e) { return writeAnsiLines(p, splitLines(NewText), e); }},
        {"a replace writer's lines",
         [](const QString& p, QString* e) {
             AnsiTextWriter writer;
             bool ok = writer.open(p);
             // The write stands before "&& ok" so that it still runs after an earlier failure; the
             // other order would skip it and never test writing on after the disk is full.
             for (const QString& line : splitLines(NewText))
                 ok = writer.writeLine(line) && ok;
             // Close may be the first call to fail, so its result counts too and the message is
             // read only after it.
             ok = writer.close() && ok;
             *e = writer.errorString();
             return ok;
         }},
        {"the sequential form",
         [](const QString& p, QString* e) {
             SequentialWriter writer;
             bool ok = writer.open(p);
             // The text alone is 18 bytes, so 100 lines need at least 1800, past the limit.
             for (int i = 0; i < 100; ++i)
                 ok = writer.write(i, QStringLiteral("a text of the line")) && ok;
             ok = writer.close() && ok;
             *e = writer.errorString();
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, so that damage done by one can't show up in the next.
        putBytes("a.txt", OldFile);
        QString error;
        bool written = true;
        {
            kavtest::PelnyDysk disk(Limit);
            written = c.replace(path("a.txt"), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(bytesOf("a.txt"), OldFile);
        EXPECT_EQ(filesInFolder(), QStringList{"a.txt"}) << "no temporary file stays";
    }

    // The failure is told as a full disk, for the operator's own words.
    DiskFailure failure = DiskFailure::None;
    // Declared outside the block so that its failure can still be asked for afterwards. The
    // results of the single writes are ignored because close must report an earlier failure too.
    SequentialWriter writer;
    {
        kavtest::PelnyDysk disk(Limit);
        EXPECT_FALSE(replaceFile(path("a.txt"), encodeAnsi(NewText), nullptr, &failure));
        ASSERT_TRUE(writer.open(path("a.txt")));
        for (int i = 0; i < 100; ++i)
            writer.write(i, QStringLiteral("a text of the line"));
        EXPECT_FALSE(writer.close());
    }
    EXPECT_EQ(failure, DiskFailure::Full);
    EXPECT_EQ(writer.failure(), DiskFailure::Full);
}

TEST_F(FullDisk, AnAppendIsWholeOrAbsent)
{
    const QByteArray before = QByteArray("0012k0101001359\r\n").repeated(50);  // 850 bytes
    putBytes("send.txt", before);
    QString error;
    {
        // Ten bytes of room take only the start of the line, which is over twenty bytes long, so a
        // plain write would leave a fragment.
        kavtest::PelnyDysk disk(before.size() + 10);
        EXPECT_FALSE(appendAnsiLine(path("send.txt"), QStringLiteral("0012B0200020050000052011"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf("send.txt"), before) << "no part of the line";

    // A writer kept open: the lines before the full disk stay, whole.
    putBytes("report.txt", before);
    AnsiTextWriter writer;
    ASSERT_TRUE(writer.open(path("report.txt"), AnsiTextWriter::Mode::Append));
    int written = 0;
    {
        // The first ten lines take 8 bytes each and later ones 9, so at most 12 fit in the 100
        // bytes.
        kavtest::PelnyDysk disk(before.size() + 100);
        while (written < 100 && writer.writeLine(QStringLiteral("line %1").arg(written)))
            ++written;
    }
    EXPECT_LT(written, 100);
    EXPECT_EQ(writer.failure(), DiskFailure::Full);
    EXPECT_FALSE(writer.close());
    const QByteArray after = bytesOf("report.txt");
    ASSERT_TRUE(after.startsWith(before));
    const QStringList added = splitLines(decodeAnsi(after.mid(before.size())));
    // Each write that reported success must be in the file, and the one that failed must not.
    ASSERT_EQ(added.size(), written);
    // Splitting also accepts a last line without its end, so a cut line end has to be looked for
    // separately.
    EXPECT_TRUE(after.endsWith("\r\n"));
    for (int i = 0; i < written; ++i)
        EXPECT_EQ(added[i], QStringLiteral("line %1").arg(i));
}

TEST_F(FullDisk, ARecordThatCantBeWrittenLeavesTheFileAtItsLength)
{
    // Nine whole records of 100 bytes.
    const QByteArray before(900, 'x');
    putBytes("bramki.cfg", before);
    RandomAccessFile file;
    ASSERT_TRUE(file.open(path("bramki.cfg"), 100));
    {
        kavtest::PelnyDysk disk(Limit);
        // Records count from 1, so this one starts at byte 1000, beyond the end of the file. The
        // failed write must not leave the gap of record 10 behind, which would make the file
        // longer than 900 bytes.
        EXPECT_FALSE(file.put(11, QByteArray(100, 'y'))) << "record 11 ends at byte 1100";
    }
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(file.failure(), DiskFailure::Full);
    file.close();
    EXPECT_EQ(bytesOf("bramki.cfg"), before);
}

}  // namespace
