/*
 * Checks the conversion between text and Windows-1250 bytes, the splitting into lines, and the
 * file functions built on both. The conversion tests work in memory; the file tests use a fresh
 * folder each and mostly compare raw bytes on disk, so that an error made alike in writing and
 * reading can't cancel out. Lines are written with CR LF, while reading also accepts a lone LF or
 * CR.
 */
#include "files/AnsiText.h"
#include "FileTestSupport.h"

#include <QFile>

using namespace platform::files;

namespace {

// The two constants run in parallel, letter by letter: the fourth letter, ł, is the fourth byte,
// b3. A change to one needs the same change in the other.
const QString kPolish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
const QByteArray kPolishBytes =
    QByteArray::fromHex("b9e6eab3f1f39c9fbfa5c6caa3d1d38c8faf");

TEST(AnsiEncoding, PolishLettersMapToTheirCodePageBytes)
{
    EXPECT_EQ(encodeAnsi(kPolish), kPolishBytes);
    EXPECT_EQ(quint8(encodeAnsi(QStringLiteral("ł"))[0]), 0xB3);
    EXPECT_EQ(decodeAnsi(kPolishBytes), kPolish);
}

TEST(AnsiEncoding, CharactersOutsideTheCodePageBecomeAQuestionMark)
{
    // The emoji takes two UTF-16 units in a QString but must give one question mark, not two. The
    // control character 1A has a byte of its own and must not be taken for a failed conversion.
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("a中b"), "a?b"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"},  // one character outside the BMP
        {QStringLiteral("€ä"), QByteArray::fromHex("80e4")},
        {QStringLiteral("\x1a"), QByteArray("\x1a")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeAnsi(c.text), c.bytes) << c.text.toStdString();
        // This works only while no text in the table has a question mark of its own; a real one
        // fits the code page, as the check after the loop shows.
        EXPECT_EQ(fitsAnsi(c.text), !c.bytes.contains('?')) << c.text.toStdString();
    }
    EXPECT_TRUE(fitsAnsi(kPolish + QStringLiteral("ăâîşţ ?")));
}

TEST(AnsiEncoding, EveryByteSurvivesDecodeAndEncode)
{
    // Windows-1250 leaves a few byte values unassigned; they too must decode to one character each
    // and encode back to the same byte.
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    const QString text = decodeAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeAnsi(text), all);
}

// UTF-8 encoded straight into the code page gives the bytes of the text
// decoded first: for well-formed text of every length of sequence, and for
// bytes that are no UTF-8 (cut sequences, stray continuations, overlong
// forms, surrogates, a byte-order mark), crafted and drawn at random.
TEST(AnsiEncoding, Utf8GivesTheBytesOfItsText)
{
    QList<QByteArray> cases = {
        "", "abc", kPolish.toUtf8(), QStringLiteral("a😀b中€ ").toUtf8(), "\xc3", "a\xc3", "\x80x", "\xc0\xaf",
        "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xef\xbb\xbf" "abc", "\xef\xbf\xbd", "\xf0\x9f\x98",
    };
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    quint32 state = 12345;
    // The low bits of such a generator repeat after a few steps, and the remainder by 8 below
    // would use just those, so the upper 16 bits are taken.
    const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    const QByteArray pieces[] = {"a", "\xc4\x85", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80", "\xc3", "\xe2\x82",
                                 "\xff", " ", ";"};
    // Each text joins zero to seven pieces, and neighbours may combine: c3 followed by 80 is a
    // well-formed letter, while c3 before a space is a cut sequence.
    for (int i = 0; i < 2000; ++i) {
        QByteArray text;
        for (quint32 n = next() % 8; n > 0; --n)
            text += pieces[next() % std::size(pieces)];
        cases << text;
    }
    for (const QByteArray& utf8 : cases) {
        // The x already in the buffer shows that the bytes are added after what is there.
        QByteArray out("x");
        appendAnsiFromUtf8(out, utf8);
        ASSERT_EQ(out, "x" + encodeAnsi(QString::fromUtf8(utf8))) << utf8.toHex().toStdString();
    }
}

