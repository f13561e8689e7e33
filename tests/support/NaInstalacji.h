#pragma once

// A test on a fresh test installation of its own: the program's state is put
// back before the installation is made and after it is gone. Fixtures that
// need more (the simulated reader, a time, rows) add it in their own SetUp
// after this one's, and let go of it in their own TearDown before this one's.

#include "state/ProgramState.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavtest {

class NaInstalacji : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        installation = std::make_unique<TestInstallation>();
    }

    void TearDown() override
    {
        installation.reset();
        resetProgramState();
    }

    std::unique_ptr<TestInstallation> installation;
};

}  // namespace kavtest
