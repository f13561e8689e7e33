/*
 * Tests the serial port in two ways: settings texts, device paths and refusals need no line, while
 * the transfer tests talk over a pair of connected pseudo-terminals. In those, bytes pass from the
 * reader's descriptor through socat to the port, or the other way, and take a moment, so the tests
 * poll for them. Device paths and traffic counts belong to COM numbers and not to a port object;
 * tests that map a path therefore clear the table afterwards. A port's number has to be chosen
 * before open() and stays fixed until close().
 */
#include "serial/SerialPort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

using platform::serial::LineSettings;
using platform::serial::SerialPort;

namespace {

// A pair of connected pseudo-terminals made by socat: the program's port
// opens one end, the test plays the card reader on the other.
class PtyPair {
public:
    // Starts socat and reads the two terminal names from its log. Gives false when socat is not
    // installed or when the log does not yield exactly two names.
    bool start()
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return false;
        // socat writes its log to standard error, and the two -d options below make it detailed
        // enough to name the terminals.
        process_.setReadChannel(QProcess::StandardError);
        process_.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"),
                               QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
        static const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
        QString log;
        const QDeadlineTimer deadline(60000);
        // Once the transfer loop starts, both ends exist and are joined, so waiting for this text
        // avoids opening them too early. The output is gathered in one string because a message
        // may arrive in pieces.
        while (!log.contains(QLatin1String("starting data transfer loop")) && !deadline.hasExpired()) {
            process_.waitForReadyRead(100);
            log += QString::fromLocal8Bit(process_.readAllStandardError());
        }
        // The names are picked out only after the log is complete; matching piece by piece could
        // cut a path short.
        for (auto it = ptyLine.globalMatch(log); it.hasNext();)
            ends_ << it.next().captured(1);
        return ends_.size() == 2;
    }

    ~PtyPair()
    {
        if (readerFd_ >= 0)
            ::close(readerFd_);
        // Asks socat to end, kills it if it has not done so in time, and waits again so that no
        // child process is left. If it was never started, as in a skipped test, these calls return
        // at once.
        process_.terminate();
        if (!process_.waitForFinished(60000))
            process_.kill();
        process_.waitForFinished(60000);
    }

    QString portEnd() const { return ends_.value(0); }

    // The card reader's end, opened raw and without blocking.
    bool openReader()
    {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. O_NONBLOCK
        // lets read() return when nothing has come, without which the time limit in
        // readerReceives() could not take effect.
        readerFd_ = ::open(ends_.value(1).toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return readerFd_ >= 0;
    }

    void readerSends(const QByteArray& bytes)
    {
        // A failed ASSERT leaves only this helper, which has to return void for it; the test is
        // marked as failed but its body goes on.
        ASSERT_EQ(::write(readerFd_, bytes.constData(), bytes.size()), bytes.size());
    }

    // Everything the reader has received once at least `expected` bytes are
    // there (the limit only keeps a broken test from hanging).
    QByteArray readerReceives(int expected)
    {
        QByteArray got;
        const QDeadlineTimer deadline(60000);
        // The result may be longer than expected, as a read takes whatever is there, or shorter
        // once time is up; the caller's comparison catches both.
        while (got.size() < expected && !deadline.hasExpired()) {
            char buffer[256];
            const ssize_t n = ::read(readerFd_, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else
                QThread::msleep(5);
        }
        return got;
    }

private:
    QProcess process_;
    QStringList ends_;
    // Negative while the reader's end is not open, which tells the destructor that there is
    // nothing to close.
    int readerFd_ = -1;
};

// Polls until `condition` holds; the limit only keeps a broken test from
// hanging.
bool Eventually(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(60000);
    // The condition is tried before the clock is looked at, so it runs at least once and one that
    // already holds returns without a sleep.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

constexpr int ComCzytnika = 7;

// Joins a port to one end of a terminal pair under a fixed COM number. The port is left closed, so
// each test can choose its settings before opening it.
class SerialPortPtyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping or failing an ASSERT in SetUp() keeps the test body from running, so the bodies
        // can count on a connected pair.
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            GTEST_SKIP() << "socat is not installed";
        ASSERT_TRUE(pty_.start());
        ASSERT_TRUE(pty_.openReader());
        platform::serial::setPortPath(ComCzytnika, pty_.portEnd());
        ASSERT_TRUE(port_.setCommPort(ComCzytnika));
    }

    // The path table outlives the fixture, and GoogleTest calls this even after a skipped or
    // failed SetUp(), so the mapping does not reach the next test.
    void TearDown() override { platform::serial::clearPortPaths(); }

    // Members are destroyed in reverse order: the port goes first, while socat still holds the
    // pair, and the pair is ended after it. Keep the two in this order.
    PtyPair pty_;
    SerialPort port_;
};

}  // namespace

