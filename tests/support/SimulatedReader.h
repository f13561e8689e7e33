#pragma once

// A stand-in for the reader program that works beside this program on the
// same installation folder: it opens the mailbox database and the exchange
// files on its own (as a separate process would, a fresh connection for every
// step) and does what the reader program does when the test drives it:
//
//   tick()  1. writes its heartbeat into slot 9999/007 (while running);
//           2. answers slot 002: "STOP" -> "CZEKAM" and pauses; "KOPIAOK"
//              ends the pause (a paused reader answers nothing else);
//           3. answers slot 001: a person-change code -> "OK" or "ERR"; with
//              an OK reply it marks the person-in-device rows it carried
//              (FL1 set, FL2 clear) as sent: FL1 cleared, Wyslany set;
//           4. answers slot 003: "SAZMIANY" takes the lines of the send file
//              (notatki\PlikDoWyslania.txt; lines the test marks undelivered
//              are given back in notatki\NieWyslaneDane.txt), "DODAJ", and
//              "KONFIG" (the device number in Nazwa) writes the configuration
//              file the test supplied, notatki\konfig_<device>.txt. Each gets
//              "OK" or "ERR"; KONFIG of a device with no file gets "ERR".
//
// Replies are scripted per command: a standing reply ("OK" by default,
// "CZEKAM" for STOP) and one-off replies queued before it. An empty reply
// leaves the command unanswered, to be looked at again on the next tick.
// Everything found is kept for the test in seen() and sentLines().

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kavtest {

class SimulatedReader {
public:
    // The commands the reader program answers.
    enum class Command { PersonChange, SaZmiany, Dodaj, Konfig, Stop };

    // One command found in a slot, with the reply given (empty while unanswered).
    struct Seen {
        int slot = 0;
        QString text;   // the slot's text, trimmed
        QString czas;   // CZAS of the slot, trimmed (the operator of SAZMIANY)
        QString nazwa;  // Nazwa of the slot, trimmed (the device of KONFIG)
        QString reply;
    };

    // One row of klucze as stored (Null columns are invalid QVariants).
    struct Row {
        QVariant txt, typZD, czas, nazwa, nrKlucza;
    };

    // Columns to write into a device row; unset ones are left alone.
    struct RowValues {
        std::optional<QString> txt;
        std::optional<int> typZD;
        std::optional<QString> czas;
        std::optional<QString> nazwa;
        std::optional<QString> nrKlucza;
    };

    // The base folder of a test installation (the one holding bazy, monitor, notatki).
    explicit SimulatedReader(QString baseFolder);

    // --- Heartbeat ---
    // A stopped reader writes no heartbeat and answers nothing.
    void setRunning(bool running) { running_ = running; }
    // The time written; by default the program clock (platform::time::now()) at each tick.
    void setHeartbeatTime(const QDateTime& at) { heartbeatTime_ = at; }
    void useClockForHeartbeat() { heartbeatTime_.reset(); }
    // Default "yyyy-MM-dd hh:mm:ss".
    void setHeartbeatFormat(const QString& format) { heartbeatFormat_ = format; }
    // Writes this text as it stands instead of a time (e.g. one that is no date).
    void setHeartbeatText(const QString& text) { heartbeatText_ = text; }
    // Writes one heartbeat at once (tick() does it too while running).
    void writeHeartbeat();

    // --- Replies ---
    void setReply(Command command, const QString& reply);
    void queueReply(Command command, const QString& reply);
    // Every text it writes into a slot is padded with blanks to the column's
    // 60 characters, as a fixed-width column gives it back.
    void setPadTexts(bool pad) { pad_ = pad; }
    // The file written for "KONFIG" with this device number (four digits).
    void setConfigurationFile(const QString& device, const QStringList& lines);
    // Lines of the send file for which this holds are given back as undelivered.
    void setUndelivered(std::function<bool(const QString& line)> undelivered);

    // --- Other writes of the reader program ---
    // Another computer's name in slot 005.
    void writeComputerName(const QString& name);
    // A device row (connection state 208, a position's state, ...): updates
    // every row of the pair, or adds one when there is none.
    void writeRow(const QString& device, int nrst, const RowValues& values);

    // --- The test's drive ---
    void tick();
    // Takes the lines of the send file now, as "SAZMIANY" does (the file
    // goes; its lines, a last one without its line end too, are kept in
    // sentLines()).
    void takeSendFile();

    // --- What it saw ---
    const std::vector<Seen>& seen() const { return seen_; }
    // The commands of one slot, in order.
    std::vector<Seen> seenIn(int slot) const;
    // Lines taken from the send file, in order (given-back ones included).
    const QStringList& sentLines() const { return sentLines_; }
    bool paused() const { return paused_; }

    // --- Looking into the mailbox database ---
    // Every row of the pair, exactly as stored (no formatting of the device number).
    std::vector<Row> rows(const QString& device, int nrst) const;
    // TXT of the first mailbox row of the slot, as stored; empty when none or Null.
    QString slotText(int slot) const;

    QString mailboxPath() const;
    QString notesFolder() const;  // with a trailing separator

private:
    struct Slot {
        QString text, czas, nazwa;
        bool exists = false;
    };

    QString connectionString() const;
    QString nextReply(Command command);
    QString padded(const QString& text) const;
    QString heartbeatText() const;

    void answerPause();
    void answerPersonChange();
    void answerCommand();
    bool writeConfigurationFile(const QString& device);
    void markPersonRowsSent();

    Slot readSlot(int slot) const;
    void writeSlot(int slot, const QString& text);
    // Records a command once, however many ticks it waits; its index in seen_.
    std::size_t record(int slot, const Slot& found);
    void answer(int slot, std::size_t entry, const QString& reply);

    QString base_;
    bool running_ = true;
    bool paused_ = false;
    bool pad_ = false;
    std::optional<QDateTime> heartbeatTime_;
    std::optional<QString> heartbeatText_;
    QString heartbeatFormat_ = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    std::map<Command, QString> standing_;
    std::map<Command, std::deque<QString>> queued_;
    std::map<QString, QStringList> configurations_;
    std::function<bool(const QString&)> undelivered_;

    std::vector<Seen> seen_;
    std::map<int, std::size_t> waiting_;  // slot -> index in seen_ of its unanswered command
    std::map<int, QString> written_;      // slot -> the text last written there
    QStringList sentLines_;
};

}  // namespace kavtest
