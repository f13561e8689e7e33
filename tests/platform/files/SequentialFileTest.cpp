/*
 * Checks text files of comma-separated items, in which one write call makes one line, by comparing
 * exact bytes and by reading the items back. SequentialWriter quotes text and puts booleans, dates
 * and nulls between hash signs; SequentialReader converts the next item to the type of the
 * variable it is given. The reader keeps its place between calls, so what one statement consumes
 * decides where the next begins. Options runs both through a fixed order of lines, while
 * SequentialItems reads single items into a typed target and checks that a failed read leaves it
 * alone.
 */
#include "files/SequentialFile.h"
#include "FileTestSupport.h"

#include <functional>

using namespace platform::files;

namespace {

// The values of an options-style file: one or more values and a comment per line.
struct Options {
    // These defaults are also the values expected after a file that ends early, because a failed
    // read keeps its target.
    qint16 language = 1000;
    QString readerSpeed = "9600";
    QString customerOption;
    quint8 readerPort = 0;
    quint8 maxTakeHours = 0;
    bool heldKeys = false;
    QString report1Time = "     ";
    QString report2Time = "     ";
    quint8 report1Type = 0;
    quint8 report2Type = 0;
    QString shortDate = "yy-MM-dd";
    QString longDate = "yyyy-MM-dd";
    bool runReport1 = false;
    bool runReport2 = false;
    quint8 prefixLength = 0;
    qint32 newPersonId = 0;
    qint16 noteCounter = 0;
    QString baseFolder = "/opt/kav";
    bool hexCards = false;
    QString wul = " ";
    quint8 pickPositions = 0;

    // Each write call makes one line, and the chain stops at the first call that fails, so a true
    // result stands for the whole file.
    bool write(SequentialWriter& w) const
    {
        return w.write(language, " - język programu.") && w.write(readerSpeed, " - prędkość portu COM do czytnika")
               && w.write(customerOption, " - IMPORT, do konwersji danych w bazach.")
               && w.write(readerPort, " - numer portu COM czytnika.255-przy odczycie karty z czytnika LYR-TOK.")
               && w.write(maxTakeHours, " - maksymalny czas pobrania klucza.")
               && w.write(heldKeys, "- wykrywanie kluczy przetrzymanych.")
               && w.write(report1Time, report2Time, report1Type, report2Type, " - godz. Raporu1,godz. Raporu2")
               && w.write(shortDate, " - format daty krótkiej.") && w.write(longDate, " - format daty długiej.")
               && w.write(runReport1, runReport2, " - wykonaj Raport1, wykonaj Raport2.")
               && w.write(prefixLength, " - długość prefiksu karty.")
               && w.write(newPersonId, " - nowe Id osoby. Nie zmieniać.")
               && w.write(noteCounter, " - rezerwa. Nie zmieniać.")
               && w.write(baseFolder, "- lokalizacja bazy terminale.mdb.") && w.write(hexCards, " - zapis kart HEX.")
               && w.write(wul, "WUL - dla Veltrax Odunca") && w.write(pickPositions, "W oknie Osoby: 1 - wybór");
    }

    // Every line read as one statement; a failed line leaves the rest of it as it was.
    void read(SequentialReader& r)
    {
        // One variable receives the comment of each line in turn. Its value is not used, but it
        // has to be read, or the comment would become the first item of the next statement.
        QString comment;
        r.input(language, comment);
        r.input(readerSpeed, comment);
        r.input(customerOption, comment);
        r.input(readerPort, comment);
        r.input(maxTakeHours, comment);
        r.input(heldKeys, comment);
        // The file holds no names, so the number and order of the variables must match the write
        // call for this line.
        r.input(report1Time, report2Time, report1Type, report2Type, comment);
        r.input(shortDate, comment);
        r.input(longDate, comment);
        r.input(runReport1, runReport2, comment);
        r.input(prefixLength, comment);
        r.input(newPersonId, comment);
        r.input(noteCounter, comment);
        r.input(baseFolder, comment);
        r.input(hexCards, comment);
        r.input(wul, comment);
        r.input(pickPositions, comment);
    }

