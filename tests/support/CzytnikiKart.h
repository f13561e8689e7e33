#pragma once

// Simulated card readers on a pair of pseudo-terminals made by socat: the
// program opens one end as COM `numer` (platform::serial::setPortPath), the
// simulated reader works on the other end in a thread of its own, answering
// at once. The program's waits for a reader are measured on its clock, which
// ZegarZaCzytnikami drives by the readers' progress, so that an exchange
// ends alike however slowly the machine runs it.
//
//   CzytnikInterfejsuSymulowany  the RS-485 interface reader: it records
//       every byte; to the command addressing (EOT "``@@" ENQ) it answers
//       DLE "0", to a command frame DLE "1" (the frames and their check
//       characters are kept); to the poll addressing (EOT "@@@@" ENQ) the
//       next scripted reply (a card, a short reply, bytes 0 or 1, ...), or
//       when none is left the standing one (EOT: no card; empty: silence).
//       Silent, it answers nothing at all.
//   CzytnikUSBSymulowany  the LYR-TOK reader: sends a raw 5-byte code and a
//       line end when a card is presented.

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::serial {
struct Traffic;
}

namespace kavtest {

// The two ends of a socat pty pair.
class ParaPty {
public:
    ParaPty() = default;
    ~ParaPty();
    ParaPty(const ParaPty&) = delete;
    ParaPty& operator=(const ParaPty&) = delete;

    // False when socat is missing or did not start.
    bool uruchom();
    QString koniecProgramu() const { return konce_.value(0); }
    QString koniecCzytnika() const { return konce_.value(1); }
    // Ends socat: the program's end loses its other side.
    void zatrzymaj();

private:
    QProcess socat_;
    QStringList konce_;
};

bool JestSocat();

class SymulowanyCzytnik {
public:
    virtual ~SymulowanyCzytnik();
    // Starts socat and the reader's thread; maps COM `numer` to the pair.
    bool uruchom(int numer);
    // The device the program opens (its end of the pair).
    QString urzadzenie() const { return para_.koniecProgramu(); }
    // Ends the line under the program: socat stops.
    void odlacz();
    // Every byte the program sent, in order.
    QByteArray odebrane() const;

    // Nothing on the way: every byte the program sent on the reader's COM
    // number has been taken and answered here, and what this reader sent
    // has reached the program (see dostarczone). Always, once the line is
    // gone. Asked in the program's thread.
    bool uzgodniony() const;

protected:
    // Called in the reader's thread with the bytes that arrived.
    virtual void przyjmij(const QByteArray& bajty) = 0;
    // What of this reader's bytes counts as with the program: those in its
    // port (the program reads them within its own waits).
    virtual qint64 dostarczone(const platform::serial::Traffic& ruch) const;
    void wyslij(const QByteArray& bajty);
    // Every derived reader stops the thread in its destructor, before its
    // own members go.
    void zatrzymajWatek();
    mutable std::mutex mutex_;

private:
    void petla();
    ParaPty para_;
    int numer_ = 0;
    int fd_ = -1;
    std::thread watek_;
    std::atomic<bool> koniec_{false};
    std::atomic<bool> odlaczony_{false};
    // Bytes received and handled (answered), and bytes sent.
    std::atomic<qint64> przetworzone_{0};
    std::atomic<qint64> wyslane_{0};
    QByteArray odebrane_;
};

class CzytnikInterfejsuSymulowany : public SymulowanyCzytnik {
public:
    ~CzytnikInterfejsuSymulowany() override;

    // A card reply with `pole` (14 characters): STX, the field, two
    // characters, ETX and the check character; the ETX at position 18.
    static QByteArray OdpowiedzKarty(const QString& pole);
    // No card: EOT.
    static QByteArray BrakKarty();

    // Replies to the next polls, in order.
    void dodajOdpowiedz(const QByteArray& odpowiedz);
    // The reply to every poll once the scripted ones are used (EOT unless set).
    void ustawStalaOdpowiedz(const QByteArray& odpowiedz);
    // Answers nothing (no reader on the line).
    void ustawMilczenie(bool milczy);

    // The command texts of the frames received (without STX, ETX, check).
    QStringList komendy() const;
    // Frames whose check character was wrong.
    int zleZnakiKontrolne() const;
    // Polls (EOT "@@@@" ENQ) and acknowledgements (DLE "1") received.
    int odpytania() const;
    int potwierdzenia() const;
    // The raw frames as received, STX to the check character.
    QList<QByteArray> ramki() const;

protected:
    void przyjmij(const QByteArray& bajty) override;

private:
    QByteArray bufor_;
    std::deque<QByteArray> odpowiedzi_;
    QByteArray stala_ = BrakKarty();
    bool milczy_ = false;
    QStringList komendy_;
    QList<QByteArray> ramki_;
    int zleZnaki_ = 0;
    int odpytania_ = 0;
    int potwierdzenia_ = 0;
};

class CzytnikUSBSymulowany : public SymulowanyCzytnik {
public:
    ~CzytnikUSBSymulowany() override;
    // The card presented: the five bytes of its raw code, then CR.
    void przylozKarte(const QByteArray& kod);
    // Only these bytes (a code cut short).
    void wyslijBajty(const QByteArray& bajty);

protected:
    void przyjmij(const QByteArray&) override {}
    // The reader window's own timer takes the code, on its own time: a code
    // is with the program once it has been taken.
    qint64 dostarczone(const platform::serial::Traffic& ruch) const override;
};

// The program's clock during an exchange with simulated readers: it stands
// while any of them is not uzgodniony(), and otherwise moves on 10 ms at
// each tick of a 1 ms timer, after `przedKrokiem` (what a test does while
// the program waits). So each wait of the program ends at the same point of
// the exchange however slow the machine is. A reader that never settles (a
// fault of the test) fails the test after a minute and lets the clock go.
class ZegarZaCzytnikami {
public:
    ZegarZaCzytnikami(const QDateTime& start, std::vector<const SymulowanyCzytnik*> czytniki,
                      std::function<void()> przedKrokiem = {});
    ZegarZaCzytnikami(const ZegarZaCzytnikami&) = delete;
    ZegarZaCzytnikami& operator=(const ZegarZaCzytnikami&) = delete;

private:
    void takt();
    std::vector<const SymulowanyCzytnik*> czytniki_;
    std::function<void()> przedKrokiem_;
    QTimer timer_;
    QDeadlineTimer termin_;
    bool zgloszony_ = false;
};

}  // namespace kavtest