TEST(SerialSettingsTest, ValidSettingsTexts)
{
    struct Przypadek {
        const char* tekst;
        LineSettings oczekiwane;
    };
    // The fields are baud rate, parity letter, data bits and stop bits. The rows also cover a
    // capital parity letter, blanks around the fields and the fractional 1.5 stop bits.
    const Przypadek przypadki[] = {
        {"9600,n,8,1", {9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop}},
        {"9600,e,7,1", {9600, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::OneStop}},
        {"19200,O,8,2", {19200, QSerialPort::OddParity, QSerialPort::Data8, QSerialPort::TwoStop}},
        {"1200,m,5,1.5", {1200, QSerialPort::MarkParity, QSerialPort::Data5, QSerialPort::OneAndHalfStop}},
        {" 4800 , s , 6 , 1 ", {4800, QSerialPort::SpaceParity, QSerialPort::Data6, QSerialPort::OneStop}},
    };
    for (const auto& [tekst, oczekiwane] : przypadki) {
        SCOPED_TRACE(tekst);
        const auto ustawienia = platform::serial::parseSettings(QString::fromLatin1(tekst));
        ASSERT_TRUE(ustawienia.has_value());
        EXPECT_EQ(ustawienia->baudRate, oczekiwane.baudRate);
        EXPECT_EQ(ustawienia->parity, oczekiwane.parity);
        EXPECT_EQ(ustawienia->dataBits, oczekiwane.dataBits);
        EXPECT_EQ(ustawienia->stopBits, oczekiwane.stopBits);
    }
}

TEST(SerialSettingsTest, InvalidSettingsTextsAreRefusedAndTheOldOnesStay)
{
    SerialPort port;
    // Valid settings go in first, so the last check can show that no refused text changed them,
    // not even in part.
    ASSERT_TRUE(port.setSettings(QStringLiteral("9600,e,7,1")));
    // In turn: no text, too few fields, one too many, a rate that is no number or zero, an unknown
    // parity letter, data bits just outside 5 to 8, and an impossible stop bit count.
    for (const char* tekst : {"", "9600", "9600,n,8", "9600,n,8,1,0", "abc,n,8,1", "0,n,8,1",
                              "9600,x,8,1", "9600,n,9,1", "9600,n,4,1", "9600,n,8,3"}) {
        SCOPED_TRACE(tekst);
        EXPECT_FALSE(platform::serial::parseSettings(QString::fromLatin1(tekst)).has_value());
        EXPECT_FALSE(port.setSettings(QString::fromLatin1(tekst)));
        EXPECT_FALSE(port.errorString().isEmpty());
    }
    EXPECT_EQ(port.settings(), QStringLiteral("9600,e,7,1"));
}

