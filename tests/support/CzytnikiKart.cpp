/*
 * Plays card readers on one end of a socat terminal pair while the program uses the other end as a
 * COM port. A thread polls the line, records what arrives, hands it to the derived reader's
 * przyjmij(), and counts it as handled after the replies are written. The clock compares these
 * counts with the port's own traffic figures and steps forward when both directions agree. The
 * mutex guards the records and the scripted replies, and atomics carry the counts and stop flags
 * between threads. The thread has to be joined before the members of a derived reader go.
 */
#include "support/CzytnikiKart.h"

#include "serial/SerialPort.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kavtest {
namespace {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char EOT = 4;
constexpr char ENQ = 5;
constexpr char DLE = 16;
// EOT, four address characters, ENQ.
constexpr int DlugoscAdresowania = 6;
// How far the clock moves at a tick, the ticks' interval, and how long a
// reader may stay unsettled before the test is failed.
constexpr qint64 KrokZegaraMs = 10;
constexpr int TaktZegaraMs = 1;
constexpr int NajdluzejBezUzgodnieniaMs = 60000;

// The check character as the reader computes it: every byte of the command
// and ETX exclusive-ored.
char ZnakKontrolny(const QByteArray& komenda)
{
    // Starting from ETX folds it in without appending it. For "AB" this is 3 ^ 0x41 ^ 0x42 = 0,
    // and for an empty command it is ETX itself.
    char wynik = ETX;
    for (const char bajt : komenda)
        wynik = char(wynik ^ bajt);
    return wynik;
}

QString Socat()
{
    return QStandardPaths::findExecutable(QStringLiteral("socat"));
}

}  // namespace

bool JestSocat()
{
    return !Socat().isEmpty();
}

// --- ParaPty ---

bool ParaPty::uruchom()
{
    if (!JestSocat())
        return false;
    // waitForReadyRead() waits on the current read channel, and socat writes its log, with the
    // terminal names, to standard error.
    socat_.setReadChannel(QProcess::StandardError);
    socat_.start(Socat(), {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                           QStringLiteral("pty,raw,echo=0")});
    static const QRegularExpression linia(QStringLiteral("PTY is (\\S+)"));
    QString dziennik;
    const QDeadlineTimer termin(60000);
    // The log can arrive in pieces that split a name, so it is gathered whole and searched once
    // the loop is over.
    while (!dziennik.contains(QLatin1String("starting data transfer loop")) && !termin.hasExpired()) {
        socat_.waitForReadyRead(100);
        dziennik += QString::fromLocal8Bit(socat_.readAllStandardError());
    }
    for (auto it = linia.globalMatch(dziennik); it.hasNext();)
        konce_ << it.next().captured(1);
    return konce_.size() == 2;
}

void ParaPty::zatrzymaj()
{
    // Makes a second call harmless: the destructor comes here again after odlacz() has already
    // stopped socat.
    if (socat_.state() == QProcess::NotRunning)
        return;
    socat_.terminate();
    if (!socat_.waitForFinished(60000))
        socat_.kill();
    socat_.waitForFinished(60000);
}

ParaPty::~ParaPty()
{
    zatrzymaj();
}

// --- SymulowanyCzytnik ---

SymulowanyCzytnik::~SymulowanyCzytnik()
{
    // The thread uses fd_, so it is joined before the descriptor is closed.
    zatrzymajWatek();
    if (fd_ >= 0)
        ::close(fd_);
}

// Runs twice for a derived reader, from its own destructor and then from the base's; joinable()
// makes the second call do nothing. The base's call alone would be too late, because the thread
// calls the virtual przyjmij(), which uses derived members.
void SymulowanyCzytnik::zatrzymajWatek()
{
    koniec_ = true;
    if (watek_.joinable())
        watek_.join();
}

bool SymulowanyCzytnik::uruchom(int numer)
{
    if (!para_.uruchom())
        return false;
    // Non-blocking, so a full line makes write() return EAGAIN and the thread can still notice
    // koniec_. O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    fd_ = ::open(para_.koniecCzytnika().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return false;
    numer_ = numer;
    platform::serial::setPortPath(numer, para_.koniecProgramu());
    watek_ = std::thread([this] { petla(); });
    return true;
}

void SymulowanyCzytnik::odlacz()
{
    // Set before socat stops, because bytes lost with the line would leave the counts unequal and
    // hold the clock.
    odlaczony_ = true;
    para_.zatrzymaj();
}

bool SymulowanyCzytnik::uzgodniony() const
{
    if (odlaczony_)
        return true;
    // Example: a 6-byte poll has been sent and not yet handled, so 0 != 6 and the reader is
    // unsettled. Once the one-byte EOT reply is written, 6 bytes are handled and 1 is sent, and it
    // settles when the port has received that byte.
    const platform::serial::Traffic ruch = platform::serial::traffic(numer_);
    // Handled first: the answers to what was handled are counted as sent by then.
    return przetworzone_ == ruch.sent && wyslane_ == dostarczone(ruch);
}

