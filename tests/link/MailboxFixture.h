#pragma once

// A test installation with its mailbox database, the program's mailbox
// connection string pointing at it, and the simulated reader program beside it.

#include "core/Globals.h"
#include "core/Instalacja.h"
#include "core/ProgramState.h"
#include "platform/db/Connection.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace kavtest {

class MailboxFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        ZamknijPolaczeniaProgramu();
        ASSERT_TRUE(folder.isValid());
        for (const char* sub : {"bazy", "monitor", "notatki"})
            ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromLatin1(sub)));
        platform::db::Connection::createDatabase(mailboxPath());
        runSchema(":/schema/konfig.sql");
        g().SciezkaBazowa = folder.path();
        g().PolaczenieKlucze = PolaczenieDoBazy(mailboxPath());
        reader = std::make_unique<SimulatedReader>(folder.path());
    }

    void TearDown() override
    {
        reader.reset();
        ZamknijPolaczeniaProgramu();
        resetProgramState();
    }

    QString mailboxPath() const { return folder.path() + QStringLiteral("/monitor/klucze.mdb"); }

    // Runs statements on the mailbox database through a connection of its own.
    void sql(const QString& statement, const QVariantList& params = {})
    {
        platform::db::Connection db(PolaczenieDoBazy(mailboxPath()));
        db.execute(statement, params);
    }

    QTemporaryDir folder;
    std::unique_ptr<SimulatedReader> reader;

private:
    void runSchema(const char* resource)
    {
        QFile file(QString::fromLatin1(resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
        const QString text = QString::fromUtf8(file.readAll());
        platform::db::Connection db(PolaczenieDoBazy(mailboxPath()));
        QString statement;
        for (const QString& line : text.split(u'\n')) {
            if (line.trimmed().startsWith(QLatin1String("--")))
                continue;
            statement += line + u'\n';
            if (line.trimmed().endsWith(u';')) {
                db.execute(statement.trimmed().chopped(1));
                statement.clear();
            }
        }
    }
};

}  // namespace kavtest
