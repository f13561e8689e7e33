// A picture of the open dialog as the program shows it (the event review's
// choice of another event database) over a folder of backups and exports:
// the files' sizes, types and dates in the interface language, for a person
// to look at (scripts/screenshot.sh open-dialog, in the language
// KAV_ZRZUT_JEZYK names, on the screen KAV_ZRZUT_EKRAN gives).
#include "core/PodajTekst.h"
#include "core/TytulProgramu.h"
#include "state/ProgramState.h"
#include "support/Zrzut.h"
#include "ui/QtDialogService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class ZrzutOknaPlikow : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }
};

TEST_F(ZrzutOknaPlikow, AnOpenDialogListingBackupsAndExports)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    QCoreApplication::setApplicationName(TytulProgramu());
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Archiwum")));
    const struct {
        const char* nazwa;
        qint64 rozmiar;
        QDateTime kiedy;
    } pliki[] = {
        {"Konfig2612282228.mdb", 2457600, {{2026, 12, 28}, {22, 28}}},
        {"202612010815.mdb", 187695104, {{2026, 12, 1}, {8, 15}}},
        {"zdarzenia.mdb", 204472320, {{2026, 12, 28}, {23, 58}}},
        {"osoby.csv", 123456, {{2026, 11, 30}, {17, 5}}},
        {"raport.txt", 980, {{2026, 10, 9}, {9, 9}}},
    };
    for (const auto& p : pliki) {
        QFile f(folder.filePath(QString::fromLatin1(p.nazwa)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(p.rozmiar));
        ASSERT_TRUE(f.setFileTime(p.kiedy, QFileDevice::FileModificationTime));
    }

    bool zapisany = false;
    QTimer zrzut;
    zrzut.setInterval(50);
    QObject::connect(&zrzut, &QTimer::timeout, [&] {
        auto* okno = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!okno)
            return;
        zrzut.stop();
        const auto* lista = okno->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Every file listed with its date (the file model reads the folder
        // on a thread of its own), then the columns fitted.
        const bool wczytany = QTest::qWaitFor(
            [&] {
                int z = 0;
                for (int r = 0; lista && r < lista->model()->rowCount(lista->rootIndex()); ++r)
                    z += !lista->model()->index(r, 3, lista->rootIndex()).data().toString().isEmpty();
                return z == 6;
            },
            60000);
        EXPECT_TRUE(wczytany) << "the folder was never listed";
        QCoreApplication::processEvents();
        zapisany = kavtest::ZapiszZrzut(*okno, plik);
        okno->reject();
    });
    zrzut.start();
    platform::ui::FileDialogOptions opcje;
    opcje.filter = PodajTekst(376) + QStringLiteral("|*.*|*.mdb|*.mdb");
    opcje.initialDir = folder.path();
    platform::ui::QtDialogService().openFileDialog(opcje);
    ASSERT_TRUE(zapisany) << plik.toStdString();
}

}  // namespace
