// Two copies of the program started together on an installation that still
// needs its schema upgrade (real processes, kavtest-start): each time every
// database ends complete, as one start alone leaves it.
#include "core/Instalacja.h"
#include "core/NowaInstalacja.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "state/ProgramState.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

using platform::db::Connection;

namespace {

// Every table of a database with its columns and their declared types, in order.
std::map<QString, QStringList> schemat(const QString& sciezka)
{
    Connection db(PolaczenieDoBazy(sciezka));
    std::map<QString, QStringList> tabele;
    platform::db::Statement nazwy(db.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                              "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList lista;
    while (nazwy.step())
        lista << nazwy.column(0).toString();
    for (const QString& tabela : lista) {
        platform::db::Statement kolumny(db.handle(), QStringLiteral("SELECT name, upper(type) FROM pragma_table_info(?)"));
        kolumny.bind({tabela});
        while (kolumny.step())
            tabele[tabela.toLower()] << kolumny.column(0).toString() + u' ' + kolumny.column(1).toString();
    }
    return tabele;
}

// An installation folder as supplied by an older version: its databases at
// the layout before the upgrade, nothing else.
void starsza(const QString& folder)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("bazy")));
    for (const auto& [plik, schematBazy] : {std::pair{"terminale.mdb", "terminale"}, {"zdarzenia.mdb", "zdarzenia"},
                                            {"konfig.mdb", "konfig"}, {"pusta.mdb", "zdarzenia"}})
        UtworzBazeZeSchematu(folder + "/bazy/" + plik, QString::fromLatin1(schematBazy));
}

QProcess* uruchom(const QString& folder, QObject* rodzic)
{
    auto* start = new QProcess(rodzic);
    start->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start->start(QStringLiteral(KAV_BINARY_DIR "/bin/kavtest-start"), {folder});
    return start;
}

TEST(DwaStarty, TwoCopiesStartedTogetherLeaveACompleteSchemaEachTime)
{
    resetProgramState();
    // The layout one start alone leaves.
    const kavtest::TestInstallation wzor;
    const QStringList bazy = {"\\bazy\\terminale.mdb", "\\bazy\\zdarzenia.mdb", "\\Monitor\\klucze.mdb",
                              "\\Monitor\\BazaMonitora.mdb"};
    std::map<QString, std::map<QString, QStringList>> oczekiwane;
    for (const QString& baza : bazy)
        oczekiwane[baza] = schemat(wzor.path(baza));
    resetProgramState();

    for (int proba = 1; proba <= 20; ++proba) {
        SCOPED_TRACE(proba);
        QTemporaryDir folder;
        starsza(folder.path());
        QObject procesy;
        QProcess* pierwszy = uruchom(folder.path(), &procesy);
        QProcess* drugi = uruchom(folder.path(), &procesy);
        for (QProcess* start : {pierwszy, drugi}) {
            ASSERT_TRUE(start->waitForFinished(120000));
            EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(start->exitCode(), 0);
        }
        for (const QString& baza : bazy) {
            const QString sciezka = folder.path() + QString(baza).replace(u'\\', u'/');
            EXPECT_EQ(schemat(sciezka), oczekiwane[baza]) << baza.toStdString();
        }
        Connection klucze(PolaczenieDoBazy(folder.path() + "/Monitor/klucze.mdb"));
        EXPECT_EQ(klucze.scalar("SELECT COUNT(*) FROM klucze WHERE NumerUrzadzenia = '9999'").toInt(), 8);
        Connection monitor(PolaczenieDoBazy(folder.path() + "/Monitor/BazaMonitora.mdb"));
        EXPECT_EQ(monitor.scalar("SELECT COUNT(*) FROM Uprawnienia").toInt(), 1);
    }
}

}  // namespace
