// The save-as routine of the exports: the save dialog as it is offered, the
// question before an existing file is replaced, the text written byte for
// byte in Windows-1250, and a file that can't be written reported with the
// old file left whole.

#include "events/Eksportuj.h"

#include "files/AnsiText.h"
#include "files/Spool.h"
#include "state/ProgramState.h"
#include "state/StanEksportu.h"
#include "support/FakeDialogService.h"
#include "support/PelnyDysk.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using kavtest::DialogKind;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

QByteArray Zawartosc(const QString& plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

void Zapisz(const QString& plik, const QByteArray& bajty)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}

class EksportujTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    QString plik(const QString& nazwa) const { return katalog.filePath(nazwa); }

    QTemporaryDir katalog;
    kavtest::ScopedFakeDialogs dialogs;
};

// The text as it is, Polish letters as Windows-1250 bytes, no byte-order
// mark, nothing added; an empty text gives an empty file.
TEST_F(EksportujTest, WritesTheTextUnchangedInWindows1250)
{
    struct Przypadek {
        const char* nazwa;
        QString tekst;
        QByteArray bajty;
    };
    const Przypadek przypadki[] = {
        {"Polish letters", QStringLiteral("Zażółć;gęślą\r\njaźń;ŁĆŚŹŻ"),
         QByteArray("Za\xbf\xf3\xb3\xe6;g\xea\x9cl\xb9\r\nja\x9f\xf1;\xa3\xc6\x8c\x8f\xaf")},
        {"own line ends kept, none added", QStringLiteral("a\rb\nc\r\n\r\n"), QByteArray("a\rb\nc\r\n\r\n")},
        {"an empty text", QString(), QByteArray()},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const QString cel = plik(QString::fromUtf8(p.nazwa) + QStringLiteral(".csv"));
        dialogs->expectSaveFile(cel);

        EXPECT_TRUE(Eksportuj(p.tekst));

        EXPECT_EQ(Zawartosc(cel), p.bajty);
    }
}

