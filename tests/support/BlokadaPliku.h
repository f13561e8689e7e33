#pragma once

// A file's lock held by another process, as another computer's copy of the
// program holds it while it appends to a shared file (files/CheckedWrite.h:
// an exclusive fcntl lock of the whole file): a child process makes the
// file when missing, takes the lock, appends `dopisz` under it, and keeps
// the lock until zwolnij() or the end of the object; it lets go by itself
// after two minutes, so that a program that waits for the lock without a
// limit is held back for a while but never for ever. The file is not
// removed. Only where the system has fork() and fcntl locks
// (kavtest::BlokadaPliku::dostepna()).

#include <QByteArray>
#include <QString>

namespace kavtest {

class BlokadaPliku {
public:
    // Returns once the lock is held; `wzieta()` is false when the child
    // could not take it within a minute.
    explicit BlokadaPliku(const QString& plik, const QByteArray& dopisz = {});
    ~BlokadaPliku();
    BlokadaPliku(const BlokadaPliku&) = delete;
    BlokadaPliku& operator=(const BlokadaPliku&) = delete;

    bool wzieta() const { return wzieta_; }
    // Lets the lock go and waits for the child's end.
    void zwolnij();

    static bool dostepna();

private:
    int dziecko_ = -1;
    int doDziecka_ = -1;  // closed: the child lets go
    bool wzieta_ = false;
};

}  // namespace kavtest