    // Compares member by member. A new field is included at once, so it also needs its place in
    // write and read for the round trip to cover it.
    bool operator==(const Options&) const = default;
};

class SequentialFiles : public filetest::TempFolder {};

TEST_F(SequentialFiles, OptionsFileRoundTrip)
{
    Options written;
    // The values set here differ from the defaults, so a line that was lost or read into the wrong
    // field shows up in the comparison at the end.
    written.language = 2000;
    written.customerOption = "IMPORT";
    written.readerPort = 255;
    written.maxTakeHours = 24;
    written.heldKeys = true;
    written.report1Time = "07:30";
    written.report2Time = "15:45";
    written.report1Type = 1;
    written.report2Type = 2;
    written.runReport2 = true;
    written.newPersonId = 70000;
    written.noteCounter = -3;
    // The comma checks that quoted text is not split there, and the Polish letters check the
    // encoding both ways.
    written.baseFolder = "/srv/Kav, nowa/Łódź";

    SequentialWriter writer;
    ASSERT_TRUE(writer.open(path("KavKon.cfg")));
    ASSERT_TRUE(written.write(writer));
    ASSERT_TRUE(writer.close());

    const QByteArray bytes = bytesOf("KavKon.cfg");
    // Splitting at LF keeps the CR on each piece and leaves an empty piece after the last line
    // ending, hence one piece more than there are lines.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 18);  // 17 lines, each ended by CR LF
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 17);
    EXPECT_EQ(lines[0], encodeAnsi("2000,\" - język programu.\"\r"));
    EXPECT_EQ(lines[5], "#TRUE#,\"- wykrywanie kluczy przetrzymanych.\"\r");
    EXPECT_EQ(lines[6], "\"07:30\",\"15:45\",1,2,\" - godz. Raporu1,godz. Raporu2\"\r");
    EXPECT_EQ(lines[9], "#FALSE#,#TRUE#,\" - wykonaj Raport1, wykonaj Raport2.\"\r");
    EXPECT_EQ(lines[13], encodeAnsi("\"/srv/Kav, nowa/Łódź\",\"- lokalizacja bazy terminale.mdb.\"\r"));

    Options read;
    SequentialReader reader;
    ASSERT_TRUE(reader.open(path("KavKon.cfg")));
    read.read(reader);
    // The reads must use up the whole file, so an item left over at the end is noticed even if the
    // values match.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(read, written);
}

TEST_F(SequentialFiles, ShortFileLeavesTheLaterValuesAsTheyWere)
{
    // Only three lines: from the fourth statement on, read meets the end of the file and changes
    // nothing, so three values are replaced and the others stay at their defaults.
    putBytes("KavKon.cfg", "3000,\" - x\"\r\n\"19200\",\" - y\"\r\n\"QEV\",\" - z\"\r\n");
    Options options;
    SequentialReader reader;
    ASSERT_TRUE(reader.open(path("KavKon.cfg")));
    options.read(reader);

    Options expected;
    expected.language = 3000;
    expected.readerSpeed = "19200";
    expected.customerOption = "QEV";
    EXPECT_EQ(options, expected);
}

