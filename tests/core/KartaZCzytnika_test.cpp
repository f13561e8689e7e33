// The card readers' pure parts: the interface reader's frames, check
// characters and the card field of a reply; the USB reader's raw codes; the
// prefix and "WUL" split; the port answers and the port file LYR-TOK.cfg.
#include "core/KartaZCzytnika.h"
#include "core/ProtokolCzytnika.h"
#include "files/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds text one character per code, so control codes, 0 among them, become ordinary characters
// of the string. Length is counted and not ended by a zero.
QString Bajty(std::initializer_list<int> kody)
{
    QString tekst;
    for (const int kod : kody)
        tekst += QChar(char16_t(kod));
    return tekst;
}

const QString ESC = Bajty({27});

TEST(RamkaCzytnikaTest, CheckCharactersAndFrames)
{
    // The check character is the exclusive or of the command's characters and the closing 3. For
    // ESC "[1q": 27 ^ 91 = 64, ^ 49 = 113, ^ 113 = 0, ^ 3 = 3. An empty command leaves just the 3.
    struct Przypadek {
        QString komenda;
        int znak;
    };
    const Przypadek przypadki[] = {
        {ESC + "[?1q", 60}, {ESC + "[1q", 3}, {ESC + "[2q", 0}, {ESC + "[99q", 27 ^ '[' ^ '9' ^ '9' ^ 'q' ^ 3},
        {QString(), 3},
    };
    for (const auto& [komenda, znak] : przypadki) {
        SCOPED_TRACE(komenda.toStdString());
        EXPECT_EQ(ProtokolCzytnika::ZnakKontrolny(komenda).unicode(), znak);
        // A frame is 2, the command, 3 and the check character. The check character comes after
        // the 3 that it covers.
        EXPECT_EQ(ProtokolCzytnika::RamkaKomendy(komenda), Bajty({2}) + komenda + Bajty({3, znak}));
    }
    // The frame of "[2q" ends with a character 0 that is part of it.
    const QByteArray ramka = ProtokolCzytnika::RamkaKomendy(ESC + "[2q").toLatin1();
    // Seven bytes: 2, the four of the command, 3 and the 0. Code that measured the frame as a
    // zero-ended string would send six and drop the check character.
    EXPECT_EQ(ramka.size(), 7);
    EXPECT_EQ(ramka.back(), '\0');
}

TEST(RamkaCzytnikaTest, AddressingAndAcknowledgement)
{
    // The address is passed on as it stands and only a 5 is put behind it; '@' is 64 and '`' is
    // 96.
    EXPECT_EQ(ProtokolCzytnika::Adresowanie(Bajty({4}) + "@@@@"), Bajty({4, 64, 64, 64, 64, 5}));
    EXPECT_EQ(ProtokolCzytnika::Adresowanie(Bajty({4}) + "``@@"), Bajty({4, 96, 96, 64, 64, 5}));
    EXPECT_EQ(ProtokolCzytnika::Potwierdzenie(), Bajty({16, '1'}));
}

TEST(RamkaCzytnikaTest, AReplyIsOverAtAnyBlockMarker)
{
    struct Przypadek {
        QString odpowiedz;
        bool koniec;
    };
    // Codes 0 to 4 end a reply wherever they stand, first or last. Code 16 doesn't, so an answer
    // of 16 and '0' alone keeps the reader waiting for more.
    const Przypadek przypadki[] = {
        {QString(), false}, {QStringLiteral("0000123"), false}, {Bajty({2}), true}, {Bajty({4}), true},
        {QStringLiteral("ab") + Bajty({0}), true}, {Bajty({1}) + "x", true}, {QStringLiteral("x") + Bajty({3}), true},
        {Bajty({16, '0'}), false},
    };
    for (const auto& [odpowiedz, koniec] : przypadki) {
        SCOPED_TRACE(odpowiedz.toStdString());
        EXPECT_EQ(ProtokolCzytnika::OdpowiedzZakonczona(odpowiedz), koniec);
    }
}

