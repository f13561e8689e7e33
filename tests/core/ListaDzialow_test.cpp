// The department and firm list read at start.
#include "core/ListaDzialow.h"

#include "files/AnsiText.h"
#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanInstalacji.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class ListaDzialowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        resetProgramState();
        opcje().SciezkaBazowa = folder.path();
    }
    void TearDown() override { resetProgramState(); }

    void zapiszListe(const QStringList& linie)
    {
        ASSERT_TRUE(platform::files::writeAnsiLines(folder.filePath(QStringLiteral("ListaDzialow.txt")), linie));
    }

    static QStringList dzialy(int ile)
    {
        QStringList linie;
        for (int i = 1; i <= ile; ++i)
            linie << QStringLiteral("\"Dział %1\"").arg(i);
        return linie;
    }

    QTemporaryDir folder;
    kavtest::ScopedFakeDialogs dialogs;
};

}  // namespace

TEST_F(ListaDzialowTest, MoreThan255EntriesKeepTheFirst255AfterAMessage)
{
    zapiszListe(dzialy(300));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Przekroczono liczbę działów/firm."));

    WczytajListeDzialow();

    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls().first().icon, MsgIcon::Critical);
    EXPECT_EQ(stanInstalacji().ListaDzialow[1], QStringLiteral("Dział 1"));
    EXPECT_EQ(stanInstalacji().ListaDzialow[255], QStringLiteral("Dział 255"));
    EXPECT_TRUE(stanInstalacji().ListaDzialow[0].isEmpty());
}

TEST_F(ListaDzialowTest, ExactlyFullListGivesNoMessage)
{
    zapiszListe(dzialy(255));
    WczytajListeDzialow();
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(stanInstalacji().ListaDzialow[255], QStringLiteral("Dział 255"));
}

TEST_F(ListaDzialowTest, BlankEntryEndsTheList)
{
    for (const QString& pusty : {QString(), QStringLiteral("\"\""), QStringLiteral("\"   \"")}) {
        stanInstalacji().ListaDzialow[3] = QStringLiteral("z poprzedniego odczytu");
        zapiszListe({QStringLiteral("\"Księgowość\""), QStringLiteral("\"Firma, sp. z o.o.\""), pusty,
                     QStringLiteral("\"Magazyn\"")});

        WczytajListeDzialow();

        EXPECT_EQ(stanInstalacji().ListaDzialow[1], QStringLiteral("Księgowość"));
        EXPECT_EQ(stanInstalacji().ListaDzialow[2], QStringLiteral("Firma, sp. z o.o."));
        EXPECT_TRUE(stanInstalacji().ListaDzialow[3].isEmpty()) << "third line " << pusty.toStdString();
        EXPECT_TRUE(stanInstalacji().ListaDzialow[4].isEmpty());
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(ListaDzialowTest, MissingFileLeavesTheListEmptyWithoutAMessage)
{
    stanInstalacji().ListaDzialow[1] = QStringLiteral("stary");
    WczytajListeDzialow();
    EXPECT_TRUE(stanInstalacji().ListaDzialow[1].isEmpty());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}
