/*
 * Drives a serial port through a QSerialPort and keeps two tables by COM number, shared by every
 * port object: the device path each number stands for, and the bytes sent, received and taken.
 * Settings and handshaking are stored while the port is closed and reach the device in open().
 * Reading goes through take(), which first pulls in what the device holds, so counts are right
 * without an event loop. Calls that fail return false and leave the reason in error_.
 */
#include "serial/SerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace platform::serial {
namespace {

// How long a write may take to reach the device before it counts as failed.
constexpr int WriteTimeoutMs = 2000;

// The environment variables that name the device of a COM number.
const QString EnvironmentPrefix = QStringLiteral("KAVKON_COM");

QMap<int, QString>& portPaths()
{
    static QMap<int, QString> paths;
    return paths;
}

// Entries appear with the first byte counted for a number. Ports opened in turn on one number add
// to the same entry.
QMap<int, Traffic>& trafficByPort()
{
    static QMap<int, Traffic> counts;
    return counts;
}

std::optional<QSerialPort::Parity> parityOf(const QString& letter)
{
    const QString l = letter.trimmed().toLower();
    if (l == QLatin1String("n"))
        return QSerialPort::NoParity;
    if (l == QLatin1String("e"))
        return QSerialPort::EvenParity;
    if (l == QLatin1String("o"))
        return QSerialPort::OddParity;
    if (l == QLatin1String("m"))
        return QSerialPort::MarkParity;
    if (l == QLatin1String("s"))
        return QSerialPort::SpaceParity;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> stopBitsOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (t == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (t == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

QSerialPort::FlowControl flowControlOf(SerialPort::Handshaking handshaking)
{
    switch (handshaking) {
    case SerialPort::Handshaking::XonXoff:
        return QSerialPort::SoftwareControl;
    case SerialPort::Handshaking::RtsCts:
        return QSerialPort::HardwareControl;
    case SerialPort::Handshaking::None:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// The COM number written after KAVKON_COM: 1..255 in plain decimal, without
// a sign or leading zeros, so that each number has one name only.
std::optional<int> comNumberOf(const QString& digits)
{
    // Three digits at most keep toInt() far from overflow; "0" fails here as a leading zero, while
    // "300" passes and fails the range check below.
    if (digits.isEmpty() || digits.size() > 3 || digits.front() == u'0')
        return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int number = digits.toInt();
    if (number < SerialPort::LowestPort || number > SerialPort::HighestPort)
        return std::nullopt;
    return number;
}

// Whether a path names a character device (following links). On Windows a
// port is named as the system names it ("COM5") and is not looked at here.
bool isCharacterDevice(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
#endif
}

bool isPseudoTerminal(const QString& device)
{
    // Links are resolved first, so a link to /dev/pts/4 is recognised too; a path that does not
    // exist gives an empty string and thus false.
    const QString path = QFileInfo(device).canonicalFilePath();
    return path.startsWith(QLatin1String("/dev/pts/")) || path.startsWith(QLatin1String("/dev/pty"));
}

}  // namespace

// Spaces around a field are allowed. "9600, E,7,1" gives 9600 baud, even parity, 7 data bits and
// one stop bit; three or five fields give nothing.
std::optional<LineSettings> parseSettings(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4)
        return std::nullopt;
    bool ok = false;
    const int baud = fields[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return std::nullopt;
    const int dataBits = fields[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8)
        return std::nullopt;
    const auto parity = parityOf(fields[1]);
    const auto stopBits = stopBitsOf(fields[3]);
    if (!parity || !stopBits)
        return std::nullopt;
    // The cast holds because the DataBits values are the bit counts themselves, and 5..8 was
    // checked above.
    return LineSettings{baud, *parity, static_cast<QSerialPort::DataBits>(dataBits), *stopBits};
}

QString portPath(int number)
{
    const auto set = portPaths().constFind(number);
    if (set != portPaths().constEnd())
        return *set;
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    // Device names count from 0 and COM numbers from 1: COM3 is /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

void setPortPath(int number, const QString& path)
{
    portPaths().insert(number, path);
    // The counts belong to the line mapped before, so the number starts again from zero, even when
    // the same path is set again.
    trafficByPort().remove(number);
}

void clearPortPaths()
{
    portPaths().clear();
    trafficByPort().clear();
}

QString PassedOverVariable::describe() const
{
    switch (reason) {
    case Reason::NoComNumber:
        return QStringLiteral("%1 names no COM number (KAVKON_COM1 to KAVKON_COM255, without leading zeros): passed over")
            .arg(name);
    case Reason::BlankValue:
        return QStringLiteral("%1 names no device (its value is blank): passed over").arg(name);
    case Reason::NotACharacterDevice:
        return QStringLiteral("%1=%2 is no character device: passed over").arg(name, value);
    }
    return name;
}

QList<PassedOverVariable> readPortPathsFromEnvironment()
{
    QList<PassedOverVariable> passedOver;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList names = environment.keys();
    // Sorted so that the variables passed over are reported in the same order on each run.
    names.sort();
    for (const QString& name : names) {
        if (!name.startsWith(EnvironmentPrefix))
            continue;
        const QString value = environment.value(name);
        // The number is checked before the value, so a variable wrong in both ways is reported
        // once, for its name. Trimming serves only the blank test; the path is stored as written.
        const std::optional<int> number = comNumberOf(name.mid(EnvironmentPrefix.size()));
        if (!number)
            passedOver.append({name, value, PassedOverVariable::Reason::NoComNumber});
        else if (value.trimmed().isEmpty())
            passedOver.append({name, value, PassedOverVariable::Reason::BlankValue});
        else if (!isCharacterDevice(value))
            passedOver.append({name, value, PassedOverVariable::Reason::NotACharacterDevice});
        else
            setPortPath(*number, value);
    }
    return passedOver;
}

Traffic traffic(int number)
{
    // A number without traffic gives all zeros, and no entry is made for it.
    return trafficByPort().value(number);
}

SerialPort::SerialPort()
{
    // The captured `this` stays valid: port_ is a member, so the connection ends with the object,
    // and the object cannot be copied.
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { noteArrivals(); });
}

SerialPort::~SerialPort()
{
    close();
}

int SerialPort::commPort() const
{
    return commPort_;
}

bool SerialPort::setCommPort(int number)
{
    if (number < LowestPort || number > HighestPort) {
        error_ = QStringLiteral("Invalid port number");
        return false;
    }
    // The traffic counts and the device path are looked up by commPort_, so a change while open
    // would book this device's bytes under another number.
    if (isOpen()) {
        error_ = QStringLiteral("Port already open");
        return false;
    }
    commPort_ = number;
    return true;
}

QString SerialPort::settings() const
{
    return settingsText_;
}

bool SerialPort::setSettings(const QString& text)
{
    const auto parsed = parseSettings(text);
    if (!parsed) {
        error_ = QStringLiteral("Invalid port settings: %1").arg(text);
        return false;
    }
    // Both are stored before the device is asked, so a refusal by an open device leaves the new
    // settings in place for the next open().
    settingsText_ = text;
    settings_ = *parsed;
    return !isOpen() || applySettings();
}

int SerialPort::inputLen() const
{
    return inputLen_;
}

void SerialPort::setInputLen(int bytes)
{
    inputLen_ = bytes < 0 ? 0 : bytes;
}

SerialPort::Handshaking SerialPort::handshaking() const
{
    return handshaking_;
}

void SerialPort::setHandshaking(Handshaking handshaking)
{
    handshaking_ = handshaking;
    if (isOpen())
        port_.setFlowControl(flowControlOf(handshaking_));
}

bool SerialPort::applySettings()
{
    const bool rate = port_.setBaudRate(settings_.baudRate);
    // Each setting is tried, so one refused does not keep the others back.
    bool framing = port_.setParity(settings_.parity);
    framing = port_.setDataBits(settings_.dataBits) && framing;
    // The setter stands left of && so that it runs even when an earlier one failed.
    framing = port_.setStopBits(settings_.stopBits) && framing;
    framing = port_.setFlowControl(flowControlOf(handshaking_)) && framing;
    // A pseudo-terminal has no line to frame: the kernel keeps it at eight
    // bits without parity whatever is asked, and the bytes pass unchanged.
    if (rate && (framing || isPseudoTerminal(portPath(commPort_))))
        return true;
    // The two texts go in with one arg() call, so a "%" followed by a digit in the settings text
    // is not taken for a placeholder.
    error_ = QStringLiteral("COM%1 refuses the settings %2: %3")
                 .arg(commPort_)
                 .arg(settingsText_, port_.errorString());
    return false;
}

bool SerialPort::open()
{
    if (isOpen()) {
        error_ = QStringLiteral("Port already open");
        return false;
    }
    port_.setPortName(portPath(commPort_));
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = QStringLiteral("COM%1 (%2): %3")
                     .arg(commPort_)
                     .arg(port_.portName(), port_.errorString());
        return false;
    }
    if (!applySettings()) {
        // Closed again so that a failed open() never leaves a port open with half its settings.
        port_.close();
        return false;
    }
    error_.clear();
    buffered_ = 0;
    return true;
}

void SerialPort::close()
{
    if (port_.isOpen())
        port_.close();
    // Closing drops the receive buffer. Bytes not yet taken stay counted as received but never as
    // taken.
    buffered_ = 0;
}

bool SerialPort::isOpen() const
{
    return port_.isOpen();
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!isOpen()) {
        error_ = QStringLiteral("Port not open");
        return false;
    }
    // QSerialPort writes from the event loop; the callers expect the bytes
    // on the line when the call returns.
    bool sent = port_.write(bytes) == bytes.size();
    // The time limit holds for each wait, not for the whole write, so a long output that keeps
    // moving is not cut off.
    while (sent && port_.bytesToWrite() > 0)
        sent = port_.waitForBytesWritten(WriteTimeoutMs);
    if (!sent) {
        // What is still queued must not go out later, ahead of the next
        // command, after the caller was told it failed.
        error_ = port_.errorString();
        port_.clear(QSerialPort::Output);
        return false;
    }
    // Counted only when the whole write went through.
    trafficByPort()[commPort_].sent += bytes.size();
    return true;
}

// waitForReadyRead() may itself emit readyRead and so run noteArrivals(); the call at the end then
// finds no difference and counts nothing twice.
void SerialPort::pullWaitingBytes()
{
    // Takes in what the device holds, without waiting, so the count is up to
    // date even when no event loop has run since the bytes arrived.
    if (isOpen())
        while (port_.waitForReadyRead(0)) {
        }
    noteArrivals();
}

void SerialPort::noteArrivals()
{
    const qint64 waiting = isOpen() ? port_.bytesAvailable() : 0;
    // Only the growth counts: with 6 bytes already counted and 9 waiting, 3 are added.
    if (waiting > buffered_)
        trafficByPort()[commPort_].received += waiting - buffered_;
    buffered_ = waiting;
}

QByteArray SerialPort::take(qint64 bytes)
{
    pullWaitingBytes();
    if (!isOpen())
        return {};
    const QByteArray taken = bytes > 0 ? port_.read(bytes) : port_.readAll();
    trafficByPort()[commPort_].taken += taken.size();
    // Lowered to what is left, else new bytes would hide behind those taken: after 4 of 10 are
    // read it must be 6, not 10.
    buffered_ = port_.bytesAvailable();
    return taken;
}

int SerialPort::inBufferCount()
{
    pullWaitingBytes();
    return isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

void SerialPort::clearInBuffer()
{
    // Goes through take() so that bytes thrown away count as taken.
    take(0);
}

QByteArray SerialPort::input()
{
    return take(inputLen_);
}

QString SerialPort::inputText()
{
    // Latin-1 maps each byte 0..255 to the character of the same code, so no byte is lost or
    // merged.
    return QString::fromLatin1(input());
}

QString SerialPort::errorString() const
{
    // Only a successful open() clears the text, so it means something only right after a call
    // returned false.
    return error_;
}

}  // namespace platform::serial