TEST(RamkaCzytnikaTest, CardFieldOfAReply)
{
    // Fourteen characters, the length of the card field. In a reply two more characters stand
    // between the field and the ETX.
    const QString pole = QStringLiteral("12340000567890");
    struct Przypadek {
        const char* nazwa;
        QString odpowiedz;
        std::optional<QString> oczekiwane;
    };
    // The field is found by counting back from the first ETX, positions from 1: it starts 16
    // before it. ETX at 18 gives 2..15 and ETX at 17 gives 1..14. At 16 the start would be 0, so
    // there is no field, however long the rest of the reply is. In "ETX first" a second ETX at 18
    // would fit, but it is not looked at.
    const Przypadek przypadki[] = {
        // 20 characters, the first ETX at 18: the field at 2..15.
        {"ETX at 18", Bajty({2}) + pole + "ab" + Bajty({3, 60}) + "z", pole},
        {"ETX at 17", pole + "ab" + Bajty({3}), pole},
        {"a second ETX later", Bajty({2}) + pole + "ab" + Bajty({3, 3}) + "x", pole},
        {"ETX at 16", pole.mid(1) + "ab" + Bajty({3}) + QStringLiteral("xxxxxxxx"), std::nullopt},
        {"13 characters with ETX", QStringLiteral("000056789") + "ab" + Bajty({3, 0}), std::nullopt},
        {"ETX first", Bajty({3}) + pole + "ab" + Bajty({3}), std::nullopt},
        {"no ETX", Bajty({2}) + pole + "abcdef", std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const auto& [nazwa, odpowiedz, oczekiwane] : przypadki) {
        SCOPED_TRACE(nazwa);
        EXPECT_EQ(ProtokolCzytnika::PoleKarty(odpowiedz), oczekiwane);
    }
}

TEST(KodUSBTest, RawCodesDecodeIntoCardNumbers)
{
    struct Przypadek {
        QByteArray kod;
        QString numer;
    };
    // Each byte is inverted, its bits are put in reverse order, and the two halves become two
    // characters counted up from '0'. F7 inverted is 08, reversed 10, so "10". Values above 9 run
    // on past the digits: 12 gives ED, then B7, which reads ";7", as ';' is '0' + 11. "0000" in
    // front makes up the 14 characters.
    const Przypadek przypadki[] = {
        {QByteArray::fromHex("F7FBFDFEEF"), QStringLiteral("00001020408008")},
        {QByteArray::fromHex("FFFFFFFFFF"), QStringLiteral("00000000000000")},
        {QByteArray::fromHex("123456789A"), QStringLiteral("0000;7=395>1:6")},
        {QByteArray::fromHex("0000000000"), QStringLiteral("0000??????????")},
        // Only the first five bytes count.
        {QByteArray::fromHex("F7FBFDFEEF0D0A"), QStringLiteral("00001020408008")},
    };
    for (const auto& [kod, numer] : przypadki) {
        SCOPED_TRACE(kod.toHex().toStdString());
        EXPECT_EQ(NumerKartyZKodu(kod), numer);
    }
    // Four bytes are too few for a number, and nothing is returned instead of a padded one.
    EXPECT_EQ(NumerKartyZKodu(QByteArray::fromHex("F7FBFDFE")), std::nullopt);
}

TEST(PrefiksKartyTest, FieldSplitAndWul)
{
    struct Przypadek {
        QString pole;
        int dlugosc;
        KartaZCzytnika oczekiwana;
    };
    // The first dlugosc characters are the prefix and the rest is the number, with its leading
    // zeros kept. Length 0 gives an empty prefix and the whole field as number.
    const Przypadek przypadki[] = {
        {QStringLiteral("12340000567890"), 4, {QStringLiteral("1234"), QStringLiteral("0000567890")}},
        {QStringLiteral("99990000567890"), 4, {QStringLiteral("9999"), QStringLiteral("0000567890")}},
        {QStringLiteral("12340000567890"), 0, {QString(), QStringLiteral("12340000567890")}},
        {QStringLiteral("42000000000017"), 2, {QStringLiteral("42"), QStringLiteral("000000000017")}},
    };
    for (const auto& [pole, dlugosc, oczekiwana] : przypadki) {
        SCOPED_TRACE(pole.toStdString() + " " + std::to_string(dlugosc));
        EXPECT_EQ(PodzielPoleKarty(pole, dlugosc), oczekiwana);
    }
    // The number is the given prefix followed by the last eight characters of the field: "77" and
    // "78901234". The first six characters have no effect, as the next case shows with 999999.
    EXPECT_EQ(KartaWUL(QStringLiteral("12345678901234"), QStringLiteral("77")),
              (KartaZCzytnika{QStringLiteral("77"), QStringLiteral("7778901234")}));
    EXPECT_EQ(KartaWUL(QStringLiteral("99999978901234"), QStringLiteral("42")).numer, QStringLiteral("4278901234"));
}

TEST(PortCzytnikaTest, InterfaceAnswers)
{
    struct Przypadek {
        const char* odpowiedz;
        std::optional<int> port;  // nothing: given up; 0: asked again
    };
    // Only an empty answer gives up. Otherwise the number at the start counts, so "12abc" is 12,
    // and a result outside 1..255 asks again. "255.6" is refused and not cut to 255.
    const Przypadek przypadki[] = {
        {"", std::nullopt}, {"1", 1},  {"3.4", 3}, {"7 ", 7},  {"255", 255}, {"12abc", 12},
        {"0", 0},           {"-3", 0}, {"256", 0}, {"abc", 0}, {"0.4", 0},   {"255.6", 0},
    };
    for (const auto& [odpowiedz, port] : przypadki) {
        SCOPED_TRACE(odpowiedz);
        EXPECT_EQ(PortInterfejsuZOdpowiedzi(QString::fromLatin1(odpowiedz)), port);
    }
}

TEST(PortCzytnikaTest, UsbAnswers)
{
    struct Przypadek {
        const char* odpowiedz;
        int port;
    };
    // Here nothing is asked again: an empty, unreadable or out-of-range answer becomes port 1.
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    const Przypadek przypadki[] = {{"7", 7}, {"abc", 1}, {"300", 1}, {"", 1}, {"0", 1}, {"-2", 1}, {"255", 255},
                                   {"2.5", 2}, {"3.5", 4}};
    for (const auto& [odpowiedz, port] : przypadki) {
        SCOPED_TRACE(odpowiedz);
        EXPECT_EQ(PortUSBZOdpowiedzi(QString::fromLatin1(odpowiedz)), port);
    }
}

TEST(PlikPortuTest, BothWrittenFormsLoadTheSamePort)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plik = folder.filePath(QStringLiteral("LYR-TOK.cfg"));
    // No file has been written yet; a missing file reads as no port, not as an error.
    EXPECT_EQ(CzytajPlikPortu(plik), std::nullopt);

    ASSERT_TRUE(ZapiszPlikPortu(12, FormaPortu::Liczba, plik));
    EXPECT_EQ(platform::files::readAnsiFile(plik).value_or(QString()), QStringLiteral("12,\" - numer portu czytnika LYR-TOK\"\r\n"));
    EXPECT_EQ(CzytajPlikPortu(plik), 12);

    // The second form replaces the first in the same file. The port is now in quotes, and the
    // reader has to take both.
    ASSERT_TRUE(ZapiszPlikPortu(12, FormaPortu::Tekst, plik));
    EXPECT_EQ(platform::files::readAnsiFile(plik).value_or(QString()), QStringLiteral("\"12\",\" - numer portu czytnika LYR-TOK\"\r\n"));
    EXPECT_EQ(CzytajPlikPortu(plik), 12);
}

TEST(PlikPortuTest, AFileNamingNoPortIsNoPort)
{
    QTemporaryDir folder;
    const QString plik = folder.filePath(QStringLiteral("LYR-TOK.cfg"));
    // In turn: an empty file, a text that is no number, and the numbers just below and well above
    // the range 1..255.
    for (const char* tresc : {"", "\"abc\"\r\n", "0\r\n", "300,\"x\"\r\n"}) {
        SCOPED_TRACE(tresc);
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tresc);
        // Closed before the reading, since written bytes may still wait in the buffer of an open
        // QFile.
        f.close();
        EXPECT_EQ(CzytajPlikPortu(plik), std::nullopt);
    }
}

}  // namespace
