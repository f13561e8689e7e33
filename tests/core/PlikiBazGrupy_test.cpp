// The database files the program makes in the installation folder belong to
// the operators' group as the installation's own do (0660), whatever umask
// the program was started with: another operator can write them, and make
// them again, the next time.
#include "core/Instalacja.h"
#include "core/KopiaKonfiguracji.h"
#include "core/UsuwanieZdarzen.h"
#include "db/Connection.h"
#include "state/Sesja.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace {

constexpr mode_t Grupy = 0660;

mode_t prawa(const QString& plik)
{
    struct stat info {};
    if (::stat(QFile::encodeName(plik).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

class PlikiBazGrupyTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 14), QTime(10, 0)));
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        poprzednia = ::umask(077);  // as restrictive as a start may be
    }
    void TearDown() override
    {
        ::umask(poprzednia);
        NaInstalacji::TearDown();
    }

    mode_t poprzednia = 0;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(PlikiBazGrupyTest, BackupsArchivesAndTheEmptyEventDatabaseAreTheGroups)
{
    const WynikKopiiKonfiguracji kopia = KopiujBazeKonfiguracji(std::nullopt);
    ASSERT_FALSE(kopia.plikKopii.isEmpty());
    const PrzygotowanieUsuwania usuwanie = PrzygotujUsuwanieZdarzen(stanInstalacji().PolaczenieZdarzenia, {});
    ASSERT_FALSE(usuwanie.blad);

    for (const QString& plik : {kopia.plikKopii, usuwanie.plikKopii, PlikPustejBazyZdarzen()})
        EXPECT_EQ(prawa(plik), Grupy) << plik.toStdString();
}

TEST_F(PlikiBazGrupyTest, AMadeDatabasesJournalAndLockFileAreTheGroupsToo)
{
    const QString plik = installation->path("\\bazy\\nowa.mdb");
    platform::db::Connection::createDatabase(plik);
    EXPECT_EQ(prawa(plik), Grupy);

    platform::db::Connection baza(PolaczenieDoBazy(plik));
    EXPECT_EQ(prawa(installation->path("\\bazy\\nowa.ldb")), Grupy);
    baza.beginTrans();
    baza.execute(QStringLiteral("CREATE TABLE Proba (Pole CHAR(10))"));
    EXPECT_EQ(prawa(plik + QStringLiteral("-journal")), Grupy);
    baza.rollbackTrans();
}

}  // namespace

#endif
