// The CSV export of persons: the file's bytes (the title, the column line,
// each person's fields and a line per device in the order of the device
// names, text 373 for a person in no device), fields holding ";", a double
// quote or a line break quoted, and the save-as routine's question before a
// file is replaced.
#include "persons/EdycjaOsobFixture.h"

#include "files/AnsiText.h"
#include "ui/DataControl.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

namespace kavtest {
namespace {

using platform::ui::MsgResult;

// A description field: the text between blanks in `n` characters, then ";".
QString Pole(const QString& tekst, int n)
{
    return u' ' + tekst.leftJustified(n, u' ', true) + QStringLiteral(" ;");
}

// Fields 3 to 15 of a person without dates, flags or descriptions but the
// department and the function.
QString Opisy(const QString& dzial, const QString& funkcja)
{
    QString pola = Pole(dzial, 20) + Pole(funkcja, 30);
    for (int i = 3; i <= 7; ++i)
        pola += Pole({}, 30);
    return pola + Pole({}, 50);
}

class EksportOsobTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        platform::time::setFixedTime(QDateTime(Dzis, QTime(9, 30, 15)));
    }

    void urzadzenie(const QString& numer, long id, const QString& nazwa, bool aktywny, bool usuniety = false)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, TrybDostepu, Aktywny, ST1, ST2, FL2) "
                           "VALUES (?, ?, ?, 'KARTA', ?, '005', '   ', ?)"),
            {numer, qlonglong(id), nazwa, aktywny, usuniety});
    }

    QByteArray bajty(const QString& plik) const
    {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString plik() const { return katalog.filePath(QStringLiteral("osoby.csv")); }
    QTemporaryDir katalog;
};

TEST_F(EksportOsobTest, TheFileHoldsEachPersonWithALinePerDeviceByName)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral(" Nowak Jan "), .odKiedy = QDate(2024, 1, 1),
           .dzial = QStringLiteral("Kadry"), .funkcja = QStringLiteral("Kierownik")});
    dodaj({.id = 12, .nazwisko = QStringLiteral("Kowal; Ewa"), .aktywny = false,
           .dzial = QStringLiteral("Firma \"Żak\"")});
    urzadzenie(QStringLiteral("0012"), 5, QStringLiteral("Zaplecze; B"), true);
    urzadzenie(QStringLiteral("0013"), 5, QStringLiteral("archiwum"), false);
    urzadzenie(QStringLiteral("0014"), 5, QStringLiteral("Biuro"), true, true);
    FOsoby& f = otworz();
    dialogs->expectSaveFile(plik());

    f.EksportOsob();

    const QString osoba5 = QStringLiteral("00005;") + QStringLiteral("Nowak Jan").leftJustified(30)
        + QStringLiteral(";2024-01-01;;X; ; ;") + Opisy(QStringLiteral("Kadry"), QStringLiteral("Kierownik"));
    const QString osoba12 = QStringLiteral("00012;\"") + QStringLiteral("Kowal; Ewa").leftJustified(30)
        + QStringLiteral("\";;; ; ; ;\" ") + QStringLiteral("Firma \"\"Żak\"\"").leftJustified(22)
        + QStringLiteral(" \";") + Opisy({}, {}).mid(23);
    const QString oczekiwany = f.windowTitle() + QStringLiteral("    Data: 2024-07-15  Godzina: 09:30:15\r\n\r\n")
        + QStringLiteral("ID;Nazwisko,Imię;Od daty;Do daty;A;M;P;Firma;Opis 2;Opis 3;Opis 4;Opis 5;Opis 6;Opis 7;"
                         "Działanie;Numer;Nazwa;Tryb dostępu;A;Uprawnienia\r\n\r\n")
        + osoba5 + QStringLiteral("0013;archiwum;KARTA; ;005;   ;;;;;;\r\n")
        + osoba5 + QStringLiteral("0012;\"Zaplecze; B\";KARTA;X;005;   ;;;;;;\r\n")
        + osoba12 + QStringLiteral("Dana Osoba nie wystepuje w żadnym urządzeniu.\r\n");
    EXPECT_EQ(platform::files::decodeAnsi(bajty(plik())), oczekiwany);
    EXPECT_EQ(bajty(plik()), platform::files::encodeAnsi(oczekiwany));
    EXPECT_EQ(f.BarOsob->value(), 0);
    EXPECT_EQ(f.DatOsoby->absolutePosition(), 1);
    EXPECT_TRUE(f.DataGridOsob->isVisible());
}