TEST_F(SequentialFiles, WrongTypeFailsTheStatementAndReadingGoesOnFromThere)
{
    putBytes("a.cfg", "\"abc\",\" - one\"\r\n7,\" - two\"\r\n");
    SequentialReader reader;
    ASSERT_TRUE(reader.open(path("a.cfg")));

    qint16 language = 1000;
    QString comment = "unchanged";
    // The text is no number, so the statement stops at its first item and does not go on to the
    // comment.
    EXPECT_FALSE(reader.input(language, comment));
    EXPECT_EQ(language, 1000);
    EXPECT_EQ(comment, "unchanged");

    // The failed item was consumed; the next statement starts at the comment.
    QString next;
    qint16 number = 0;
    // Line ends only separate items: this statement takes the comment left on the first line and
    // then the 7 from the second.
    EXPECT_TRUE(reader.input(next, number));
    EXPECT_EQ(next, " - one");
    EXPECT_EQ(number, 7);

    QString last;
    EXPECT_TRUE(reader.input(last));
    EXPECT_EQ(last, " - two");
    EXPECT_FALSE(reader.input(last));  // end of file: nothing read
    EXPECT_EQ(last, " - two");
}

// A file holding one item (and what follows it), read into a target of type T.
class SequentialItems : public filetest::TempFolder {
protected:
    // Reads into a copy of the given value, so that a failure can be returned as nullopt after
    // checking that the copy is unchanged. The open uses EXPECT because a failing ASSERT can't
    // return from a function with a result.
    template <typename T>
    std::optional<T> readItem(const QByteArray& content, const T& before)
    {
        putBytes("item.txt", content);
        SequentialReader reader;
        EXPECT_TRUE(reader.open(path("item.txt")));
        T value = before;
        if (reader.read(value))
            return value;
        EXPECT_EQ(value, before) << "a failed read changed its target";
        return std::nullopt;
    }

    // Pass a distinctive value as the last argument where a failure is expected: with the default
    // T{}, a failed read that cleared its target to zero would go unnoticed.
    template <typename T>
    void check(const QByteArray& content, const std::optional<T>& expected, const T& before = T{})
    {
        EXPECT_EQ(readItem<T>(content, before), expected) << "item: " << content.toStdString();
    }
};

TEST_F(SequentialItems, IntoIntegers)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and true counts as -1. An
    // item left empty before a comma, or before a line end with more text after it, is 0, but
    // empty quoted text and the end of the file fail. 40000 fails because qint16 ends at 32767.
    const std::pair<QByteArray, std::optional<qint16>> cases[] = {
        {"12", 12}, {"  12  ,x", 12}, {"-7\r\n", -7}, {"\"12\"", 12}, {"2.5", 2}, {"3.5", 4},
        {"#TRUE#", -1}, {"#FALSE#", 0}, {",x", 0}, {"\r\nx", 0},
        {"abc", std::nullopt}, {"\"abc\"", std::nullopt}, {"\"\"", std::nullopt},
        {"40000", std::nullopt}, {"#NULL#", std::nullopt},
        {"#2000-01-01#", std::nullopt}, {"", std::nullopt}, {"  \r\n", std::nullopt},
    };
    for (const auto& [content, expected] : cases)
        check<qint16>(content, expected, qint16(-99));

    // 255 is the highest quint8; 256 and -1 fail instead of wrapping round to 0 and 255.
    check<quint8>("255", quint8(255));
    check<quint8>("256", std::nullopt, quint8(9));
    check<quint8>("-1", std::nullopt, quint8(9));
    check<qint32>("70000", 70000);
    check<double>(".5", 0.5);
    check<double>("1E+20", 1e20);
}