qint64 SymulowanyCzytnik::dostarczone(const platform::serial::Traffic& ruch) const
{
    return ruch.received;
}

QByteArray SymulowanyCzytnik::odebrane() const
{
    const std::lock_guard blokada(mutex_);
    return odebrane_;
}

// Runs in the reader's thread for replies and in the caller's thread for a presented card. A short
// write continues from where it stopped, and a full line is tried again after 1 ms.
void SymulowanyCzytnik::wyslij(const QByteArray& bajty)
{
    qsizetype wyslane = 0;
    while (wyslane < bajty.size()) {
        const ssize_t n = ::write(fd_, bajty.constData() + wyslane, size_t(bajty.size() - wyslane));
        if (n > 0) {
            wyslane += n;
            wyslane_ += n;
        }
        else if (errno == EAGAIN)
            ::usleep(1000);
        else
            return;  // the line is gone
        if (koniec_)
            return;
    }
}

void SymulowanyCzytnik::petla()
{
    while (!koniec_) {
        pollfd p{fd_, POLLIN, 0};
        // The 5 ms limit bounds how long an idle thread takes to see koniec_.
        if (::poll(&p, 1, 5) <= 0)
            continue;
        if (!(p.revents & POLLIN)) {
            ::usleep(5000);  // the line hung up: nothing more will come
            continue;
        }
        char bufor[256];
        const ssize_t n = ::read(fd_, bufor, sizeof bufor);
        if (n <= 0)
            continue;
        const QByteArray bajty(bufor, n);
        {
            // The lock ends before przyjmij(), which may take the same non-recursive mutex and
            // would otherwise deadlock.
            const std::lock_guard blokada(mutex_);
            odebrane_ += bajty;
        }
        przyjmij(bajty);
        // Counted last, so that uzgodniony() can't see these bytes as handled while their answers
        // are still uncounted.
        przetworzone_ += n;
    }
}

// --- The interface reader ---

CzytnikInterfejsuSymulowany::~CzytnikInterfejsuSymulowany()
{
    zatrzymajWatek();
}

QByteArray CzytnikInterfejsuSymulowany::OdpowiedzKarty(const QString& pole)
{
    // With a 14-character field the data is 16 characters and the whole reply 19 bytes. The two
    // zeros cancel out in the exclusive-or, so the check character depends on the field and ETX
    // alone.
    const QByteArray dane = pole.toLatin1() + "00";
    return STX + dane + ETX + ZnakKontrolny(dane);
}

QByteArray CzytnikInterfejsuSymulowany::BrakKarty()
{
    return QByteArray(1, EOT);
}

void CzytnikInterfejsuSymulowany::dodajOdpowiedz(const QByteArray& odpowiedz)
{
    const std::lock_guard blokada(mutex_);
    odpowiedzi_.push_back(odpowiedz);
}

void CzytnikInterfejsuSymulowany::ustawStalaOdpowiedz(const QByteArray& odpowiedz)
{
    const std::lock_guard blokada(mutex_);
    stala_ = odpowiedz;
}

void CzytnikInterfejsuSymulowany::ustawMilczenie(bool milczy)
{
    const std::lock_guard blokada(mutex_);
    milczy_ = milczy;
}

QStringList CzytnikInterfejsuSymulowany::komendy() const
{
    const std::lock_guard blokada(mutex_);
    return komendy_;
}

QList<QByteArray> CzytnikInterfejsuSymulowany::ramki() const
{
    const std::lock_guard blokada(mutex_);
    return ramki_;
}

int CzytnikInterfejsuSymulowany::zleZnakiKontrolne() const
{
    const std::lock_guard blokada(mutex_);
    return zleZnaki_;
}

int CzytnikInterfejsuSymulowany::odpytania() const
{
    const std::lock_guard blokada(mutex_);
    return odpytania_;
}

int CzytnikInterfejsuSymulowany::potwierdzenia() const
{
    const std::lock_guard blokada(mutex_);
    return potwierdzenia_;
}

