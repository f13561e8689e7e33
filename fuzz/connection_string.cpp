// Connection strings: the Data Source a connection reads from one
// (Connection::dataSourceOf), the form a connection keeps without the
// password (connectionString), and the installation's strings built for a
// database path (PolaczenieDoBazy). The input is a connection string, and
// also a path.
//
// Properties:
// - the kept form names the same Data Source and is kept as it is when set
//   again;
// - a path put into the installation's connection string reads back exactly,
//   be it the whole input or the Data Source read from it, and the kept form
//   of that string holds no password.

#include "core/Instalacja.h"
#include "db/Connection.h"
#include "support/FuzzSupport.h"

using platform::db::Connection;

namespace {

// The installation's password in this run: a connection must never keep it.
const QString Haslo = QStringLiteral("Sekret#77");

QString zachowany(const QString& polaczenie)
{
    Connection c;
    c.setConnectionString(polaczenie);
    return c.connectionString();
}

void sprawdzPolaczenie(const QString& polaczenie)
{
    const QString zrodlo = Connection::dataSourceOf(polaczenie);
    const QString bezHasla = zachowany(polaczenie);
    kavfuzz::require(Connection::dataSourceOf(bezHasla) == zrodlo, "the kept form names the same Data Source",
                     polaczenie + QStringLiteral(" -> ") + bezHasla);
    kavfuzz::require(zachowany(bezHasla) == bezHasla, "the kept form is kept as it is",
                     bezHasla + QStringLiteral(" -> ") + zachowany(bezHasla));
}

void sprawdzSciezke(const QString& sciezka)
{
    const QString polaczenie = PolaczenieDoBazy(sciezka);
    kavfuzz::require(Connection::dataSourceOf(polaczenie) == sciezka, "a path reads back from its connection string",
                     QStringLiteral("[%1] -> [%2]").arg(sciezka, Connection::dataSourceOf(polaczenie)));
    if (!sciezka.contains(Haslo))
        kavfuzz::require(!zachowany(polaczenie).contains(Haslo), "a connection keeps no password", sciezka);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UstawHasloBazy(Haslo);
    const QString tekst = kavfuzz::textOf(data, size);
    sprawdzPolaczenie(tekst);
    sprawdzSciezke(tekst);
    sprawdzSciezke(Connection::dataSourceOf(tekst));
    return 0;
}
