/*
 * Keeps the two reports of a reading run: lines for the shared one queue in memory until an append
 * gets through, those for the error report go straight to a writer that stays open. otworz() comes
 * first, as it clears what an earlier run left and opens the writer; zamknij() comes last, as it
 * drops the queue and gives back the failure remembered in between.
 */
#include "core/RaportyOdczytu.h"

#include "core/Instalacja.h"

#include <QFileInfo>

namespace {

Wiadomosc BladRaportu(const QString& sciezka, const QString& opis)
{
    return {QStringLiteral("Nie można zapisać raportu ") + sciezka + QStringLiteral(":\r") + opis,
            platform::ui::MsgIcon::Exclamation};
}

}  // namespace

QString RaportyOdczytu::sciezkaRaportu()
{
    return SciezkaWBazie(QStringLiteral("\\notatki\\raport.txt"));
}

QString RaportyOdczytu::sciezkaBledow()
{
    return SciezkaWBazie(QStringLiteral("\\notatki\\raportbledow.txt"));
}

std::optional<Wiadomosc> RaportyOdczytu::otworz()
{
    blad_.clear();
    plikBledu_.clear();
    oczekujace_.clear();
    // "raport.txt" is there after every run, lines or none; another
    // computer's lock is no reason to wait here.
    QString blad;
    // Appending an empty list is what makes the file. Busy passes here like Appended, so only
    // Failed ends the opening.
    if (!QFileInfo::exists(sciezkaRaportu())
        && platform::files::tryAppendAnsiLines(sciezkaRaportu(), {}, &blad) == platform::files::AppendResult::Failed)
        return BladRaportu(sciezkaRaportu(), blad);
    if (!bledy_.open(sciezkaBledow()))
        return BladRaportu(sciezkaBledow(), bledy_.errorString());
    return std::nullopt;
}

void RaportyOdczytu::raport(const QString& linia)
{
    oczekujace_ << linia;
    dopiszOczekujace();
}

bool RaportyOdczytu::dopiszOczekujace()
{
    if (oczekujace_.isEmpty())
        return true;
    QString blad;
    switch (platform::files::tryAppendAnsiLines(sciezkaRaportu(), oczekujace_, &blad)) {
    case platform::files::AppendResult::Busy:
        // The queue stays whole, so the next raport() sends these lines again, ahead of its own.
        return false;
    case platform::files::AppendResult::Failed:
        // Told once at the end; what can't be written is not tried again.
        zapamietaj(sciezkaRaportu(), blad);
        break;
    case platform::files::AppendResult::Appended:
        break;
    }
    oczekujace_.clear();
    return true;
}

QString RaportyOdczytu::pytanieOZajetyRaport() const
{
    return QStringLiteral("Plik raportu %1 jest zajęty przez inny komputer.\r"
                          "Linie raportu z tego odczytu czekające na zapis: %2 (są na liście w oknie).\r"
                          "Czy spróbować ponownie? Bez tego nie zostaną zapisane w pliku.")
        .arg(sciezkaRaportu())
        .arg(oczekujace_.size());
}

void RaportyOdczytu::zapamietaj(const QString& plik, const QString& blad)
{
    // The first failure is kept and later ones are dropped, so the message pairs one file with its
    // own reason.
    if (!blad_.isEmpty())
        return;
    plikBledu_ = plik;
    blad_ = blad;
}

std::optional<Wiadomosc> RaportyOdczytu::zamknij()
{
    oczekujace_.clear();
    if (!bledy_.close())
        zapamietaj(sciezkaBledow(), bledy_.errorString());
    if (blad_.isEmpty())
        return std::nullopt;
    return BladRaportu(plikBledu_, blad_);
}