TEST(AnsiLines, SplitAcceptsEveryLineEnd)
{
    struct Case { const char* text; QStringList lines; };
    // A line end closes a line and does not open another: a lone CR LF is one empty line, and a
    // text ending in CR LF has no extra line after it.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
    EXPECT_EQ(toCrLf(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

class AnsiFiles : public filetest::TempFolder {};

TEST_F(AnsiFiles, WrittenLinesAreWindows1250WithCrLf)
{
    ASSERT_TRUE(writeAnsiLines(path("a.txt"), {kPolish, QStringLiteral("Łódź")}));
    EXPECT_EQ(bytesOf("a.txt"), kPolishBytes + "\r\n" + QByteArray::fromHex("a3f3649f") + "\r\n");

    const std::optional<QStringList> lines = readAnsiLines(path("a.txt"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({kPolish, QStringLiteral("Łódź")}));
    EXPECT_EQ(readAnsiFile(path("a.txt")), kPolish + "\r\nŁódź\r\n");
}

TEST_F(AnsiFiles, WriteReplacesTheWholeFile)
{
    // The old contents are longer than the new, so a write without truncation would leave their
    // tail behind.
    putBytes("a.txt", "old contents that are longer\r\n");
    ASSERT_TRUE(writeAnsiFile(path("a.txt"), QStringLiteral("new")));
    EXPECT_EQ(bytesOf("a.txt"), "new");
}

TEST_F(AnsiFiles, AppendCreatesTheFileThenAddsLines)
{
    ASSERT_FALSE(QFile::exists(path("raport.txt")));
    ASSERT_TRUE(appendAnsiLine(path("raport.txt"), QStringLiteral("pierwsza")));
    ASSERT_TRUE(appendAnsiLine(path("raport.txt"), QStringLiteral("źdźbło")));
    EXPECT_EQ(bytesOf("raport.txt"), QByteArray("pierwsza\r\n") + encodeAnsi("źdźbło") + "\r\n");
}

TEST_F(AnsiFiles, LineReaderReadsMixedLineEnds)
{
    putBytes("b.txt", "jeden\r\ndwa\ntrzy");
    AnsiLineReader reader;
    ASSERT_TRUE(reader.open(path("b.txt")));
    QStringList lines;
    // The last line has no line end and must still be read before the end is reported.
    while (!reader.atEnd())
        lines.append(reader.readLine().value());
    EXPECT_EQ(lines, QStringList({"jeden", "dwa", "trzy"}));
    EXPECT_FALSE(reader.readLine().has_value());
}

TEST_F(AnsiFiles, FailuresAreReportedWithADescription)
{
    QString error;
    EXPECT_FALSE(readAnsiFile(path("missing.txt"), &error).has_value());
    EXPECT_TRUE(error.contains("missing.txt")) << error.toStdString();

    const QString noFolder = path("no/such/folder/x.txt");
    // Cleared before each call, since a message left from the previous failure would satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(writeAnsiFile(noFolder, QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(appendAnsiLine(noFolder, QStringLiteral("x"), &error));
    EXPECT_FALSE(error.isEmpty());

    AnsiLineReader reader;
    EXPECT_FALSE(reader.open(path("missing.txt")));
    // A reader that failed to open counts as being at its end, so a loop like the one above stops
    // at once.
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(AnsiFiles, ReplaceWriterKeepsTheOldFileUntilItIsClosed)
{
    putBytes("c.txt", "old\r\n");
    AnsiTextWriter writer;
    ASSERT_TRUE(writer.open(path("c.txt")));
    ASSERT_TRUE(writer.writeLine(QStringLiteral("new")));
    // The new line is not visible under the file's name until close puts it in place.
    EXPECT_EQ(bytesOf("c.txt"), "old\r\n");
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(bytesOf("c.txt"), "new\r\n");
}

}  // namespace
