#include "link/ObecnoscCzytnika.h"

#include "core/PodajTekst.h"
#include "link/Skrytki.h"
#include "state/Opcje.h"
#include "state/StanCzytnika.h"
#include "time/Clock.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

namespace {

constexpr int TekstAktywny = 286;        // "Program KAV-READ jest aktywny."
constexpr int TekstKonfiguracja = 287;   // "Konfiguracja systemu."
constexpr int TekstWylaczony = 981;      // "Program KAV-READ jest wyłączony."
constexpr int TekstBrakCzytnika = 291;
const QString OstatnieZgloszenie = QStringLiteral("Ostatnie zgłoszenie - ");
const QString BrakDanych = QStringLiteral("Brak danych - ");

// The date forms tried, in order: the reader program's own form first, then
// the installation's formats, then the common day-first and dotted forms.
QStringList FormyDaty()
{
    return {QStringLiteral("yyyy-MM-dd"), opcje().FormatDatyDlugiej,          opcje().FormatDatyKrotkiej,
            QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd.MM.yyyy"),   QStringLiteral("yyyy.MM.dd"),
            QStringLiteral("yyyy/MM/dd"), QStringLiteral("yy-MM-dd"),     QStringLiteral("dd-MM-yy"),
            QStringLiteral("dd.MM.yy")};
}

bool RokDwucyfrowy(const QString& forma)
{
    return forma.contains(QLatin1String("yy")) && !forma.contains(QLatin1String("yyyy"));
}

// A date written exactly in `forma` (the text must be what the form writes,
// so "24-05-06" is no year 24 of "yyyy-MM-dd").
std::optional<QDate> DataWFormie(const QString& tekst, const QString& forma)
{
    if (forma.trimmed().isEmpty())
        return std::nullopt;
    QDate data = QDate::fromString(tekst, forma);
    if (!data.isValid() || data.toString(forma) != tekst)
        return std::nullopt;
    // The parser puts two-digit years into 1900..1999; the runtime's window
    // is 1930..2029.
    if (RokDwucyfrowy(forma) && data.year() < 1930)
        data = data.addYears(100);
    return data;
}

std::optional<QTime> Godzina(const QString& tekst)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = forma.match(tekst);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime godzina(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!godzina.isValid())
        return std::nullopt;
    return godzina;
}

// Wall-clock date and time: arithmetic on it ignores daylight-saving shifts,
// as date arithmetic of the runtime does.
QDateTime Scienny(const QDate& data, const QTime& godzina)
{
    return QDateTime(data, godzina, Qt::UTC);
}

// Now minus the heartbeat. A heartbeat dated ahead of this computer's clock
// has a negative age and counts as fresh: the reader program may run on a
// computer whose clock is ahead (another time zone, a summer-time error), and
// taking it for switched off would make the backup and the event deletion
// work on the databases without asking it to pause.
double Wiek(const std::optional<QDateTime>& czas, const QDateTime& teraz)
{
    if (!czas)
        return WiekPustegoZgloszenia;
    const QTime t = teraz.time();
    const QDateTime terazDoSekundy = Scienny(teraz.date(), QTime(t.hour(), t.minute(), t.second()));
    return static_cast<double>(czas->secsTo(terazDoSekundy)) * 1000.0 / 86400.0;
}

QString TytulAktywnego()
{
    return PodajTekst(TekstKonfiguracja) + PodajTekst(TekstAktywny);
}

// The reader program comes alive, and the operator is told.
void Ozyw(WidokCzytnika& widok, const QString& komunikat)
{
    stanCzytnika().ProgramOdczytuAktywny = true;
    widok.wiadomosc = Wiadomosc{PodajTekst(TekstAktywny)};
    widok.tytul = TytulAktywnego();
    if (komunikat == PodajTekst(TekstWylaczony))
        widok.komunikat = PodajTekst(TekstAktywny);
}

}  // namespace

