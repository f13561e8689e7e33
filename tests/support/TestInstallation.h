#pragma once

#include "db/Connection.h"
#include "state/Opcje.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kavtest {

// A temporary installation folder for one test, made the way the
// installation tool makes one (UtworzNowaInstalacje): the databases at the
// current layout, the first operator in Osoby. The folder becomes the
// program's: opcje().SciezkaBazowa and the program folder (FolderProgramu) name it
// and ZbudujPolaczenia() has built the connection strings.
//
//   kavtest::TestInstallation installation;            // as after the start-up
//   auto db = installation.terminale();                  // a connection of the test's own
//   db->execute("INSERT INTO Terminale (Numer) VALUES (?)", {"0001"});
//
// Layout::Started (the default) is the folder as the start-up leaves it: the
// folders Profile, zdjecia, notatki and Monitor, the mailbox monitor\klucze.mdb
// (upgraded) and the monitor database monitor\BazaMonitora.mdb (its tables
// made), and the program-wide connections BazaTerminale and BazaKlucze open.
// Layout::Supplied is the folder as the installation tool leaves it: only
// bazy\ with its four databases, nothing open.
//
// The destructor closes the program-wide connections and forgets the program
// folder; the rest of the program state is the test's to reset
// (resetProgramState). Instances are copies of a template made once per test
// program, so they are cheap.
class TestInstallation {
public:
    enum class Layout { Supplied, Started };

    explicit TestInstallation(Layout layout = Layout::Started);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    // The installation folder.
    QString folder() const { return dir_.path(); }
    // Folder + a Windows-style relative path ("\bazy\terminale.mdb").
    QString path(const QString& relative) const;

    // The first operator's login entry: five-digit ID and four-digit PIN.
    static QString firstOperatorEntry();
    static constexpr int kFirstOperatorId = 1;

    // New connections of the test's own to each database (throw DbError when
    // the file is missing, e.g. klucze() of a Supplied installation).
    std::unique_ptr<platform::db::Connection> terminale() const;
    std::unique_ptr<platform::db::Connection> zdarzenia() const;
    std::unique_ptr<platform::db::Connection> konfig() const;
    std::unique_ptr<platform::db::Connection> pusta() const;
    std::unique_ptr<platform::db::Connection> klucze() const;
    std::unique_ptr<platform::db::Connection> monitor() const;
    std::unique_ptr<platform::db::Connection> open(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// The program's start-up on the installation `folder` in a process of its
// own (kavtest-start), its messages written to the test's output; its exit
// code, -1 when it did not end by itself (a failure when it did not end
// within two minutes).
int UruchomStart(const QString& folder);

}  // namespace kavtest
