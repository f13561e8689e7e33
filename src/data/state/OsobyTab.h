#pragma once

// The person work table: entries 1..64000, kept for the whole run. A
// configuration read back from a device fills the entry of each person it
// carries (indexed by the person's ID); the import fills one entry per source
// person (indexed by the entry number, which for a device file is the
// person's ID). An entry keeps the fields that a later fill does not set, so
// a person's row made from a received configuration takes the name,
// department and function an import left earlier in the run.
//
// Only the entries that were written exist, and each field knows whether it
// was ever filled (the old record form held NUL characters there).

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// A text field of fixed length: what is written is cut or padded with blanks
// to its width.
template <int N>
class PoleOsobyTab {
public:
    static constexpr int Dlugosc = N;

    bool wypelnione() const { return tekst_.has_value(); }
    // The field's N characters; an empty text while it was never filled.
    QString tekst() const { return tekst_.value_or(QString()); }

    PoleOsobyTab& operator=(const QString& tekst)
    {
        tekst_ = tekst.left(N).leftJustified(N, QLatin1Char(' '));
        return *this;
    }

private:
    std::optional<QString> tekst_;
};

struct WpisOsobyTab {
    PoleOsobyTab<40> Nazwisko;
    PoleOsobyTab<20> Dzial;
    PoleOsobyTab<20> Funkcja;
    PoleOsobyTab<14> Karta;
    PoleOsobyTab<9> Pin;                     // five-digit ID followed by the PIN
    std::optional<std::uint8_t> KodJezyka;   // 0 while never filled
    PoleOsobyTab<15> Jezyk;                  // the language's name
    // The import's own fields.
    PoleOsobyTab<4> Urzadzenie;              // device number
    PoleOsobyTab<32> Stanowiska;             // positions
};

class OsobyTab {
public:
    static constexpr long Pierwszy = 1;
    static constexpr long Ostatni = 64000;

    // Whether `numer` names an entry of the table (1..64000).
    static bool wZakresie(long numer) { return numer >= Pierwszy && numer <= Ostatni; }

    // Entry `numer`; nothing when it was never written or lies outside the table.
    const WpisOsobyTab* wpis(long numer) const;
    // Entry `numer` to write into, made when missing; nullptr outside the table.
    WpisOsobyTab* doZapisu(long numer);

    // Every entry gone (program reset).
    void wyczysc() { wpisy_.clear(); }

private:
    std::map<long, WpisOsobyTab> wpisy_;
};

// The program's person work table (one for the whole run).
OsobyTab& osobyTab();