// A field holding a line break is quoted like one holding ";", so that a
// reader of the file (the imports among them) keeps the person on one line.
TEST_F(EksportOsobTest, AFieldHoldingALineBreakIsQuoted)
{
    dodaj({.id = 7, .nazwisko = QStringLiteral("Nowak\r\nJan"), .aktywny = false,
           .funkcja = QStringLiteral("Kierownik\nzmiany")});
    FOsoby& f = otworz();
    dialogs->expectSaveFile(plik());

    f.EksportOsob();

    const QString osoba = QStringLiteral("00007;\"") + QStringLiteral("Nowak\r\nJan").leftJustified(30)
        + QStringLiteral("\";;; ; ; ;") + Pole({}, 20) + QStringLiteral("\" ")
        + QStringLiteral("Kierownik\nzmiany").leftJustified(30) + QStringLiteral(" \";") + Opisy({}, {}).mid(23 + 33)
        + QStringLiteral("Dana Osoba nie wystepuje w żadnym urządzeniu.\r\n");
    EXPECT_TRUE(platform::files::decodeAnsi(bajty(plik())).endsWith(QStringLiteral("\r\n\r\n") + osoba));
}

TEST_F(EksportOsobTest, AnEmptyListWritesTheHeadAlone)
{
    FOsoby& f = otworz();
    dialogs->expectSaveFile(plik());
    f.EksportOsob();
    EXPECT_TRUE(platform::files::decodeAnsi(bajty(plik())).endsWith(QStringLiteral("A;Uprawnienia\r\n\r\n")));
}

// An existing file is replaced only after the operator's Yes; a cancelled
// dialog writes nothing.
TEST_F(EksportOsobTest, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    ASSERT_TRUE(platform::files::writeAnsiFile(plik(), QStringLiteral("stary")));

    dialogs->expectSaveFile(std::nullopt);
    f.EksportOsob();
    EXPECT_EQ(bajty(plik()), QByteArray("stary"));

    dialogs->expectSaveFile(plik());
    dialogs->expectMessage(MsgResult::No, QStringLiteral("zastąpić"));
    dialogs->expectSaveFile(std::nullopt);
    f.EksportOsob();
    EXPECT_EQ(bajty(plik()), QByteArray("stary"));

    dialogs->expectSaveFile(plik());
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("zastąpić"));
    f.EksportOsob();
    EXPECT_TRUE(platform::files::decodeAnsi(bajty(plik())).contains(QStringLiteral("00005;Nowak Jan")));
}

// The device part alone, as the export asks for it.
TEST_F(EksportOsobTest, TheDevicePartRepeatsThePrefixBeforeEveryFurtherLine)
{
    urzadzenie(QStringLiteral("0012"), 5, QStringLiteral("Beta"), true);
    urzadzenie(QStringLiteral("0013"), 5, QStringLiteral("Alfa"), false);
    FOsoby& f = otworz();
    EXPECT_EQ(f.DodajUprawnienia(5, QStringLiteral("P;")),
              QStringLiteral("0013;Alfa;KARTA; ;005;   ;;;;;;\r\nP;0012;Beta;KARTA;X;005;   ;;;;;;\r\n"));
    EXPECT_EQ(f.DodajUprawnienia(6, QStringLiteral("P;")),
              QStringLiteral("Dana Osoba nie wystepuje w żadnym urządzeniu.\r\n"));
}

// Characters Windows-1250 has not go into the file as "?", and once it is
// written the message names the persons whose texts held them.
TEST_F(EksportOsobTest, PersonsWhoseTextsWindows1250CantHoldAreNamedOnceTheFileIsWritten)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Łukasz Żak")});
    dodaj({.id = 9, .nazwisko = QStringLiteral("Nguyễn Văn")});
    dodaj({.id = 12, .nazwisko = QStringLiteral("Lis Anna"), .dzial = QStringLiteral("Biuro 東京")});
    FOsoby& f = otworz();
    dialogs->expectSaveFile(plik());
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Windows-1250"));

    f.EksportOsob();

    ASSERT_TRUE(dialogs->verify());
    const QString wiadomosc = dialogs->calls().last().text;
    EXPECT_EQ(dialogs->calls().last().icon, platform::ui::MsgIcon::Exclamation);
    EXPECT_TRUE(wiadomosc.contains(QStringLiteral("\r\n00009 Nguyễn Văn"))) << wiadomosc.toStdString();
    EXPECT_TRUE(wiadomosc.contains(QStringLiteral("\r\n00012 Lis Anna"))) << wiadomosc.toStdString();
    EXPECT_FALSE(wiadomosc.contains(QStringLiteral("00005"))) << wiadomosc.toStdString();
    const QString zapisany = platform::files::decodeAnsi(bajty(plik()));
    EXPECT_TRUE(zapisany.contains(QStringLiteral("00009;Nguy?n Văn"))) << "the file has what the code page holds";
    EXPECT_TRUE(zapisany.contains(QStringLiteral("00005;Łukasz Żak")));
}

}  // namespace
}  // namespace kavtest