// A number beyond the target's range reads as its fallback and the statement
// goes on; what is no number still fails it.
TEST_F(SequentialFiles, ANumberOutOfRangeReadsAsTheFallbackAndTheLineGoesOn)
{
    // The fallback passed below is 9. True counts as -1 and so lies outside 0 to 255, while false
    // is 0 and fits. 255.5 is already above the limit before any rounding.
    const std::pair<QByteArray, std::optional<quint8>> cases[] = {
        {"200", 200}, {"300", 9}, {"-1", 9}, {"255.5", 9}, {"1e300", 9}, {"#TRUE#", 9},
        {"#FALSE#", 0}, {"\"abc\"", std::nullopt}, {"#NULL#", std::nullopt},
    };
    for (const auto& [item, expected] : cases) {
        SCOPED_TRACE(item.toStdString());
        // The comment and the 7 on the next line show whether reading goes on at the right place
        // after a fallback.
        putBytes("a.cfg", item + ",\" - comment\"\r\n7\r\n");
        SequentialReader reader;
        ASSERT_TRUE(reader.open(path("a.cfg")));
        quint8 value = 1;
        QString comment;
        // The result arrives in value although the wrapper is a temporary. Value starts at 1,
        // which is neither the fallback nor an expected result, so an untouched target can be
        // recognised.
        EXPECT_EQ(reader.input(InRangeOr<quint8>{value, 9}, comment), expected.has_value());
        if (expected) {
            EXPECT_EQ(value, *expected);
            EXPECT_EQ(comment, " - comment");
            qint16 next = 0;
            EXPECT_TRUE(reader.input(next));
            EXPECT_EQ(next, 7);
        } else {
            EXPECT_EQ(value, 1);
        }
    }
    // Wide targets too: a value beyond 64 bits.
    putBytes("b.cfg", "99999999999999999999,x\r\n");
    SequentialReader reader;
    ASSERT_TRUE(reader.open(path("b.cfg")));
    // The number is above the qint64 limit of about 9.2e18, so the fallback 0 must replace this 5.
    qint64 wide = 5;
    EXPECT_TRUE(reader.input(InRangeOr<qint64>{wide, 0}));
    EXPECT_EQ(wide, 0);
}

TEST_F(SequentialItems, IntoText)
{
    // Quoted text keeps commas, backslashes and line breaks and ends at the closing quote or,
    // without one, at the end of the file. Unquoted text ends at a comma or line end and loses the
    // blanks around it. An empty item is empty text, while a null or the end of the file fails.
    const std::pair<QByteArray, std::optional<QString>> cases[] = {
        {"\"C:\\Kav, nowa\\bazy\",x", "C:\\Kav, nowa\\bazy"},
        {"  007  ,x", "007"},
        {"\"x\" ignored,y", "x"},
        {"plain words\r\nnext", "plain words"},
        {"#TRUE#", "True"},
        {"#FALSE#", "False"},
        {",x", ""},
        {"\"\"", ""},
        {"\"two\r\nlines\"", "two\r\nlines"},
        {"\"unterminated", "unterminated"},
        {"#2000-01-01 12:30:00#", "2000-01-01 12:30:00"},
        {"#NULL#", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [content, expected] : cases)
        check<QString>(content, expected, QStringLiteral("before"));
    // The content is put in the file as bytes, so the text has to be encoded the way the reader
    // decodes it.
    check<QString>(QByteArray("\"") + encodeAnsi("Dział łączności") + "\"",
                   QStringLiteral("Dział łączności"));
}

TEST_F(SequentialItems, IntoBooleansAndDates)
{
    // The words pass in different letter cases, between hash signs, in quotes or bare, but other
    // words such as yes fail. Of the numbers, 1 and -1 are both true and 0 is false, as is an
    // empty item.
    const std::pair<QByteArray, std::optional<bool>> booleans[] = {
        {"#TRUE#", true}, {"#false#", false}, {"1", true}, {"-1", true}, {"0", false},
        {"\"True\"", true}, {"false", false}, {",x", false},
        {"yes", std::nullopt}, {"#NULL#", std::nullopt}, {"#2000-01-01#", std::nullopt},
    };
    for (const auto& [content, expected] : booleans)
        check<bool>(content, expected);

    const QDateTime before(QDate(1990, 1, 1), QTime(1, 1));
    // A date alone reads as midnight, and a time alone falls on 1899-12-30, day zero of the record
    // dates. A bare number is refused, not taken as a count of days.
    const std::pair<QByteArray, std::optional<QDateTime>> dates[] = {
        {"#2024-05-06 07:08:09#", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))},
        {"#2000-01-01#", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {"#07:30:00#", QDateTime(QDate(1899, 12, 30), QTime(7, 30))},
        {"\"2024-05-06 07:08:09\"", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))},
        {"12", std::nullopt},
        {"#TRUE#", std::nullopt},
    };
    for (const auto& [content, expected] : dates)
        check<QDateTime>(content, expected, before);
}