TEST_F(EksportujTest, TheSaveDialogOffersTheLastNameAndCsv)
{
    const QString pierwszy = plik(QStringLiteral("pierwszy.csv"));
    dialogs->expectSaveFile(pierwszy);
    dialogs->expectSaveFile(std::nullopt);

    EXPECT_TRUE(Eksportuj(QStringLiteral("x")));
    EXPECT_FALSE(Eksportuj(QStringLiteral("y")));

    const QList<kavtest::DialogCall> okna = dialogs->calls(DialogKind::SaveFile);
    ASSERT_EQ(okna.size(), 2);
    EXPECT_EQ(okna[0].file.filter, QStringLiteral("Wszystkie pliki  |*.*|*.csv|*.csv"));
    EXPECT_EQ(okna[0].file.filterIndex, 2);
    EXPECT_EQ(okna[0].file.initialDir, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(okna[0].file.fileName.isEmpty());
    EXPECT_EQ(okna[1].file.fileName, pierwszy);
    EXPECT_EQ(stanEksportu().OstatniPlik, pierwszy);
    EXPECT_EQ(Zawartosc(pierwszy), QByteArray("x"));
}

// An existing file: Yes replaces it; No asks for a name again, where a
// cancel writes nothing and shows nothing more.
TEST_F(EksportujTest, AnExistingFileIsReplacedOnlyOnYes)
{
    const QString istniejacy = plik(QStringLiteral("raport.csv"));
    const QString pytanie = QStringLiteral("Czy chcesz zastąpić ten plik ?\r\n") + istniejacy;
    Zapisz(istniejacy, "stary");

    dialogs->expectSaveFile(istniejacy);
    dialogs->expectMessage(MsgResult::No, pytanie);
    dialogs->expectSaveFile(std::nullopt);
    EXPECT_FALSE(Eksportuj(QStringLiteral("nowy")));
    EXPECT_EQ(Zawartosc(istniejacy), QByteArray("stary"));

    dialogs->expectSaveFile(istniejacy);
    dialogs->expectMessage(MsgResult::No, pytanie);
    dialogs->expectSaveFile(plik(QStringLiteral("inny.csv")));
    EXPECT_TRUE(Eksportuj(QStringLiteral("inny")));
    EXPECT_EQ(Zawartosc(istniejacy), QByteArray("stary"));
    EXPECT_EQ(Zawartosc(plik(QStringLiteral("inny.csv"))), QByteArray("inny"));

    dialogs->expectSaveFile(istniejacy);
    dialogs->expectMessage(MsgResult::Yes, pytanie);
    EXPECT_TRUE(Eksportuj(QStringLiteral("nowy")));
    EXPECT_EQ(Zawartosc(istniejacy), QByteArray("nowy"));

    for (const kavtest::DialogCall& okno : dialogs->calls(DialogKind::Message)) {
        EXPECT_EQ(okno.buttons, MsgButtons::YesNo);
        EXPECT_EQ(okno.icon, MsgIcon::None);
        EXPECT_TRUE(okno.title.isEmpty());
    }
}

// A file that can't be written: the reason is shown, what stood at the path
// stays as it was, and no temporary file is left behind.
TEST_F(EksportujTest, AFailedWriteIsReportedAndLeavesWhatWasThere)
{
    QDir(katalog.path()).mkpath(QStringLiteral("folder.csv"));
    QDir(katalog.path()).mkpath(QStringLiteral("zamkniety"));
    Zapisz(plik(QStringLiteral("zamkniety/raport.csv")), "stary");
    const bool wolnoWszedzie = QFileInfo(QDir::rootPath()).isWritable();
    if (!wolnoWszedzie)
        QFile::setPermissions(plik(QStringLiteral("zamkniety")), QFile::ReadOwner | QFile::ExeOwner);

    struct Przypadek {
        const char* nazwa;
        QString cel;
        bool istnieje;
    };
    const Przypadek przypadki[] = {
        {"a folder that does not exist", plik(QStringLiteral("brak/raport.csv")), false},
        {"a folder in the file's place", plik(QStringLiteral("folder.csv")), true},
        {"a folder that can't be written", plik(QStringLiteral("zamkniety/raport.csv")), true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (QString::fromUtf8(p.nazwa).contains(QLatin1String("can't")) && wolnoWszedzie)
            continue;  // whoever may write anywhere can write there too
        const QStringList przed = QDir(katalog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        dialogs->expectSaveFile(p.cel);
        if (p.istnieje)
            dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz zastąpić"));
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać pliku ") + p.cel);

        EXPECT_FALSE(Eksportuj(QStringLiteral("nowy")));

        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
        EXPECT_EQ(QDir(katalog.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), przed);
    }
    EXPECT_TRUE(QFileInfo(plik(QStringLiteral("folder.csv"))).isDir());
    EXPECT_EQ(QDir(plik(QStringLiteral("zamkniety"))).entryList(QDir::Files), QStringList{QStringLiteral("raport.csv")});
    EXPECT_EQ(Zawartosc(plik(QStringLiteral("zamkniety/raport.csv"))), QByteArray("stary"));
    QFile::setPermissions(plik(QStringLiteral("zamkniety")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A full disk: the export that does not fit is reported, and the file it
// was to replace stays whole; a text gathered in a temporary file before
// the disk filled up, too.
TEST_F(EksportujTest, AFullDiskIsReportedAndTheOldFileStaysWhole)
{
    KAVTEST_WYMAGA_PELNEGO_DYSKU();
    const QByteArray stary = QByteArray("stary eksport;1;2;3\r\n").repeated(20);
    const QString nowy = QStringLiteral("nowy eksport;1;2;3\r\n").repeated(400);
    platform::files::Spool zebrany;
    ASSERT_TRUE(zebrany.open());
    ASSERT_TRUE(zebrany.write(platform::files::encodeAnsi(nowy)) && zebrany.flush());
    struct Przypadek {
        const char* nazwa;
        std::function<bool()> eksport;
    };
    const Przypadek przypadki[] = {
        {"a text", [&] { return Eksportuj(nowy); }},
        {"a text in a temporary file", [&] { return Eksportuj(zebrany); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zapisz(plik(QStringLiteral("zdarzenia.csv")), stary);
        dialogs->expectSaveFile(plik(QStringLiteral("zdarzenia.csv")));
        dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz zastąpić"));
        dialogs->expectMessage(MsgResult::OK,
                               QStringLiteral("Nie można zapisać pliku ") + plik(QStringLiteral("zdarzenia.csv")));
        bool zapisany = true;
        {
            kavtest::PelnyDysk dysk(100);
            zapisany = p.eksport();
        }
        EXPECT_FALSE(zapisany);
        EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
        EXPECT_EQ(Zawartosc(plik(QStringLiteral("zdarzenia.csv"))), stary);
        EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), QStringList{QStringLiteral("zdarzenia.csv")});
    }
    // With room, the gathered text is copied byte for byte.
    dialogs->expectSaveFile(plik(QStringLiteral("zdarzenia.csv")));
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz zastąpić"));
    EXPECT_TRUE(Eksportuj(zebrany));
    EXPECT_EQ(Zawartosc(plik(QStringLiteral("zdarzenia.csv"))), platform::files::encodeAnsi(nowy));
}

// A text gathered in a temporary file is written whole, in any size, and
// can be saved again; a temporary file that meets a full disk says so and
// takes nothing more.
TEST_F(EksportujTest, ATextGatheredInATemporaryFile)
{
    QByteArray oczekiwane;
    platform::files::Spool zebrany;
    ASSERT_TRUE(zebrany.open());
    for (int i = 0; i < 30000; ++i) {
        const QByteArray linia = platform::files::encodeAnsi(QStringLiteral("%1;Żółć;\"x\";;\r\n").arg(i));
        oczekiwane += linia;
        ASSERT_TRUE(zebrany.write(linia));
    }
    EXPECT_EQ(zebrany.size(), oczekiwane.size());
    for (const char* nazwa : {"pierwszy.csv", "drugi.csv"}) {
        dialogs->expectSaveFile(plik(QString::fromLatin1(nazwa)));
        EXPECT_TRUE(Eksportuj(zebrany));
        EXPECT_EQ(Zawartosc(plik(QString::fromLatin1(nazwa))), oczekiwane);
    }

    if (!kavtest::PelnyDysk::dostepny())
        return;
    platform::files::Spool pelny;
    ASSERT_TRUE(pelny.open());
    bool zapisano = true;
    {
        kavtest::PelnyDysk dysk(1000);
        for (int i = 0; i < 2000 && zapisano; ++i)
            zapisano = pelny.write(QByteArray(1000, 'x'));
    }
    EXPECT_FALSE(zapisano);
    EXPECT_FALSE(pelny.isOpen());
    EXPECT_FALSE(pelny.errorString().isEmpty());
    EXPECT_FALSE(pelny.write("y"));
}

}  // namespace
