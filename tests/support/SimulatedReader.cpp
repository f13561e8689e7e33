/*
 * Plays the other side of a mailbox kept in database rows: a test calls tick(), which reads the
 * slots, decides whether their text is a command, and writes the scripted reply over it. Every
 * read and write opens a connection of its own, so only the members carry state from one tick to
 * the next. For a command that gets a reply, record() files it in seen_ and marks it as waiting,
 * then answer() writes the reply and clears that mark. Database errors are swallowed: a failed
 * read looks like an empty slot, and a failed write is not reported.
 */
#include "support/SimulatedReader.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "files/AnsiText.h"
#include "files/WinPath.h"
#include "time/Clock.h"

#include <QFile>

#include <exception>
#include <utility>

namespace kavtest {

namespace {

using platform::db::Connection;
using platform::db::Recordset;

constexpr int SlotPersonChange = 1;
constexpr int SlotPause = 2;
constexpr int SlotCommand = 3;
constexpr int SlotComputer = 5;
constexpr int SlotHeartbeat = 7;
constexpr int TextWidth = 60;  // TXT CHAR(60)

const QString Mailbox = QStringLiteral("9999");

QString rowNumber(int nrst)
{
    // NRST is matched as text, so the zeros count: 7 gives "007" and 208 stays "208".
    return QStringLiteral("%1").arg(nrst, 3, 10, QLatin1Char('0'));
}

QString connectionTo(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path;
}

}  // namespace

SimulatedReader::SimulatedReader(QString baseFolder) : base_(std::move(baseFolder))
{
    // A command without an entry here would get an empty reply, which means it stays unanswered.
    standing_[Command::PersonChange] = QStringLiteral("OK");
    standing_[Command::SaZmiany] = QStringLiteral("OK");
    standing_[Command::Dodaj] = QStringLiteral("OK");
    standing_[Command::Konfig] = QStringLiteral("OK");
    standing_[Command::Stop] = QStringLiteral("CZEKAM");
}

QString SimulatedReader::mailboxPath() const
{
    return platform::files::underBase(base_, QStringLiteral("\\Monitor\\klucze.mdb"));
}

QString SimulatedReader::notesFolder() const
{
    // Callers append bare file names, hence the separator at the end.
    return platform::files::underBase(base_, QStringLiteral("\\notatki")) + QLatin1Char('/');
}

QString SimulatedReader::connectionString() const
{
    return connectionTo(mailboxPath());
}

void SimulatedReader::setReply(Command command, const QString& reply)
{
    standing_[command] = reply;
}

void SimulatedReader::queueReply(Command command, const QString& reply)
{
    queued_[command].push_back(reply);
}

void SimulatedReader::setConfigurationFile(const QString& device, const QStringList& lines)
{
    configurations_[device] = lines;
}

void SimulatedReader::setUndelivered(std::function<bool(const QString&)> undelivered)
{
    undelivered_ = std::move(undelivered);
}

QString SimulatedReader::nextReply(Command command)
{
    // Each call uses up one queued reply, an empty one included. With "" and "ERR" queued, the
    // command waits one tick, gets "ERR" on the next, and the standing reply after that.
    auto& queue = queued_[command];
    if (!queue.empty()) {
        QString reply = queue.front();
        queue.pop_front();
        return reply;
    }
    return standing_[command];
}

QString SimulatedReader::padded(const QString& text) const
{
    // Only ever lengthens: a text over 60 characters passes through uncut.
    return pad_ ? text.leftJustified(TextWidth, QLatin1Char(' ')) : text;
}

QString SimulatedReader::heartbeatText() const
{
    // A fixed text wins over a fixed time, and that wins over the clock.
    if (heartbeatText_)
        return *heartbeatText_;
    const QDateTime at = heartbeatTime_ ? *heartbeatTime_ : platform::time::now();
    return at.toString(heartbeatFormat_);
}

// --- Slots and rows ---

SimulatedReader::Slot SimulatedReader::readSlot(int slot) const
{
    Slot found;
    try {
        Connection db(connectionString());
        Recordset rs;
        rs.open(db, QStringLiteral("SELECT TXT, CZAS, Nazwa FROM klucze WHERE NumerUrzadzenia = ? AND NRST = ?"),
                {Mailbox, rowNumber(slot)});
        // Only the first row counts when the pair has several; with none, all texts stay empty.
        if (!rs.eof()) {
            found.exists = true;
            found.text = rs.value(0).toString();
            found.czas = rs.value(1).toString();
            found.nazwa = rs.value(2).toString();
        }
    } catch (const std::exception&) {
    }
    return found;
}

void SimulatedReader::writeSlot(int slot, const QString& text)
{
    RowValues values;
    values.txt = padded(text);
    writeRow(Mailbox, slot, values);
    // Kept without the padding, and kept even if the database write failed, since writeRow()
    // doesn't report that.
    written_[slot] = text;
}

void SimulatedReader::writeRow(const QString& device, int nrst, const RowValues& values)
{
    QStringList columns;
    QVariantList params;
    // Adds the column and its value together or not at all, so both lists stay in step with the
    // placeholders built from them.
    auto set = [&](const char* column, const auto& value) {
        if (value) {
            columns << QString::fromLatin1(column);
            params << QVariant::fromValue(*value);
        }
    };
    set("TXT", values.txt);
    set("TypZD", values.typZD);
    set("CZAS", values.czas);
    set("Nazwa", values.nazwa);
    set("NrKlucza", values.nrKlucza);
    // An UPDATE with nothing to set would be no valid statement.
    if (columns.isEmpty())
        return;

    try {
        Connection db(connectionString());
        QStringList assignments;
        for (const QString& column : columns)
            assignments << column + QStringLiteral(" = ?");
        const int changed = db.execute(QStringLiteral("UPDATE klucze SET %1 WHERE NumerUrzadzenia = ? AND NRST = ?")
                                           .arg(assignments.join(QStringLiteral(", "))),
                                       params + QVariantList{device, rowNumber(nrst)});
        // No row matched, so one is added. The device and row number come last in both statements,
        // which lets them share one parameter order.
        if (changed == 0) {
            // One mark per column plus two for the key: TXT alone gives "?, ?, ?, " and chopping
            // the last two characters leaves "?, ?, ?".
            const QString marks = QStringLiteral("?, ").repeated(columns.size() + 2).chopped(2);
            db.execute(QStringLiteral("INSERT INTO klucze (%1, NumerUrzadzenia, NRST) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), marks),
                       params + QVariantList{device, rowNumber(nrst)});
        }
    } catch (const std::exception&) {
    }
}

std::vector<SimulatedReader::Row> SimulatedReader::rows(const QString& device, int nrst) const
{
    std::vector<Row> found;
    try {
        Connection db(connectionString());
        Recordset rs;
        rs.open(db, QStringLiteral("SELECT TXT, TypZD, CZAS, Nazwa, NrKlucza FROM klucze "
                                   "WHERE NumerUrzadzenia = ? AND NRST = ?"),
                {device, rowNumber(nrst)});
        for (; !rs.eof(); rs.moveNext())
            found.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
    } catch (const std::exception&) {
    }
    return found;
}

QString SimulatedReader::slotText(int slot) const
{
    return readSlot(slot).text;
}

void SimulatedReader::writeHeartbeat()
{
    writeSlot(SlotHeartbeat, heartbeatText());
}

void SimulatedReader::writeComputerName(const QString& name)
{
    writeSlot(SlotComputer, name);
}

// --- Commands ---

std::vector<SimulatedReader::Seen> SimulatedReader::seenIn(int slot) const
{
    std::vector<Seen> found;
    for (const Seen& entry : seen_) {
        if (entry.slot == slot)
            found.push_back(entry);
    }
    return found;
}

std::size_t SimulatedReader::record(int slot, const Slot& found)
{
    Seen entry{slot, found.text.trimmed(), found.czas.trimmed(), found.nazwa.trimmed(), {}};
    const auto waiting = waiting_.find(slot);
    // The same three texts as the slot's waiting command mean it is still that command, so its
    // index is returned. If one differs, a new entry starts and the old one keeps its empty reply.
    if (waiting != waiting_.end()) {
        const Seen& before = seen_[waiting->second];
        if (before.text == entry.text && before.czas == entry.czas && before.nazwa == entry.nazwa)
            return waiting->second;
    }
    seen_.push_back(entry);
    // An index, not a pointer: seen_ may move its entries when it grows.
    waiting_[slot] = seen_.size() - 1;
    return seen_.size() - 1;
}

void SimulatedReader::answer(int slot, std::size_t entry, const QString& reply)
{
    writeSlot(slot, reply);
    seen_[entry].reply = reply;
    // From here on the same text found in the slot again counts as a new command.
    waiting_.erase(slot);
}

void SimulatedReader::tick()
{
    if (!running_)
        return;
    writeHeartbeat();
    // Comes before the other slots, so a STOP silences them in this very tick and a KOPIAOK frees
    // them in this very tick. The heartbeat goes on during a pause.
    answerPause();
    if (paused_)
        return;
    answerPersonChange();
    answerCommand();
}

void SimulatedReader::answerPause()
{
    const Slot found = readSlot(SlotPause);
    const QString text = found.text.trimmed();
    if (text == QLatin1String("STOP")) {
        const std::size_t entry = record(SlotPause, found);
        const QString reply = nextReply(Command::Stop);
        // Any reply that isn't empty starts the pause, whatever its words. With an empty one the
        // reader keeps working and meets STOP again next tick.
        if (!reply.isEmpty()) {
            answer(SlotPause, entry, reply);
            paused_ = true;
        }
    } else if (text == QLatin1String("KOPIAOK") && paused_) {
        paused_ = false;
        // Filed directly, as it gets no reply. The text stays in the slot, but with paused_ now
        // false the next tick passes it by.
        seen_.push_back({SlotPause, text, found.czas.trimmed(), found.nazwa.trimmed(), {}});
    }
}

void SimulatedReader::answerPersonChange()
{
    const Slot found = readSlot(SlotPersonChange);
    // The check against the last written text keeps a scripted reply that starts with neither OK
    // nor ERR from being taken for a code on the next tick.
    const QString text = found.text.trimmed();
    // Blank is free and a reply is no new code; "0" is a code like any other.
    if (text.isEmpty() || text == written_[SlotPersonChange].trimmed() || text.startsWith(QLatin1String("OK")) ||
        text.startsWith(QLatin1String("ERR")))
        return;
    const std::size_t entry = record(SlotPersonChange, found);
    const QString reply = nextReply(Command::PersonChange);
    if (reply.isEmpty())
        return;
    // The rows are marked before the reply is written, so whoever reads the OK finds them already
    // changed.
    if (reply.startsWith(QLatin1String("OK")))
        markPersonRowsSent();
    answer(SlotPersonChange, entry, reply);
}

void SimulatedReader::answerCommand()
{
    const Slot found = readSlot(SlotCommand);
    const QString text = found.text.trimmed();
    Command command;
    if (text == QLatin1String("SAZMIANY"))
        command = Command::SaZmiany;
    else if (text == QLatin1String("DODAJ"))
        command = Command::Dodaj;
    else if (text == QLatin1String("KONFIG"))
        command = Command::Konfig;
    else
        return;  // a reply, a blank or a text it does not know

    const std::size_t entry = record(SlotCommand, found);
    QString reply = nextReply(command);
    if (reply.isEmpty())
        return;
    // Happens for an ERR reply too, but not for an empty one: an unanswered SAZMIANY leaves the
    // send file in place.
    if (command == Command::SaZmiany)
        takeSendFile();
    // The file is written only under an OK reply, and before that reply appears in the slot. When
    // it can't be written, the scripted OK turns into ERR.
    if (command == Command::Konfig && reply.startsWith(QLatin1String("OK")) &&
        !writeConfigurationFile(seen_[entry].nazwa))
        reply = QStringLiteral("ERR");
    answer(SlotCommand, entry, reply);
}

void SimulatedReader::takeSendFile()
{
    const QString sendFile = notesFolder() + QStringLiteral("PlikDoWyslania.txt");
    const auto lines = platform::files::readAnsiLines(sendFile);
    if (!lines)
        return;
    // The lines are already in memory, so a later call finds no file and can't count them twice.
    QFile::remove(sendFile);
    const QString returned = notesFolder() + QStringLiteral("NieWyslaneDane.txt");
    for (const QString& line : *lines) {
        sentLines_ << line;
        // Appended, so lines given back earlier stay in the file until something else removes it.
        if (undelivered_ && undelivered_(line))
            platform::files::appendAnsiLine(returned, line);
    }
}

bool SimulatedReader::writeConfigurationFile(const QString& device)
{
    const auto configuration = configurations_.find(device);
    if (configuration == configurations_.end())
        return false;
    return platform::files::writeAnsiLines(notesFolder() + QStringLiteral("konfig_") + device + QStringLiteral(".txt"),
                                           configuration->second);
}

void SimulatedReader::markPersonRowsSent()
{
    try {
        Connection db(connectionTo(platform::files::underBase(base_, QStringLiteral("\\bazy\\terminale.mdb"))));
        // Rows with FL2 set are left as they are, even when FL1 is set too.
        db.execute(QStringLiteral(
            "UPDATE OsobyWTerminalu SET FL1 = FALSE, Wyslany = TRUE WHERE FL1 = TRUE AND FL2 = FALSE"));
    } catch (const std::exception&) {
    }
}

}  // namespace kavtest
