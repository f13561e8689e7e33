/*
 * Judges a check that returns nothing by comparing the number of failed parts gtest holds for the
 * running test before and after it. For root the comparison happens in the child, and only its
 * exit code comes back.
 */
#include "support/ZwyklyUzytkownik.h"

#include "support/InnyUzytkownik.h"

#include <QFile>

#include <cstdio>

namespace kavtest {

namespace {

// The failed parts of the running test so far.
int Niepowodzenia()
{
    const ::testing::TestResult* wynik = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int ile = 0;
    for (int i = 0; i < wynik->total_part_count(); ++i)
        ile += wynik->GetTestPartResult(i).failed() ? 1 : 0;
    return ile;
}

// True when `sprawdzenie` failed a part of the test.
bool Zawiodlo(const std::function<void()>& sprawdzenie)
{
    // Earlier failures don't count against the check: with 2 before, 2 after passes and 3 fails.
    const int przed = Niepowodzenia();
    sprawdzenie();
    return Niepowodzenia() > przed;
}

}  // namespace

::testing::AssertionResult JakoZwyklyUzytkownik(const QString& folder, const std::function<void()>& sprawdzenie)
{
    // Adds bits to the folder's own permissions only, not to its files or parents, and doesn't
    // restore them afterwards.
    if (!QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther
                                           | QFile::ReadGroup | QFile::ExeGroup))
        return ::testing::AssertionFailure() << "can't open " << folder.toStdString() << " to every user";
    if (!JakoRoot()) {
        if (Zawiodlo(sprawdzenie))
            return ::testing::AssertionFailure() << "the check failed";
        return ::testing::AssertionSuccess();
    }
    const int kod = JakoUzytkownik(ZwyklyUzytkownik, {}, [&] {
        const bool zawiodlo = Zawiodlo(sprawdzenie);
        // Writes out buffered stdio here, so the printed failures don't depend on how the child
        // ends.
        std::fflush(nullptr);
        return zawiodlo ? 1 : 0;
    });
    if (kod == 0)
        return ::testing::AssertionSuccess();
    // Negative codes can't come from the check, which yields 0 or 1.
    if (kod < 0)
        return ::testing::AssertionFailure() << "the child could not become user " << ZwyklyUzytkownik
                                             << " or did not end";
    return ::testing::AssertionFailure() << "the check failed as user " << ZwyklyUzytkownik
                                         << " (its failures are printed above)";
}

}  // namespace kavtest
