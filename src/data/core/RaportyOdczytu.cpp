#include "core/RaportyOdczytu.h"

#include "core/Instalacja.h"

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
    if (!raport_.open(sciezkaRaportu(), platform::files::AnsiTextWriter::Mode::Append))
        return BladRaportu(sciezkaRaportu(), raport_.errorString());
    if (!bledy_.open(sciezkaBledow())) {
        raport_.close();
        return BladRaportu(sciezkaBledow(), bledy_.errorString());
    }
    return std::nullopt;
}

void RaportyOdczytu::raport(const QString& linia)
{
    if (!raport_.writeLine(linia))
        zapamietaj(raport_.errorString());
}

void RaportyOdczytu::zapamietaj(const QString& blad)
{
    if (blad_.isEmpty())
        blad_ = blad;
}

std::optional<Wiadomosc> RaportyOdczytu::zamknij()
{
    const bool raportZapisany = raport_.close();
    if (!raportZapisany)
        zapamietaj(raport_.errorString());
    if (!bledy_.close())
        zapamietaj(bledy_.errorString());
    if (blad_.isEmpty())
        return std::nullopt;
    return BladRaportu(raportZapisany ? sciezkaBledow() : sciezkaRaportu(), blad_);
}
