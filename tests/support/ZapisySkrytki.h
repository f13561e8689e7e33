#pragma once

// Records the texts this program writes into one mailbox slot, each at the
// moment it is written, with what a probe of the test's finds at that moment
// (e.g. whether a file is still there). So a test can tell what had happened
// by the time a reply reached the reader program, which the reader program's
// own polling (SimulatedReader) can't.
//
// It watches the program's mailbox connection BazaKlucze(), which the mailbox
// accessor writes through (a temporary trigger and function on that
// connection): the connection must be open when it starts and stay open while
// it lives.
//
//   kavtest::ZapisySkrytki zapisy(SkrytkaKopii, [&] { return QFile::exists(plik); });
//   ... the program writes "STOP", later "KOPIAOK" ...
//   zapisy.teksty() == {"STOP", "KOPIAOK"}; zapisy.zapisy()[1].sonda == false

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace kavtest {

class ZapisySkrytki {
public:
    struct Zapis {
        QString tekst;  // trimmed
        bool sonda = false;
    };

    explicit ZapisySkrytki(int skrytka, std::function<bool()> sonda = [] { return false; });
    ~ZapisySkrytki();
    ZapisySkrytki(const ZapisySkrytki&) = delete;
    ZapisySkrytki& operator=(const ZapisySkrytki&) = delete;

    const std::vector<Zapis>& zapisy() const { return zapisy_; }
    QStringList teksty() const;

private:
    // The connection's function, which the triggers call with the text written.
    static void zapisano(sqlite3_context* kontekst, int, sqlite3_value** argumenty);

    sqlite3* baza_ = nullptr;
    std::function<bool()> sonda_;
    std::vector<Zapis> zapisy_;
};

}  // namespace kavtest