TEST_F(SequentialFiles, WriterFormatsEveryKindOfItem)
{
    SequentialWriter writer;
    ASSERT_TRUE(writer.open(path("w.txt")));
    ASSERT_TRUE(writer.write(1000, -5, 0.5, true, false, "ł", QDateTime(QDate(2000, 1, 1), QTime(12, 30)),
                             QDate(2001, 2, 3), QTime(4, 5, 6), QStringLiteral("a\"b"), quint8(255),
                             QDateTime()));
    ASSERT_TRUE(writer.write(QStringLiteral("second")));
    ASSERT_TRUE(writer.close());
    // A double quote inside text is written as a single one, because the reader would take it for
    // the end of the item. That makes the round trip lossy: a"b comes back as a'b. An invalid
    // date-time is written as #NULL#.
    EXPECT_EQ(bytesOf("w.txt"),
              "1000,-5,0.5,#TRUE#,#FALSE#,\"\xB3\",#2000-01-01 12:30:00#,#2001-02-03#,#04:05:06#,"
              "\"a'b\",255,#NULL#\r\n\"second\"\r\n");

    SequentialReader reader;
    ASSERT_TRUE(reader.open(path("w.txt")));
    int i = 0, j = 0;
    double d = 0;
    // Both start with the opposite of what the file holds, so a read that did nothing would be
    // noticed.
    bool t = false, f = true;
    QString s, quoted, second;
    QDateTime dt, date, time;
    quint8 b = 0;
    ASSERT_TRUE(reader.input(i, j, d, t, f, s, dt, date, time, quoted, b));
    // A null fails a typed read, so it has to be passed over before the next line can be read.
    ASSERT_TRUE(reader.skip());  // #NULL#
    ASSERT_TRUE(reader.input(second));
    EXPECT_EQ(second, "second");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(std::tuple(i, j, d, t, f), std::tuple(1000, -5, 0.5, true, false));
    EXPECT_EQ(dt, QDateTime(QDate(2000, 1, 1), QTime(12, 30)));
    EXPECT_EQ(date, QDateTime(QDate(2001, 2, 3), QTime(0, 0)));
    EXPECT_EQ(time, QDateTime(QDate(1899, 12, 30), QTime(4, 5, 6)));
    EXPECT_EQ(quoted, "a'b");
    EXPECT_EQ(b, 255);
}

TEST_F(SequentialFiles, AppendCreatesTheFileAndAddsLines)
{
    // A new writer for each name: the first creates the file, and the second must add its line
    // after the one already closed.
    for (const char* name : {"jeden", "dwa"}) {
        SequentialWriter writer;
        ASSERT_TRUE(writer.open(path("ListaDzialow.txt"), SequentialWriter::Mode::Append));
        ASSERT_TRUE(writer.write(name));
        ASSERT_TRUE(writer.close());
    }
    EXPECT_EQ(bytesOf("ListaDzialow.txt"), "\"jeden\"\r\n\"dwa\"\r\n");
}

TEST_F(SequentialFiles, FilesThatCantBeOpenedSayWhy)
{
    SequentialReader reader;
    EXPECT_FALSE(reader.open(path("missing.cfg")));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.errorString().isEmpty());
    QString value = "kept";
    // A reader whose open failed can still be called: it returns false and keeps the target.
    EXPECT_FALSE(reader.read(value));
    EXPECT_EQ(value, "kept");

    SequentialWriter writer;
    // Folders missing on the way are not created, and a write after the failed open returns false
    // too.
    EXPECT_FALSE(writer.open(path("no/folder/KavKon.cfg")));
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(writer.write(1));
}

}  // namespace
