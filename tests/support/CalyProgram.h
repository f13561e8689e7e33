#pragma once

// The whole program, as the operator starts it, on a supplied installation
// (the folder as the installation tool leaves it). While the value lives:
// the program's state was put back, an end of the process throws
// ProgramZakonczony, there are no options and no installation state (the
// start-up finds its base folder itself, the program folder being the
// installation's), and the clock is fixed and moves on at every reading, so
// the start-up's pauses pass at once. When it goes, the state is put back
// and the installation removed.
//
//   kavtest::ScopedFakeDialogs dialogs;   // first: the state is put back
//   kavtest::CalyProgram program;         // while the dialogs are scripted
//   program.uruchomIZaloguj(dialogs.fake());

#include "support/TestInstallation.h"

#include <memory>

namespace kavtest {

class FakeDialogService;

class CalyProgram {
public:
    CalyProgram();
    ~CalyProgram();
    CalyProgram(const CalyProgram&) = delete;
    CalyProgram& operator=(const CalyProgram&) = delete;

    TestInstallation& instalacja() const { return *instalacja_; }

    // The start-up (Main) and the installation's first operator's login at
    // the login window, its two messages (the greeting and the reader
    // program's state) answered OK.
    static void uruchomIZaloguj(FakeDialogService& dialogs);

    // The options file the start-up reads: the defaults, in the language of
    // `bazaJezyka` (1000 Polish, 2000 English, 3000 German). The options in
    // memory are left empty, as at the start.
    static void zapiszJezyk(int bazaJezyka);

private:
    std::unique_ptr<TestInstallation> instalacja_;
};

}  // namespace kavtest
