// The runtime's sequential form (SequentialReader), the reader under the
// options file, the department list and the small files beside them.
//
// Properties:
// - every read makes progress: a file of n characters gives at most n + 1
//   items, whatever type they are read into;
// - atEnd() and next() agree;
// - what was read, written again with SequentialWriter, reads back alike
//   (a double quote in a text comes back as an apostrophe, the form has no
//   escape; a bare text comes back quoted).

#include "files/AnsiText.h"
#include "files/SequentialFile.h"
#include "support/FuzzSupport.h"

#include <QFileInfo>

#include <cmath>
#include <functional>

using platform::files::SequentialReader;
using platform::files::SequentialToken;
using platform::files::SequentialWriter;
using Kind = SequentialToken::Kind;

namespace {

SequentialReader otworz(const QString& sciezka)
{
    SequentialReader reader;
    kavfuzz::require(reader.open(sciezka), "the written input can be opened", reader.errorString());
    return reader;
}

// Reads the whole file one item at a time with `read`.
void czytajDoKonca(const QString& sciezka, const char* typ, const std::function<void(SequentialReader&)>& read)
{
    SequentialReader reader = otworz(sciezka);
    const qint64 limit = QFileInfo(sciezka).size() + 1;
    for (qint64 n = 0; !reader.atEnd(); ++n) {
        kavfuzz::require(n <= limit, "reading makes progress", QString::fromLatin1(typ));
        read(reader);
    }
    kavfuzz::require(!reader.next(), "no item is left at the end", QString::fromLatin1(typ));
}

template <typename T>
void czytajJako(const QString& sciezka, const char* typ)
{
    czytajDoKonca(sciezka, typ, [](SequentialReader& reader) {
        T wartosc{};
        const bool ok = reader.read(wartosc);
        if constexpr (std::is_floating_point_v<T>)
            kavfuzz::require(!ok || std::isfinite(wartosc), "a number read is finite");
    });
}

QList<SequentialToken> elementy(const QString& sciezka)
{
    QList<SequentialToken> wynik;
    czytajDoKonca(sciezka, "token", [&](SequentialReader& reader) {
        const std::optional<SequentialToken> token = reader.next();
        kavfuzz::require(token.has_value(), "an item is there while atEnd() is false");
        wynik.append(*token);
    });
    return wynik;
}

// A text as the writer leaves it: in the file's code page, without double quotes.
QString jakZapisany(const QString& tekst)
{
    return platform::files::decodeAnsi(platform::files::encodeAnsi(tekst)).replace(u'"', u'\'');
}

bool jestTekstem(Kind kind)
{
    return kind == Kind::Quoted || kind == Kind::Bare;
}

QString opis(const SequentialToken& token)
{
    return QStringLiteral("kind %1 text [%2] %3 %4")
        .arg(int(token.kind))
        .arg(token.text)
        .arg(token.boolean)
        .arg(token.dateTime.toString(Qt::ISODate));
}

void zapisz(SequentialWriter& writer, const SequentialToken& token)
{
    switch (token.kind) {
    case Kind::Quoted:
    case Kind::Bare:
        writer.write(token.text);
        break;
    case Kind::Boolean:
        writer.write(token.boolean);
        break;
    case Kind::Date:
        writer.write(token.dateTime);
        break;
    case Kind::Null:
        writer.write(QDateTime());  // written as #NULL#
        break;
    }
}

bool takiSam(const SequentialToken& zapisany, const SequentialToken& przeczytany)
{
    if (jestTekstem(zapisany.kind))
        return przeczytany.kind == Kind::Quoted && przeczytany.text == jakZapisany(zapisany.text);
    if (zapisany.kind != przeczytany.kind)
        return false;
    if (zapisany.kind == Kind::Boolean)
        return zapisany.boolean == przeczytany.boolean;
    if (zapisany.kind == Kind::Date)
        return zapisany.dateTime == przeczytany.dateTime;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sciezka = kavfuzz::writeInput(QStringLiteral("plik.txt"), data, size);

    czytajJako<QString>(sciezka, "text");
    czytajJako<bool>(sciezka, "Boolean");
    czytajJako<double>(sciezka, "double");
    czytajJako<QDateTime>(sciezka, "date");
    czytajJako<std::uint8_t>(sciezka, "byte");
    czytajJako<std::int16_t>(sciezka, "16-bit");
    czytajJako<int>(sciezka, "32-bit");
    czytajJako<long>(sciezka, "long");

    // Written back one item a line.
    const QList<SequentialToken> przeczytane = elementy(sciezka);
    const QString kopia = kavfuzz::workFile(QStringLiteral("kopia.txt"));
    SequentialWriter writer;
    kavfuzz::require(writer.open(kopia), "the copy can be written", writer.errorString());
    for (const SequentialToken& token : przeczytane)
        zapisz(writer, token);
    kavfuzz::require(writer.close(), "the copy can be written", writer.errorString());

    const QList<SequentialToken> ponownie = elementy(kopia);
    kavfuzz::require(ponownie.size() == przeczytane.size(), "a written file has as many items as were written",
                     QStringLiteral("%1 written, %2 read").arg(przeczytane.size()).arg(ponownie.size()));
    for (qsizetype i = 0; i < przeczytane.size(); ++i)
        kavfuzz::require(takiSam(przeczytane[i], ponownie[i]), "an item written reads back alike",
                         opis(przeczytane[i]) + QStringLiteral(" came back as ") + opis(ponownie[i]));
    return 0;
}
