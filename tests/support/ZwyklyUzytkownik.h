#pragma once

// A check run with the rights of an ordinary user, for whom the permissions
// of files hold (the root user's rights ignore them): in place when the
// tests run as such a user; when they run as root (CI does), in a child
// process that has dropped to the numeric user and group 65534 ("nobody"),
// the check's failures printed there and reported here. `folder` is made
// searchable and readable by every user first, so that the check reaches
// the files in it. Only on systems with fork(); elsewhere the check runs in
// place.

#include <gtest/gtest.h>

#include <QString>

#include <functional>

namespace kavtest {

inline constexpr unsigned ZwyklyUzytkownik = 65534;

::testing::AssertionResult JakoZwyklyUzytkownik(const QString& folder, const std::function<void()>& sprawdzenie);

}  // namespace kavtest
