// Files and folders made in a folder shared with a group are that group's,
// not the creating user's own: folders 02770 (the set-group-ID bit), files
// of the folder's group whatever writes them. A user outside the group is
// told once and writes all the same.
#include "files/CheckedWrite.h"
#include "files/RecordFile.h"
#include "files/SharedAccess.h"
#include "FileTestSupport.h"
#include "support/InnyUzytkownik.h"

#include <QDir>
#include <QFile>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;

namespace {

constexpr unsigned FolderGrupy = 02770;

// A folder of another group than the user's own, without the set-group-ID
// bit (as an administrator may make it), shared with that group.
class FolderInnejGrupy : public filetest::TempFolder {
protected:
    void SetUp() override
    {
        const std::optional<kavtest::Id> inna = kavtest::GrupaInnaNizWlasna();
        if (!inna)
            GTEST_SKIP() << "the user has no group besides its own";
        grupa = *inna;
        folder = path(QStringLiteral("instalacja"));
        ASSERT_TRUE(kavtest::UstawFolder(folder, ::geteuid(), grupa, 0770));
    }

    QString w(const QString& nazwa) const { return folder + u'/' + nazwa; }

    kavtest::Id grupa = 0;
    QString folder;
};

TEST_F(FolderInnejGrupy, WhatIsMadeOrReplacedTakesTheFoldersGroup)
{
    // A file of the user's own group, as an earlier write left it.
    const QString stary = w(QStringLiteral("bramki.cfg"));
    ASSERT_TRUE(replaceFile(stary, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(stary).constData(), uid_t(-1), ::getegid()), 0);

    struct Przypadek {
        const char* co;
        QString plik;
        std::function<bool()> zrob;
    };
    const Przypadek przypadki[] = {
        {"a file replaced", stary, [&] { return replaceFile(stary, "new"); }},
        {"a new file written whole", w(QStringLiteral("ListaDzialow.txt")),
         [&] { return replaceFile(w(QStringLiteral("ListaDzialow.txt")), "x"); }},
        {"a file appended to when missing", w(QStringLiteral("PlikDoWyslania.txt")),
         [&] { return appendToFile(w(QStringLiteral("PlikDoWyslania.txt")), "0001n\r\n"); }},
        {"an empty shared file", w(QStringLiteral("nowa.mdb")),
         [&] { return createSharedFile(w(QStringLiteral("nowa.mdb"))); }},
        {"a record file made", w(QStringLiteral("komunikat.txt")),
         [&] {
             RandomAccessFile plik;
             return plik.open(w(QStringLiteral("komunikat.txt")), 10) && plik.put(1, "0123456789");
         }},
        {"a lock file made", w(QStringLiteral("NieWyslaneDane.lck")),
         [&] { return ExclusiveLock().lock(w(QStringLiteral("NieWyslaneDane.lck"))); }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        ASSERT_TRUE(p.zrob());
        EXPECT_EQ(kavtest::GrupaPliku(p.plik), grupa);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), std::size(przypadki))
        << "no temporary file stays";
}

TEST_F(FolderInnejGrupy, FoldersMadeTakeTheGroupAndTheSetGroupIdBit)
{
    ASSERT_TRUE(makeSharedFolder(w(QStringLiteral("Monitor/Foto"))));
    ASSERT_TRUE(makeSharedFolder(w(QStringLiteral("Monitor/Foto"))));  // there already: fine

    for (const QString& f : {w(QStringLiteral("Monitor")), w(QStringLiteral("Monitor/Foto"))}) {
        EXPECT_EQ(kavtest::GrupaPliku(f), grupa) << f.toStdString();
        EXPECT_EQ(kavtest::TrybPliku(f), FolderGrupy) << f.toStdString();
    }
    // What anyone makes in such a folder later is the group's from the start.
    QFile plik(w(QStringLiteral("Monitor/Foto/foto1.kav")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    EXPECT_EQ(kavtest::GrupaPliku(plik.fileName()), grupa);
}

// Folders that are not a group's (a world-writable one such as /tmp, a
// user's own) keep what the system gives: an export there is nobody's
// business.
TEST_F(FolderInnejGrupy, AFolderOthersMayWriteIsNoGroupsAndNothingIsToldOfIt)
{
    ASSERT_TRUE(kavtest::UstawFolder(folder, ::geteuid(), grupa, 0777));
    int powiadomienia = 0;
    setGroupRefused([&](const QString&, const QString&) { ++powiadomienia; });

    ASSERT_TRUE(replaceFile(w(QStringLiteral("eksport.csv")), "a;b\r\n"));

    EXPECT_EQ(kavtest::GrupaPliku(w(QStringLiteral("eksport.csv"))), ::getegid());
    EXPECT_EQ(powiadomienia, 0);
    setGroupRefused({});
}

// The folder is the operator's own, but its group is one the operator is
// not in: every write succeeds, and the first refusal is told, once.
TEST_F(FolderInnejGrupy, AUserOutsideTheGroupIsToldOnceAndWritesAllTheSame)
{
    if (!kavtest::JakoRoot())
        GTEST_SKIP() << "another user needs root";
    ASSERT_TRUE(kavtest::UstawFolder(folder, kavtest::OperatorSpozaGrupy, grupa, 0770));
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);

    const int wynik = kavtest::JakoUzytkownik(kavtest::OperatorSpozaGrupy, {}, [&] {
        QStringList powiedziane;
        setGroupRefused([&](const QString& sciezka, const QString& nazwaGrupy) {
            powiedziane << sciezka + u' ' + nazwaGrupy;
        });
        const bool zapisane = replaceFile(w(QStringLiteral("bramki.cfg")), "x")
                              && appendToFile(w(QStringLiteral("PlikDoWyslania.txt")), "0001n\r\n")
                              && makeSharedFolder(w(QStringLiteral("KopieBaz")))
                              && createSharedFile(w(QStringLiteral("KopieBaz/kopia.mdb")));
        if (!zapisane)
            return 1;
        const QString oczekiwane =
            QDir::toNativeSeparators(w(QStringLiteral("bramki.cfg"))) + u' ' + QString::number(grupa);
        return powiedziane == QStringList{oczekiwane} ? 0 : 2;
    });

    EXPECT_EQ(wynik, 0) << "1: a write failed, 2: not told exactly once of the first file";
    for (const char* plik : {"bramki.cfg", "PlikDoWyslania.txt", "KopieBaz/kopia.mdb"})
        EXPECT_EQ(kavtest::GrupaPliku(w(QLatin1String(plik))), kavtest::OperatorSpozaGrupy) << plik;
}

// The installation folder has the set-group-ID bit and is the operator's
// own, but of a group the operator is not in (the first start of an
// operator outside the group): the folders made in it take the group and
// the bit from the system and keep them, so that what anyone makes in them
// later, the program's databases too, is the group's.
TEST_F(FolderInnejGrupy, AUserOutsideTheGroupLeavesTheFoldersItMakesTheGroupsWithTheBit)
{
    if (!kavtest::JakoRoot())
        GTEST_SKIP() << "another user needs root";
    ASSERT_TRUE(kavtest::UstawFolder(folder, kavtest::OperatorSpozaGrupy, grupa, FolderGrupy));
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);

    const int wynik = kavtest::JakoUzytkownik(kavtest::OperatorSpozaGrupy, {}, [&] {
        useGroupSharedMode();  // as the program and the installation tool start
        const bool zrobione = makeSharedFolder(w(QStringLiteral("Monitor/Foto"))) && makeSharedFolder(w(QStringLiteral("bazy")))
                              && shareWithGroup(w(QStringLiteral("bazy")))
                              && createSharedFile(w(QStringLiteral("Monitor/klucze.mdb")));
        return zrobione ? 0 : 1;
    });

    EXPECT_EQ(wynik, 0);
    for (const char* podfolder : {"Monitor", "Monitor/Foto", "bazy"}) {
        EXPECT_EQ(kavtest::TrybPliku(w(QLatin1String(podfolder))), FolderGrupy) << podfolder;
        EXPECT_EQ(kavtest::GrupaPliku(w(QLatin1String(podfolder))), grupa) << podfolder;
    }
    EXPECT_EQ(kavtest::GrupaPliku(w(QStringLiteral("Monitor/klucze.mdb"))), grupa);
}

}  // namespace

#endif