// Takes whole units off the front of what arrived: an addressing, a frame
// with its check character, an acknowledgement; anything else is skipped.
void CzytnikInterfejsuSymulowany::przyjmij(const QByteArray& bajty)
{
    // Replies are gathered here and written after the lock is released, so a write waiting on a
    // full line doesn't block the test's calls to the accessors.
    QByteArray doWyslania;
    {
        const std::lock_guard blokada(mutex_);
        bufor_ += bajty;
        for (;;) {
            if (bufor_.isEmpty())
                break;
            const char pierwszy = bufor_.at(0);
            if (pierwszy == EOT) {
                // An incomplete unit stays in bufor_ until the next bytes arrive; the branches
                // below do the same.
                if (bufor_.size() < DlugoscAdresowania)
                    break;
                const QByteArray adres = bufor_.mid(1, 4);
                const bool enq = bufor_.at(5) == ENQ;
                bufor_.remove(0, DlugoscAdresowania);
                // The six bytes are already gone, so a malformed addressing is dropped whole.
                // While silent, a poll is neither counted nor given a scripted reply, and the
                // script is kept for later.
                if (!enq || milczy_)
                    continue;
                if (adres == "@@@@") {
                    ++odpytania_;
                    // An empty standing reply adds nothing to the output, yet the poll is still
                    // counted.
                    QByteArray odpowiedz = stala_;
                    if (!odpowiedzi_.empty()) {
                        odpowiedz = odpowiedzi_.front();
                        odpowiedzi_.pop_front();
                    }
                    doWyslania += odpowiedz;
                } else if (adres == "``@@") {
                    doWyslania += QByteArray(1, DLE) + "0";
                }
            } else if (pierwszy == STX) {
                // The first ETX ends the command and the byte after it is the check character,
                // whatever its value. For the command "00" that character equals ETX, and it is
                // still taken as part of the frame. With "AB" etx is 3 and the frame has 5 bytes.
                const qsizetype etx = bufor_.indexOf(ETX);
                if (etx < 0 || bufor_.size() < etx + 2)
                    break;
                const QByteArray ramka = bufor_.left(etx + 2);
                bufor_.remove(0, etx + 2);
                const QString komenda = QString::fromLatin1(ramka.mid(1, etx - 1));
                ramki_ << ramka;
                komendy_ << komenda;
                // A wrong check character is counted, but the frame is still recorded and
                // acknowledged.
                if (ZnakKontrolny(ramka.mid(1, etx - 1)) != ramka.at(etx + 1))
                    ++zleZnaki_;
                if (!milczy_)
                    doWyslania += QByteArray(1, DLE) + "1";
            } else if (pierwszy == DLE) {
                if (bufor_.size() < 2)
                    break;
                if (bufor_.at(1) == '1')
                    ++potwierdzenia_;
                bufor_.remove(0, 2);
            } else {
                bufor_.remove(0, 1);
            }
        }
    }
    if (!doWyslania.isEmpty())
        wyslij(doWyslania);
}

// --- The USB reader ---

CzytnikUSBSymulowany::~CzytnikUSBSymulowany()
{
    zatrzymajWatek();
}

void CzytnikUSBSymulowany::przylozKarte(const QByteArray& kod)
{
    wyslij(kod + "\r");
}

void CzytnikUSBSymulowany::wyslijBajty(const QByteArray& bajty)
{
    wyslij(bajty);
}

qint64 CzytnikUSBSymulowany::dostarczone(const platform::serial::Traffic& ruch) const
{
    return ruch.taken;
}

// --- The clock driven by the readers ---

ZegarZaCzytnikami::ZegarZaCzytnikami(const QDateTime& start, std::vector<const SymulowanyCzytnik*> czytniki,
                                     std::function<void()> przedKrokiem)
    : czytniki_(std::move(czytniki))
    , przedKrokiem_(std::move(przedKrokiem))
    , termin_(NajdluzejBezUzgodnieniaMs)
{
    // The clock is fixed before the timer starts, so the first step counts from `start`. The steps
    // come from a Qt timer, so time moves while this thread's event loop runs.
    platform::time::setFixedTime(start);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TaktZegaraMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { takt(); });
    timer_.start();
}

void ZegarZaCzytnikami::takt()
{
    // True for an empty list, so without readers the clock steps at every tick.
    const bool uzgodnione = std::all_of(czytniki_.begin(), czytniki_.end(),
                                        [](const SymulowanyCzytnik* c) { return c->uzgodniony(); });
    if (!uzgodnione && !termin_.hasExpired())
        return;
    if (!uzgodnione && !zgloszony_) {
        zgloszony_ = true;
        ADD_FAILURE() << "a simulated reader has not settled for " << NajdluzejBezUzgodnieniaMs / 1000 << " s";
    }
    // Runs at the old time, before the step. Bytes it makes a reader send hold the clock from the
    // next tick until they are delivered.
    if (przedKrokiem_)
        przedKrokiem_();
    platform::time::advance(KrokZegaraMs);
    // Restarted after each step, so the limit measures a single stall and not the length of the
    // exchange.
    termin_.setRemainingTime(NajdluzejBezUzgodnieniaMs);
}

}  // namespace kavtest
