#pragma once

// A test installation as the start-up leaves it (mailbox connection open) with
// the simulated reader program working beside it.

#include "state/ProgramState.h"
#include "support/NaInstalacji.h"
#include "support/SimulatedReader.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavtest {

class MailboxFixture : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        reader = std::make_unique<SimulatedReader>(installation->folder());
    }

    void TearDown() override
    {
        reader.reset();
        NaInstalacji::TearDown();
    }

    QString mailboxPath() const { return installation->path(QStringLiteral("\\Monitor\\klucze.mdb")); }

    // Runs a statement on the mailbox database through a connection of the test's own.
    void sql(const QString& statement, const QVariantList& params = {})
    {
        installation->klucze()->execute(statement, params);
    }

    std::unique_ptr<SimulatedReader> reader;
};

}  // namespace kavtest
