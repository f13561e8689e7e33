#pragma once

// The two reports of a run of the import's file reader, in the
// installation's "notatki" folder: "raport.txt", added to at every run (a
// plain line per report), and "raportbledow.txt", made anew at every run
// (its lines in the sequential write form: quoted texts, bare numbers).
// Both stay open for one run and are closed when the value goes, however
// the run ends.

#include "core/Wiadomosc.h"
#include "files/AnsiText.h"
#include "files/SequentialFile.h"

#include <QString>

#include <optional>

class RaportyOdczytu {
public:
    // Opens both; the message of one that can't be opened (then neither is).
    std::optional<Wiadomosc> otworz();

    void raport(const QString& linia);
    template <typename... Items>
    void blad(const Items&... items)
    {
        if (!bledy_.write(items...))
            zapamietaj(bledy_.errorString());
    }

    // Closes both; the message of anything that was not written, once.
    std::optional<Wiadomosc> zamknij();

    static QString sciezkaRaportu();
    static QString sciezkaBledow();

private:
    void zapamietaj(const QString& blad);

    platform::files::AnsiTextWriter raport_;
    platform::files::SequentialWriter bledy_;
    QString blad_;
};
