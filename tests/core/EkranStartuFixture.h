#pragma once

// The start screen's ground: a test installation of its own, the clock fixed
// and moving on at every reading, so the start screen's animation passes at
// once, and the scripted dialogs in place.

#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavtest {

class EkranStartuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        instalacja = std::make_unique<TestInstallation>();
        platform::time::setFixedTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 100);
    }
    void TearDown() override
    {
        resetProgramState();
        instalacja.reset();
    }

    std::unique_ptr<TestInstallation> instalacja;
    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
