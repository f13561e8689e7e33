/*
 * Moves the one session between its states. A login, a failed entry and a log-off first emit
 * operatorOdchodzi while the old operator is still set, then change the fields and finish in
 * ustaw.
 */
#include "state/Sesja.h"

#include "core/Uprawnienia.h"

#include <limits>

bool Sesja::pozwala(int bit) const
{
    return MaskaPozwala(maska_, bit);
}

void Sesja::ustaw(long id, int maska)
{
    idOperatora_ = id;
    maska_ = maska;
    // Sent last, even for an unchanged mask, so listeners already read the new session.
    emit uprawnieniaZmienione(maska);
}

void Sesja::zaloguj(long id, int maska, const QString& nazwa)
{
    emit operatorOdchodzi();
    wylogowany_ = false;
    bledneWpisy_ = 0;
    nazwa_ = nazwa;
    idDoDziennika_ = id;
    ustaw(id, maska);
}

void Sesja::odrzucWpis()
{
    emit operatorOdchodzi();
    wylogowany_ = false;
    // Without this limit the byte would wrap from 255 to 0.
    if (bledneWpisy_ < std::numeric_limits<std::uint8_t>::max())
        ++bledneWpisy_;
    nazwa_.clear();
    ustaw(0, 0);
}

void Sesja::wyloguj()
{
    emit operatorOdchodzi();
    wylogowany_ = true;
    ustaw(IdWylogowanegoOperatora, 0);
}

void Sesja::zakonczSesje()
{
    emit operatorOdchodzi();
}

// Emits no operatorOdchodzi, unlike the other ways out.
void Sesja::przywroc()
{
    wylogowany_ = false;
    bledneWpisy_ = 0;
    nazwa_.clear();
    idDoDziennika_ = 0;
    ustaw(0, 0);
}

Sesja& sesja()
{
    static Sesja stan;
    return stan;
}
