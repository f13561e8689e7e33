/*
 * Answers questions about a device from its version code, by comparing it with fixed thresholds
 * either as text through PorownajWersje or as a number through NumerWersji. The two orders
 * disagree for letter codes, so a test can't be moved from one to the other: "A0" is above "52" as
 * text but counts as 0.
 */
#include "tables/WersjaUrzadzenia.h"

#include "reguly/LiczbaZPoczatku.h"

QString KodWersji(const QVariant& wersjaDEP)
{
    const QString kod = wersjaDEP.isValid() ? wersjaDEP.toString() : QString();
    // Two blanks sort below "35" and count as 0, so an unreported version falls below the
    // thresholds.
    return kod.isEmpty() ? QStringLiteral("  ") : kod;
}

int PorownajWersje(QStringView wersja, QStringView prog)
{
    // Case must count, because "A0" and "a0" are told apart below.
    return wersja.compare(prog, Qt::CaseSensitive);
}

int NumerWersji(QStringView wersja)
{
    return LiczbaZPoczatku(wersja);
}

bool WersjaBezZmianZProgramu(QStringView wersja)
{
    return PorownajWersje(wersja, u"35") == 0;
}

QString KomunikatWersjiBezZmian()
{
    return QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu.");
}

bool WersjaStrefaJednaLinia(QStringView wersja)
{
    return PorownajWersje(wersja, u"52") >= 0;
}

bool WersjaPonownyOdczytZdarzen(QStringView wersja)
{
    return PorownajWersje(wersja, u"53") > 0 && PorownajWersje(wersja, u"55") != 0;
}

bool WersjaAktywacjaKart(QStringView wersja)
{
    return PorownajWersje(wersja, u"57") >= 0;
}

bool WersjaPrzestawnychSchowkow(QStringView wersja)
{
    return PorownajWersje(wersja, u"A0") == 0;
}

bool WersjaSchowkowNaPozycjach1i4(QStringView wersja)
{
    return PorownajWersje(wersja, u"a0") == 0;
}

UkladNaglowka UkladNaglowkaKonfiguracji(QStringView wersja, qsizetype dlugoscLinii)
{
    // Letter codes sort above "60" and skip this branch: with 22 characters "A1" ends as
    // Nieczytany, "a1" as KrotkiMaleA.
    if (PorownajWersje(wersja, u"60") <= 0 && dlugoscLinii >= 22)
        return UkladNaglowka::Dlugi;
    if (wersja.startsWith(u'A') && dlugoscLinii == 10)
        return UkladNaglowka::KrotkiA;
    if (wersja.startsWith(u'a'))
        return UkladNaglowka::KrotkiMaleA;
    return UkladNaglowka::Nieczytany;
}

int LiczbaLiniiStrefKonfiguracji(QStringView wersja)
{
    // A letter code counts as 0 and so gets 8 lines.
    return NumerWersji(wersja) <= 43 ? 8 : 16;
}

bool WersjaLiniaOsobyBezIdOsoby(QStringView wersja)
{
    const int numer = NumerWersji(wersja);
    return numer == 35 || numer == 41;
}

bool WersjaIdOsobyNaPoczatkuRekordu(QStringView wersja)
{
    return NumerWersji(wersja) > 41;
}

bool WersjaPelnaKarta(QStringView wersja)
{
    return NumerWersji(wersja) >= 42;
}

bool WersjaSamPin(QStringView wersja)
{
    // 42 and 43 pass WersjaPelnaKarta but fail here, so the two tests can't be merged.
    return NumerWersji(wersja) > 43;
}

bool WersjaRekordOsoby35(QStringView wersja)
{
    return NumerWersji(wersja) == 35;
}

bool WersjaJezykOsob(QStringView wersja)
{
    return NumerWersji(wersja) >= 58;
}
