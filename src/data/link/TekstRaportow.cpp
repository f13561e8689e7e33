/*
 * Converts the report settings between the options and one comma-joined text.
 * CzytajTekstUstawienRaportow parses into a separate UstawieniaRaportow and accepts or refuses the
 * text as a whole; ZastosujUstawieniaRaportow then copies the result into the options without
 * checks of its own. A text with one bad field therefore changes no option, as long as parsing
 * comes first.
 */
#include "link/TekstRaportow.h"

#include "link/Skrytki.h"
#include "state/Opcje.h"

#include <QStringList>

namespace {

// The words stay English whatever the interface language, since Logiczna and the test for "T" in
// field 8 look for them.
QString PrawdaFalsz(bool wartosc)
{
    return wartosc ? QStringLiteral("True") : QStringLiteral("False");
}

constexpr int LiczbaPol = 8;
constexpr int DlugoscGodziny = 5;

// "True"/"False" in any letter case, or a number (0 false); nothing otherwise.
std::optional<bool> Logiczna(const QString& pole)
{
    const QString tekst = pole.trimmed();
    if (tekst.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (tekst.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool liczba = false;
    const double wartosc = tekst.toDouble(&liczba);
    if (!liczba)
        return std::nullopt;
    return wartosc != 0;
}

// One digit 0..2: the report types.
std::optional<std::uint8_t> TypRaportu(const QString& znak)
{
    if (znak.size() != 1 || znak[0] < QLatin1Char('0') || znak[0] > QLatin1Char('2'))
        return std::nullopt;
    return std::uint8_t(znak[0].unicode() - u'0');
}

std::optional<std::uint8_t> Godziny(const QString& pole)
{
    bool liczba = false;
    const int wartosc = pole.trimmed().toInt(&liczba);
    // Checked before the cast, as 256 would otherwise wrap to 0.
    if (!liczba || wartosc < 0 || wartosc > 255)
        return std::nullopt;
    return std::uint8_t(wartosc);
}

// The five characters of a time stand in their own field (a shorter field
// would take the next one's beginning), and a report made needs a time of day.
bool GodzinaPasuje(const QString& godzina, bool wykonaj)
{
    // For "7:30,18:00" the five-character cut gives "7:30,", and the comma shows that the field
    // was too short. Five blanks pass when no report is to be made.
    if (godzina.contains(QLatin1Char(',')))
        return false;
    return !wykonaj || GodzinaRaportu(godzina).isValid();
}

}  // namespace

QString GodzinaRaportuPiecZnakow(const QString& godzina)
{
    return TekstStalejDlugosci(godzina, 5);
}

QString TekstUstawienRaportow()
{
    const Opcje& ust = opcje();
    return QStringList{
        GodzinaRaportuPiecZnakow(ust.GodzinaRaportu1),
        GodzinaRaportuPiecZnakow(ust.GodzinaRaportu2),
        QString::number(ust.TypRaportu1),
        QString::number(ust.TypRaportu2),
        PrawdaFalsz(ust.WykonajRaport1),
        PrawdaFalsz(ust.WykonajRaport2),
        QString::number(ust.MaksCzasPobrania),
        PrawdaFalsz(ust.WykrywanieKluczyPrzetrzymanych),
    }.join(QLatin1Char(','));
}

QTime GodzinaRaportu(const QString& godzina)
{
    return QTime::fromString(godzina.trimmed(), QStringLiteral("H:mm"));
}

std::optional<UstawieniaRaportow> CzytajTekstUstawienRaportow(const QString& tekst)
{
    // Where each field begins: the first after the start, each next after the
    // comma that follows the previous field's start.
    qsizetype poczatki[LiczbaPol + 1] = {0};
    for (int i = 1; i <= LiczbaPol; ++i) {
        const qsizetype przecinek = tekst.indexOf(QLatin1Char(','), poczatki[i - 1]);
        if (przecinek < 0 && i < LiczbaPol)
            return std::nullopt;
        // The eighth comma may be missing: the end is then set as if one followed the text. For
        // "07:30,18:00,1,2,True,False,12,True" the starts are 0, 6, 12, 14, 16, 21, 27 and 30 and
        // the end mark is 35, so pole(7) takes 2 characters from 27, "12". Whatever follows an
        // eighth comma is ignored.
        poczatki[i] = przecinek < 0 ? tekst.size() + 1 : przecinek + 1;
    }
    // Field i (1..8), up to the next comma.
    const auto pole = [&](int i) { return tekst.mid(poczatki[i - 1], poczatki[i] - 1 - poczatki[i - 1]); };

    UstawieniaRaportow u;
    u.GodzinaRaportu1 = tekst.mid(poczatki[0], DlugoscGodziny);
    u.GodzinaRaportu2 = tekst.mid(poczatki[1], DlugoscGodziny);
    const auto typ1 = TypRaportu(tekst.mid(poczatki[2], 1));
    const auto typ2 = TypRaportu(tekst.mid(poczatki[3], 1));
    const auto wykonaj1 = Logiczna(pole(5));
    const auto wykonaj2 = Logiczna(pole(6));
    const auto godziny = Godziny(pole(7));
    // The order of the || keeps *wykonaj1 and *wykonaj2 from being read before both are known to
    // hold a value.
    if (!typ1 || !typ2 || !wykonaj1 || !wykonaj2 || !godziny || !GodzinaPasuje(u.GodzinaRaportu1, *wykonaj1) ||
        !GodzinaPasuje(u.GodzinaRaportu2, *wykonaj2))
        return std::nullopt;
    u.TypRaportu1 = *typ1;
    u.TypRaportu2 = *typ2;
    u.WykonajRaport1 = *wykonaj1;
    u.WykonajRaport2 = *wykonaj2;
    u.MaksCzasPobrania = *godziny;
    // Field 8 can't fail: whatever doesn't begin with a capital T, "true" included, reads as
    // false.
    u.WykrywanieKluczyPrzetrzymanych = tekst.mid(poczatki[7], DlugoscGodziny).startsWith(QLatin1Char('T'));
    return u;
}

void ZastosujUstawieniaRaportow(const UstawieniaRaportow& u)
{
    Opcje& o = opcje();
    o.GodzinaRaportu1 = u.GodzinaRaportu1;
    o.GodzinaRaportu2 = u.GodzinaRaportu2;
    o.TypRaportu1 = u.TypRaportu1;
    o.TypRaportu2 = u.TypRaportu2;
    o.WykonajRaport1 = u.WykonajRaport1;
    o.WykonajRaport2 = u.WykonajRaport2;
    o.MaksCzasPobrania = u.MaksCzasPobrania;
    o.WykrywanieKluczyPrzetrzymanych = u.WykrywanieKluczyPrzetrzymanych;
}

UstawieniaRaportow UstawieniaRaportowZOpcji()
{
    const Opcje& o = opcje();
    // Filled by position, so the order must follow the members of UstawieniaRaportow; swapping two
    // of the same type would still compile.
    return {o.GodzinaRaportu1, o.GodzinaRaportu2, o.TypRaportu1,      o.TypRaportu2,
            o.WykonajRaport1,  o.WykonajRaport2,  o.MaksCzasPobrania, o.WykrywanieKluczyPrzetrzymanych};
}
