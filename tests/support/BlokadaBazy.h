#pragma once

// A database file locked by another process, as another copy of the program
// or another program (a backup tool, a long transaction) holds it: the
// sqlite3 program begins a transaction on it and keeps it open until the
// object ends (or until it is told to end the transaction).

#include <QProcess>
#include <QString>

namespace kavtest {

class BlokadaBazy {
public:
    enum class Rodzaj {
        Zapis,      // BEGIN IMMEDIATE: nobody else writes; readers read
        Wylaczna,   // BEGIN EXCLUSIVE: nobody else reads or writes
    };

    // Returns once the lock is held; `wzieta()` is false when the sqlite3
    // program could not be started or did not take the lock within a minute.
    BlokadaBazy(const QString& plik, Rodzaj rodzaj);
    ~BlokadaBazy();
    BlokadaBazy(const BlokadaBazy&) = delete;
    BlokadaBazy& operator=(const BlokadaBazy&) = delete;

    bool wzieta() const { return wzieta_; }

    // Runs SQL statements (each ended by ';') in the sqlite3 program, in its
    // transaction while that lasts ("COMMIT;" ends it); true once they ran,
    // false when the program did not get through them within a minute.
    bool wykonaj(const QByteArray& polecenia);

    // Runs `polecenia` (SQL statements, each ended by ";") in the transaction
    // held, commits them and lets go of the lock, as another computer ends
    // its write; returns once the sqlite3 program has ended.
    void zatwierdz(const QByteArray& polecenia);

private:
    void zakoncz();

    QProcess proces_;
    bool wzieta_ = false;
};

}  // namespace kavtest
