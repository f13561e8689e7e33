#pragma once

// Work done as another user of the system, for the tests of files shared by a
// group: a user in the installation's group beside another one, or one
// outside it. Other users need root (CI runs the tests as root); their IDs
// are numbers that no account on a test machine has.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kavtest {

using Id = unsigned int;  // a user's or a group's number

constexpr Id GrupaObca = 4242;        // the installation's group when the tests run as root
constexpr Id OperatorA = 4301;        // operators in that group, each with a group of their own
constexpr Id OperatorB = 4302;
constexpr Id OperatorSpozaGrupy = 4303;  // not in it

bool JakoRoot();

// A group of another than the user's own primary one: any (GrupaObca) for
// root, else one of the user's supplementary groups; none when the user has
// no other.
std::optional<Id> GrupaInnaNizWlasna();

// Only on systems with users and groups (POSIX): elsewhere nothing is done
// as another user, and the tests that need it skip.

// Runs `praca` in a child process acting as user `uid` whose primary group
// is its own (the same number) and whose other groups are `grupy`; its
// result is the child's exit code. -1 when the child could not become that
// user (the caller is not root) or ended another way.
int JakoUzytkownik(Id uid, const std::vector<Id>& grupy, const std::function<int()>& praca);

// The arguments that make setpriv(1) run a program as that user.
QStringList SetprivJako(Id uid, const std::vector<Id>& grupy);

Id GrupaPliku(const QString& sciezka);
// The permission bits with the set-group-ID bit (07777 of the mode).
unsigned TrybPliku(const QString& sciezka);

// Gives a folder (made when missing) the group and the mode; true on success.
bool UstawFolder(const QString& sciezka, Id wlasciciel, Id grupa, unsigned tryb);

}  // namespace kavtest