std::optional<QDateTime> CzasZgloszenia(const QString& tekst)
{
    const QString calosc = tekst.trimmed();
    if (calosc.isEmpty())
        return std::nullopt;

    // The time is the last blank-separated word, when it reads as one.
    QString czescDaty = calosc;
    QTime godzina(0, 0);
    const qsizetype odstep = calosc.lastIndexOf(QRegularExpression(QStringLiteral("\\s")));
    if (odstep > 0) {
        const std::optional<QTime> czesc = Godzina(calosc.mid(odstep + 1));
        if (!czesc)
            return std::nullopt;
        godzina = *czesc;
        czescDaty = calosc.left(odstep).trimmed();
    }
    for (const QString& forma : FormyDaty()) {
        if (const std::optional<QDate> data = DataWFormie(czescDaty, forma))
            return Scienny(*data, godzina);
    }
    return std::nullopt;
}

double WiekZgloszenia(const QString& tekst, const QDateTime& teraz)
{
    return Wiek(CzasZgloszenia(tekst), teraz);
}

ZgloszenieCzytnika CzytajZgloszenieCzytnika()
{
    ZgloszenieCzytnika z;
    z.tekst = CzytajSkrytke(SkrytkaObecnosci).trimmed();
    z.czas = CzasZgloszenia(z.tekst);
    z.wiek = Wiek(z.czas, platform::time::now());
    return z;
}

WidokCzytnika SprawdzObecnoscCzytnika(const QString& komunikat)
{
    WidokCzytnika widok;
    const ZgloszenieCzytnika z = CzytajZgloszenieCzytnika();
    if (z.wiek < ProgCoTrzydziesciTaktow) {
        if (!stanCzytnika().ProgramOdczytuAktywny)
            Ozyw(widok, komunikat);
        widok.tytul = TytulAktywnego() + OstatnieZgloszenie + z.tekst;
    } else if (stanCzytnika().ProgramOdczytuAktywny) {
        stanCzytnika().ProgramOdczytuAktywny = false;
        widok.wiadomosc = Wiadomosc{PodajTekst(TekstWylaczony) + QStringLiteral("\r\nod ") + z.tekst};
    }
    return widok;
}

WidokCzytnika PokazStanCzytnika(bool mrugniecie, const QString& komunikat)
{
    WidokCzytnika widok;
    if (stanCzytnika().ProgramOdczytuAktywny) {
        widok.ikona = IkonaCzytnika;
        return widok;
    }
    const ZgloszenieCzytnika z = CzytajZgloszenieCzytnika();
    if (z.puste()) {
        const QDateTime teraz = platform::time::now();
        widok.ikona = mrugniecie ? IkonaCzytnika : IkonaCzytnikaMrugniecie;
        widok.tytul = mrugniecie ? QStringLiteral(" ")
                                 : PodajTekst(TekstWylaczony) + BrakDanych + teraz.toString(opcje().FormatDatyDlugiej) +
                                       QLatin1Char(' ') + teraz.toString(QStringLiteral("hh:mm:ss"));
    } else if (z.wiek < ProgPrzyWylaczonym) {
        Ozyw(widok, komunikat);
    } else {
        widok.ikona = mrugniecie ? IkonaCzytnika : IkonaCzytnikaMrugniecie;
        widok.tytul = mrugniecie ? PodajTekst(TekstWylaczony) + OstatnieZgloszenie + z.tekst : QStringLiteral(" ");
        widok.komunikat = PodajTekst(TekstWylaczony);
    }
    return widok;
}

bool SprawdzCzytnikPrzyLogowaniu(ZgloszenieCzytnika* zgloszenie)
{
    const ZgloszenieCzytnika z = CzytajZgloszenieCzytnika();
    if (zgloszenie)
        *zgloszenie = z;
    const bool aktywny = z.wiek < ProgPrzyLogowaniu;
    if (aktywny)
        stanCzytnika().ProgramOdczytuAktywny = true;
    return aktywny;
}

WidokCzytnika WidokCzytnikaPoLogowaniu()
{
    WidokCzytnika widok;
    ZgloszenieCzytnika zgloszenie;
    if (SprawdzCzytnikPrzyLogowaniu(&zgloszenie)) {
        widok.wiadomosc = Wiadomosc{PodajTekst(TekstAktywny)};
        widok.tytul = PodajTekst(TekstKonfiguracja) + PodajTekst(TekstAktywny);
    } else {
        widok.wiadomosc = Wiadomosc{PodajTekst(TekstWylaczony) + QStringLiteral("\r\nod ") + zgloszenie.tekst};
        widok.tytul = PodajTekst(TekstKonfiguracja) + PodajTekst(TekstBrakCzytnika);
    }
    return widok;
}
