#pragma once

#include <QByteArray>
#include <QList>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <optional>

// A serial port addressed by its COM number, in the manner of the runtime's
// serial communications control: port number, settings text, open and close,
// output, the count of bytes waiting and input. The card readers use it.
namespace platform::serial {

// The line settings of a settings text "baud,parity,data bits,stop bits",
// for example "9600,n,8,1" or "9600,e,7,1"; parity n, e, o, m or s (either
// case), data bits 5..8, stop bits 1, 1.5 or 2.
struct LineSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// The settings of a settings text; nothing when the text is not valid.
std::optional<LineSettings> parseSettings(const QString& text);

// The device that COM `number` stands for. By default "/dev/ttyS<number-1>"
// on Linux and "COM<number>" on Windows; setPortPath() names another device
// for a number (a USB adapter "/dev/ttyUSB0", a test's pseudo-terminal).
QString portPath(int number);
void setPortPath(int number, const QString& path);
void clearPortPaths();

// The computer's own names for COM numbers, kept out of the installation's
// shared files: an environment variable KAVKON_COM<n>, n in 1..255 written
// without leading zeros, whose value is a character device names the device
// of COM n ("KAVKON_COM3=/dev/ttyUSB0"), as setPortPath() would. Read once at
// program start. Every other variable whose name begins with KAVKON_COM is
// passed over and returned, with the reason, so that none is dropped without
// a word: a name with no such number (KAVKON_COM03 beside KAVKON_COM3 would
// name one port twice), a blank value, a value that is no character device
// (a missing file, a folder, an ordinary file).
struct PassedOverVariable {
    enum class Reason { NoComNumber, BlankValue, NotACharacterDevice };
    QString name;
    QString value;
    Reason reason = Reason::NoComNumber;
    // One line for the error output, naming the variable (and its value
    // when that is the reason).
    QString describe() const;
};
QList<PassedOverVariable> readPortPathsFromEnvironment();

// What went over COM `number` through this program's ports since the number
// was last mapped (setPortPath, the environment) or the mappings cleared:
// bytes handed to the device, bytes that came into a port's receive buffer,
// and bytes taken out of it (read, or thrown away). Whoever plays the other
// end of the line compares them with what it got and sent.
struct Traffic {
    qint64 sent = 0;
    qint64 received = 0;
    qint64 taken = 0;
};
Traffic traffic(int number);

class SerialPort {
public:
    static constexpr int LowestPort = 1;
    static constexpr int HighestPort = 255;

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // COM number, 1..255. A number outside that range, or any change while
    // the port is open, is refused (false, errorString() says why).
    int commPort() const;
    bool setCommPort(int number);

    // Settings text; applied at once when the port is open. An invalid text
    // is refused (false) and the settings stay as they were; false also when
    // the open device refuses valid settings.
    QString settings() const;
    bool setSettings(const QString& text);

    // How many bytes input() takes at most; 0 takes everything waiting.
    int inputLen() const;
    void setInputLen(int bytes);

    enum class Handshaking { None, XonXoff, RtsCts };
    Handshaking handshaking() const;
    void setHandshaking(Handshaking handshaking);

    // Opens the device of commPort() with the current settings. False when
    // the device is missing, busy or refuses the settings; errorString()
    // then holds the reason, to be shown to the operator.
    bool open();
    void close();
    bool isOpen() const;

    // Sends the bytes (the control's Output); returns once they have been
    // handed to the device. False when the port is not open or the write
    // failed.
    bool write(const QByteArray& bytes);

    // Bytes received and not yet taken (the control's receive-buffer count).
    int inBufferCount();
    // Throws away everything received so far.
    void clearInBuffer();
    // Takes what has been received: at most inputLen() bytes, all with 0.
    QByteArray input();
    // The same as text, one character per byte (the control's text mode).
    QString inputText();

    QString errorString() const;

private:
    void pullWaitingBytes();
    // Counts what came into the receive buffer since it was last looked at.
    void noteArrivals();
    // Takes bytes out of the receive buffer (all with 0), counted.
    QByteArray take(qint64 bytes);
    bool applySettings();

    QSerialPort port_;
    int commPort_ = 1;
    QString settingsText_ = QStringLiteral("9600,n,8,1");
    LineSettings settings_;
    int inputLen_ = 0;
    Handshaking handshaking_ = Handshaking::None;
    QString error_;
    // Bytes in the receive buffer already counted as received.
    qint64 buffered_ = 0;
};

}  // namespace platform::serial
