#pragma once

// Serialises, across every process that shares an installation (copies of
// this program on this and other computers), the steps that create or upgrade
// the installation's databases: two copies started together must not both
// build the mailbox or both run the schema upgrade. The lock is the file
// "bazy\kavkon.lock" of the installation, taken exclusively. Nested holders
// in one process share it.
//
//   const BlokadaInstalacji blokada;  // waits for another process, at most the busy time-out
//   ... create or upgrade ...

#include <QString>

class BlokadaInstalacji {
public:
    // Waits up to `limitSekund` for the lock. When it can't be had in that
    // time (another process hangs in its start-up) the work goes on without
    // it: each database change still runs in its own transaction.
    explicit BlokadaInstalacji(int limitSekund = 30);
    ~BlokadaInstalacji();
    BlokadaInstalacji(const BlokadaInstalacji&) = delete;
    BlokadaInstalacji& operator=(const BlokadaInstalacji&) = delete;

    bool wzieta() const { return wzieta_; }

    // The lock file of the installation.
    static QString sciezka();

private:
    bool wzieta_ = false;
};
