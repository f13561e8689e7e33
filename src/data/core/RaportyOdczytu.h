#pragma once

// The two reports of a run of the import's file reader, in the
// installation's "notatki" folder: "raport.txt", added to at every run (a
// plain line per report), and "raportbledow.txt", made anew at every run
// (its lines in the sequential write form: quoted texts, bare numbers).
//
// "raport.txt" is shared by every computer importing into the installation:
// each line goes in under the file's lock, taken only for that append and
// never waited for, so a run never stands still while another computer
// holds the file. A line that finds the lock taken waits in memory and goes
// in, whole and in order, with the next one that finds it free;
// dopiszOczekujace() tries again for what is left at the end of the run.
// "raportbledow.txt" stays open for the run and is closed when the value
// goes, however the run ends.

#include "core/Wiadomosc.h"
#include "files/AnsiText.h"
#include "files/SequentialFile.h"

#include <QString>
#include <QStringList>

#include <optional>

class RaportyOdczytu {
public:
    // Makes "raport.txt" when missing and "raportbledow.txt" anew; the
    // message when either can't be made.
    std::optional<Wiadomosc> otworz();

    void raport(const QString& linia);
    template <typename... Items>
    void blad(const Items&... items)
    {
        if (!bledy_.write(items...))
            zapamietaj(sciezkaBledow(), bledy_.errorString());
    }

    // Lines of "raport.txt" still waiting for the lock another computer holds.
    int oczekujace() const { return int(oczekujace_.size()); }
    // Appends the waiting lines when the lock is free now; true when none
    // are left waiting.
    bool dopiszOczekujace();
    // What to ask while lines wait: the file another computer holds, and
    // whether to try again.
    QString pytanieOZajetyRaport() const;

    // Closes the error report; the message of anything that was not
    // written, once. Lines still waiting are not written.
    std::optional<Wiadomosc> zamknij();

    static QString sciezkaRaportu();
    static QString sciezkaBledow();

private:
    void zapamietaj(const QString& plik, const QString& blad);

    QStringList oczekujace_;
    platform::files::SequentialWriter bledy_;
    QString blad_;
    QString plikBledu_;
};
