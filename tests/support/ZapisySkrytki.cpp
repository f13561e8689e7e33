/*
 * Hooks the program's open SQLite connection so that a write to one slot of table klucze calls
 * back into this object. The constructor registers an SQL function that carries the object's
 * address, and two temporary triggers pass it the new text; zapisano stores that with the probe's
 * result. The trigger and function names are fixed, so one instance at a time can watch a
 * connection.
 */
#include "support/ZapisySkrytki.h"

#include "core/Instalacja.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>

namespace kavtest {

namespace {

const char* const Funkcja = "kavtest_zapis_skrytki";

void Wykonaj(sqlite3* baza, const QString& sql)
{
    char* blad = nullptr;
    if (sqlite3_exec(baza, sql.toUtf8().constData(), nullptr, nullptr, &blad) != SQLITE_OK)
        ADD_FAILURE() << sql.toStdString() << ": " << (blad ? blad : "?");
    sqlite3_free(blad);
}

}  // namespace

ZapisySkrytki::ZapisySkrytki(int skrytka, std::function<bool()> sonda)
    : sonda_(std::move(sonda))
{
    if (!BazaKlucze().isOpen()) {
        ADD_FAILURE() << "the program's mailbox connection is not open";
        // baza_ stays null, so the destructor leaves the connection alone.
        return;
    }
    baza_ = BazaKlucze().handle();
    sqlite3_create_function(baza_, Funkcja, 1, SQLITE_UTF8, this, &ZapisySkrytki::zapisano, nullptr, nullptr);
    // Slot 7 is matched as '007'. An update that writes the same text again still fires the
    // trigger, so repeats are recorded.
    const QString warunek = QStringLiteral("WHEN NEW.NumerUrzadzenia = '9999' AND NEW.NRST = '%1' "
                                           "BEGIN SELECT %2(NEW.TXT); END")
                                .arg(skrytka, 3, 10, QLatin1Char('0'))
                                .arg(QLatin1String(Funkcja));
    Wykonaj(baza_, QStringLiteral("CREATE TEMP TRIGGER kavtest_skrytka_u AFTER UPDATE ON main.klucze ") + warunek);
    Wykonaj(baza_, QStringLiteral("CREATE TEMP TRIGGER kavtest_skrytka_i AFTER INSERT ON main.klucze ") + warunek);
}

ZapisySkrytki::~ZapisySkrytki()
{
    // Only while the connection is the one watched.
    if (!baza_ || !BazaKlucze().isOpen() || BazaKlucze().handle() != baza_)
        return;
    // The triggers go first: one left behind would make later writes to the slot fail once the
    // function is gone.
    Wykonaj(baza_, QStringLiteral("DROP TRIGGER IF EXISTS temp.kavtest_skrytka_u"));
    Wykonaj(baza_, QStringLiteral("DROP TRIGGER IF EXISTS temp.kavtest_skrytka_i"));
    sqlite3_create_function(baza_, Funkcja, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

QStringList ZapisySkrytki::teksty() const
{
    QStringList wynik;
    for (const Zapis& zapis : zapisy_)
        wynik << zapis.tekst;
    return wynik;
}

void ZapisySkrytki::zapisano(sqlite3_context* kontekst, int, sqlite3_value** argumenty)
{
    auto* zapisy = static_cast<ZapisySkrytki*>(sqlite3_user_data(kontekst));
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(argumenty[0]));
    // Runs inside the program's write, before that statement has finished. A NULL text is stored
    // as an empty one.
    zapisy->zapisy_.push_back({QString::fromUtf8(tekst ? tekst : "").trimmed(), zapisy->sonda_()});
    sqlite3_result_null(kontekst);
}

}  // namespace kavtest
