// The base folder derived from the configuration database the operator picked.
#include "main/FStart.h"

#include <gtest/gtest.h>

TEST(FolderBazowyDlaPliku, IsTheFolderAboveTheFilesFolder)
{
    const struct {
        const char* plik;
        const char* folder;
    } przypadki[] = {
        {"D:\\inst\\bazy\\terminale.mdb", "D:\\inst"},
        {"/srv/kav/inst/bazy/terminale.mdb", "/srv/kav/inst"},
        {"/bazy/terminale.mdb", "/"},
        {"C:\\bazy\\terminale.mdb", "C:\\"},
        {"\\\\serwer\\kav\\bazy\\terminale.mdb", "\\\\serwer\\kav"},
        // A file in a root folder has no folder above its own.
        {"C:\\terminale.mdb", ""},
        {"/terminale.mdb", ""},
        {"terminale.mdb", ""},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(FolderBazowyDlaPliku(QString::fromUtf8(p.plik)), QString::fromUtf8(p.folder)) << p.plik;
}