TEST(SerialPortPathTest, ComNumberMapsToADeviceUnlessSetOtherwise)
{
    platform::serial::clearPortPaths();
    // By default COM n is the device numbered n - 1, since COM numbers start at 1 and the ttyS
    // devices at 0.
    EXPECT_EQ(platform::serial::portPath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(platform::serial::portPath(3), QStringLiteral("/dev/ttyS2"));

    platform::serial::setPortPath(3, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::serial::portPath(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::serial::portPath(4), QStringLiteral("/dev/ttyS3"));

    platform::serial::clearPortPaths();
    EXPECT_EQ(platform::serial::portPath(3), QStringLiteral("/dev/ttyS2"));
}

// The computer's own names for COM numbers come from the environment. A
// variable is read exactly: KAVKON_COM<n>, n from 1 to 255 without leading
// zeros, whose value is a character device. Every other KAVKON_COM variable
// is passed over and told, with its reason.
TEST(SerialPortPathTest, TheEnvironmentNamesTheDevicesOfComNumbersExactly)
{
    using Reason = platform::serial::PassedOverVariable::Reason;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("plik"));
    // The file has to exist, so that it is refused for being a regular file and not for being
    // absent; the missing path has a row of its own.
    QFile zwykly(file);
    ASSERT_TRUE(zwykly.open(QIODevice::WriteOnly));
    zwykly.close();
    const QString link = folder.filePath(QStringLiteral("ttyKAV"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));

    // Each row sets exactly one of the last two fields: either the variable names a COM number or
    // it is passed over for the given reason.
    const struct {
        const char* name;
        QString value;
        std::optional<int> com;          // the COM number it names
        std::optional<Reason> passedOver;
    } variables[] = {
        {"KAVKON_COM3", QStringLiteral("/dev/null"), 3, std::nullopt},
        {"KAVKON_COM03", QStringLiteral("/dev/zero"), std::nullopt, Reason::NoComNumber},  // COM3 named once
        {"KAVKON_COM255", QStringLiteral("/dev/zero"), 255, std::nullopt},
        {"KAVKON_COM12", link, 12, std::nullopt},  // a link to a device
        {"KAVKON_COM0", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM256", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM1000", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM+4", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM4x", QStringLiteral("/dev/null"), std::nullopt, Reason::NoComNumber},
        {"KAVKON_COM5", QString(), std::nullopt, Reason::BlankValue},
        {"KAVKON_COM6", QStringLiteral("   "), std::nullopt, Reason::BlankValue},
        {"KAVKON_COM7", folder.filePath(QStringLiteral("brak")), std::nullopt, Reason::NotACharacterDevice},
        {"KAVKON_COM8", folder.path(), std::nullopt, Reason::NotACharacterDevice},
        {"KAVKON_COM9", file, std::nullopt, Reason::NotACharacterDevice},
        {"KAVKON_COM10", QStringLiteral(" /dev/null"), std::nullopt, Reason::NotACharacterDevice},
    };
    for (const auto& v : variables)
        qputenv(v.name, v.value.toLocal8Bit());
    // Emptying the table first makes sure that the paths found afterwards come from the
    // environment or from the default.
    platform::serial::clearPortPaths();

    const QList<platform::serial::PassedOverVariable> passedOver = platform::serial::readPortPathsFromEnvironment();

    for (const auto& v : variables) {
        SCOPED_TRACE(v.name);
        const auto told = std::find_if(passedOver.begin(), passedOver.end(),
                                       [&v](const auto& p) { return p.name == QLatin1String(v.name); });
        ASSERT_EQ(told != passedOver.end(), v.passedOver.has_value());
        if (v.passedOver) {
            EXPECT_EQ(told->reason, *v.passedOver);
            EXPECT_EQ(told->value, v.value);
            EXPECT_TRUE(told->describe().startsWith(QLatin1String(v.name))) << told->describe().toStdString();
            // The description repeats NAME=value only when the device is at fault; for a bad
            // number or a blank value that pair must not appear.
            EXPECT_EQ(told->describe().contains(QLatin1String(v.name) + u'=' + v.value),
                      *v.passedOver == Reason::NotACharacterDevice);
        }
        if (v.com) {
            // The value is kept as written, so for COM12 the link's own path comes back and not
            // the device it points to.
            EXPECT_EQ(platform::serial::portPath(*v.com), v.value);
        }
    }
    // Thirteen of the sixteen rows are passed over. Comparing the totals also catches duplicates
    // and extra entries, so the environment must hold no other variable with this prefix.
    EXPECT_EQ(passedOver.size(), std::count_if(std::begin(variables), std::end(variables),
                                               [](const auto& v) { return v.passedOver.has_value(); }));
    // A passed-over variable leaves its number on the default, so COM10 is still /dev/ttyS9. COM4
    // shows that neither "+4" nor "4x" was read as 4.
    for (const int numer : {1, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(platform::serial::portPath(numer), QStringLiteral("/dev/ttyS%1").arg(numer - 1)) << numer;
    // The environment is shared by the whole process, so the variables are removed before other
    // tests can see them.
    for (const auto& v : variables)
        qunsetenv(v.name);
    platform::serial::clearPortPaths();
}

TEST(SerialPortTest, PortNumberOutsideOneTo255IsRefused)
{
    SerialPort port;
    for (const int numer : {0, -1, 256}) {
        SCOPED_TRACE(numer);
        EXPECT_FALSE(port.setCommPort(numer));
        EXPECT_FALSE(port.errorString().isEmpty());
    }
    // The refused numbers have left the port at 1, where it started; 255 is the highest accepted.
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_TRUE(port.setCommPort(255));
}

TEST(SerialPortTest, MissingDeviceDoesNotOpenAndSaysWhy)
{
    platform::serial::setPortPath(42, QStringLiteral("/nonexistent/ttyKAV"));
    SerialPort port;
    ASSERT_TRUE(port.setCommPort(42));
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.errorString().contains(QStringLiteral("COM42"))) << port.errorString().toStdString();
    // On a port that did not open, writing reports failure and reading finds nothing, so callers
    // get an answer without waiting.
    EXPECT_FALSE(port.write("x"));
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_TRUE(port.input().isEmpty());
    platform::serial::clearPortPaths();
}

TEST_F(SerialPortPtyTest, ReceivesWhatTheReaderSends)
{
    ASSERT_TRUE(port_.setSettings(QStringLiteral("9600,e,7,1")));
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    EXPECT_EQ(port_.inBufferCount(), 0);

    // The pieces are joined with + because a hex escape takes in all the hex digits after it:
    // "\x02" followed directly by "0000" would be one escape. The whole answer has 17 bytes.
    const QByteArray odpowiedz = QByteArray("\x02") + "00001020408008" + "\x03" + "<";
    pty_.readerSends(odpowiedz);

    ASSERT_TRUE(Eventually([&] { return port_.inBufferCount() >= odpowiedz.size(); }));
    EXPECT_EQ(port_.inBufferCount(), odpowiedz.size());
    EXPECT_EQ(port_.input(), odpowiedz);
    EXPECT_EQ(port_.inBufferCount(), 0);
}

TEST_F(SerialPortPtyTest, InputLengthLimitsWhatOneInputTakes)
{
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    port_.setInputLen(5);
    // Five bytes above 127 and a letter: with a limit of 5 the first input() takes only those
    // bytes, unchanged, and leaves one. A limit of 0 then takes all that waits.
    pty_.readerSends("\xF7\xFB\xFD\xFE\xEF" "X");
    ASSERT_TRUE(Eventually([&] { return port_.inBufferCount() >= 6; }));

    EXPECT_EQ(port_.input(), QByteArray("\xF7\xFB\xFD\xFE\xEF"));
    EXPECT_EQ(port_.inBufferCount(), 1);
    port_.setInputLen(0);
    EXPECT_EQ(port_.inputText(), QStringLiteral("X"));
}

TEST_F(SerialPortPtyTest, EmptyingTheReceiveBufferDropsWhatWasWaiting)
{
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    pty_.readerSends("stare dane");
    // All ten bytes must have arrived before the buffer is emptied; a late one would otherwise
    // turn up among the new data.
    ASSERT_TRUE(Eventually([&] { return port_.inBufferCount() == 10; }));

    port_.clearInBuffer();
    EXPECT_EQ(port_.inBufferCount(), 0);

    pty_.readerSends("nowe");
    ASSERT_TRUE(Eventually([&] { return port_.inBufferCount() == 4; }));
    EXPECT_EQ(port_.input(), QByteArray("nowe"));
}

// The frame is built with an explicit length of 7, because its last byte is zero and a length
// found by scanning would stop at 6.
TEST_F(SerialPortPtyTest, WritesReachTheReaderWholeWithCharacterZero)
{
    ASSERT_TRUE(port_.setSettings(QStringLiteral("9600,n,8,1")));
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    // A command frame whose check character is 0.
    const QByteArray ramka("\x02\x1b[2q\x03\x00", 7);

    ASSERT_TRUE(port_.write(ramka));

    EXPECT_EQ(pty_.readerReceives(ramka.size()), ramka);
}

// What went over the line both ways, counted for the COM number until it is
// mapped again.
TEST_F(SerialPortPtyTest, TrafficCountsWhatWentOverTheLineBothWays)
{
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    ASSERT_TRUE(port_.write("\x04@@@@\x05"));
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).sent, 6);
    EXPECT_EQ(pty_.readerReceives(6).size(), 6);

    pty_.readerSends("1234567");
    ASSERT_TRUE(Eventually([&] { return port_.inBufferCount() >= 7; }));
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).received, 7);
    // Bytes count as received on arrival but as taken only when they leave the buffer. Reading
    // three makes it 3, and clearing the other four makes it 7.
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).taken, 0);
    port_.setInputLen(3);
    EXPECT_EQ(port_.input(), QByteArray("123"));
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).taken, 3);
    port_.clearInBuffer();
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).taken, 7);
    EXPECT_EQ(platform::serial::traffic(ComCzytnika).received, 7);
    EXPECT_EQ(platform::serial::traffic(ComCzytnika + 1).sent, 0);

    // Mapping the number again starts its counts from zero, even though the path is the same as
    // before.
    platform::serial::setPortPath(ComCzytnika, pty_.portEnd());
    const platform::serial::Traffic poMapowaniu = platform::serial::traffic(ComCzytnika);
    EXPECT_EQ(poMapowaniu.sent + poMapowaniu.received + poMapowaniu.taken, 0);
}

TEST_F(SerialPortPtyTest, SettingsChangeWhileOpenAndPortNumberDoesNot)
{
    ASSERT_TRUE(port_.setSettings(QStringLiteral("9600,n,8,1")));
    ASSERT_TRUE(port_.open()) << port_.errorString().toStdString();
    EXPECT_TRUE(port_.isOpen());
    EXPECT_FALSE(port_.open());  // already open

    EXPECT_TRUE(port_.setSettings(QStringLiteral("19200,e,7,1")));
    EXPECT_EQ(port_.settings(), QStringLiteral("19200,e,7,1"));
    // An open port refuses a new number and keeps the old one; after close() the same call
    // succeeds.
    EXPECT_FALSE(port_.setCommPort(ComCzytnika + 1));
    EXPECT_EQ(port_.commPort(), ComCzytnika);

    port_.close();
    EXPECT_FALSE(port_.isOpen());
    EXPECT_TRUE(port_.setCommPort(ComCzytnika + 1));
}
