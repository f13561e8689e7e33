/*
 * Looks at the installation's databases at start-up and words what it finds for the operator. One
 * path opens the configuration database, looking again while it is locked and giving back its
 * state. The other checks a list of databases on a second thread: RozpocznijSprawdzanieBaz starts
 * it, and PokazWynikSprawdzeniaBaz takes the future, waits for it and shows one message. Both rest
 * on reading the table names, where a thrown DbError becomes a state or a reason rather than
 * reaching the caller.
 */
#include "core/SprawdzenieBaz.h"

#include "core/Czekaj.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "files/SharedAccess.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

namespace {

constexpr int TekstBazaUszkodzona = 956;    // "Baza danych jest uszkodzona: "
constexpr int TekstPlikNieZmieniony = 957;  // "Plik nie został zmieniony."
constexpr int TekstBazaZajeta = 964;        // "Baza danych jest używana przez inny program lub komputer: "
constexpr int TekstBazaZajetaUruchomPonownie = 965;
constexpr int TekstBazaBezUprawnien = 538;   // "Brak uprawnień do bazy danych: "
constexpr int TekstCoZrobicZUprawnieniamiPliku = 539;
constexpr int TekstBazaUtworzonaNaNowo = 540;
constexpr int TekstCoZrobicZUprawnieniamiPlikow = 541;
constexpr double OdstepSprawdzaniaZajetejBazy = 0.2;  // seconds

bool SaWszystkie(const QStringList& tabele, const QStringList& obecne)
{
    // An empty `tabele` gives true, so a caller that must refuse a database without tables has to
    // test for that itself.
    return std::all_of(tabele.begin(), tabele.end(),
                       [&obecne](const QString& tabela) { return obecne.contains(tabela, Qt::CaseInsensitive); });
}

}  // namespace

bool MaTabele(const QString& plik, const QStringList& tabele, platform::db::FileUse uzycie)
{
    try {
        return SaWszystkie(tabele, platform::db::tableNamesOf(plik, uzycie));
    } catch (const platform::db::DbError&) {
        return false;
    }
}

bool BazaBezTabel(const QString& plik)
{
    try {
        return platform::db::tableNamesOf(plik).isEmpty();
    } catch (const platform::db::DbError&) {
        // An unreadable file must not pass for one without tables: ProblemBazyInstalacji leaves
        // the latter unnamed when it has a template.
        return false;
    }
}

StanBazyKonfiguracji BazaKonfiguracji(const QString& plik)
{
    try {
        // The 0 asks for no waiting on a lock; the repeated looks are left to
        // OtworzBazeKonfiguracji, which pauses between them.
        if (SaWszystkie(TabeleBazyKonfiguracji, platform::db::tableNamesOf(plik, platform::db::FileUse::Shared, 0)))
            return StanBazyKonfiguracji::DoUzytku;
    } catch (const platform::db::DbError& blad) {
        if (blad.kind() == platform::db::DbErrorKind::Busy)
            return StanBazyKonfiguracji::Zajeta;
    }
    // Reached after an error other than Busy and also when tables are missing; a refusal by
    // permissions is told apart only here.
    return platform::files::accessRefused(plik) ? StanBazyKonfiguracji::BezUprawnien
                                                : StanBazyKonfiguracji::NieDoUzytku;
}

StanBazyKonfiguracji OtworzBazeKonfiguracji(int limitSekund)
{
    const QString plik = stanInstalacji().SciezkaTerminale;
    const QDateTime koniec = platform::time::now().addSecs(limitSekund);
    StanBazyKonfiguracji stan = BazaKonfiguracji(plik);
    // The first look comes before the loop, so a limit of 0 still gives one. The time is tested
    // before the pause, so the last look may fall shortly after the limit.
    while (stan == StanBazyKonfiguracji::Zajeta && platform::time::now() < koniec) {
        Czekaj(OdstepSprawdzaniaZajetejBazy);
        stan = BazaKonfiguracji(plik);
    }
    // The opening is tried only when the look found the database usable; if it succeeds, `stan` is
    // already DoUzytku.
    if (stan != StanBazyKonfiguracji::DoUzytku || OtworzBazeTerminale())
        return stan;
    const StanBazyKonfiguracji ponownie = BazaKonfiguracji(plik);
    // The opening has failed, so DoUzytku must not be returned even when the second look finds
    // nothing wrong; a lock or a refusal found now explains the failure better.
    return ponownie == StanBazyKonfiguracji::DoUzytku ? StanBazyKonfiguracji::NieDoUzytku : ponownie;
}

Wiadomosc KomunikatBazaZajeta(const QString& plik)
{
    return {PodajTekst(TekstBazaZajeta) + plik + QStringLiteral("\r\n") + PodajTekst(TekstBazaZajetaUruchomPonownie),
            platform::ui::MsgIcon::Critical};
}

QString UszkodzenieBazy(const QString& plik, const QStringList& tabele, platform::db::CheckDepth glebokosc,
                        qint64 calaDo)
{
    const QString problem = platform::db::structureProblem(plik, {.wholeUpToBytes = calaDo, .depth = glebokosc});
    if (!problem.isEmpty())
        return problem;
    QStringList obecne;
    try {
        obecne = platform::db::tableNamesOf(plik);
    } catch (const platform::db::DbError& blad) {
        return blad.description();
    }
    // Tested apart from the loop below, which finds nothing missing when `tabele` is empty, as it
    // is for the two Monitor databases.
    if (obecne.isEmpty())
        return QStringLiteral("The database holds no table.");
    for (const QString& tabela : tabele) {
        if (!obecne.contains(tabela, Qt::CaseInsensitive))
            return QStringLiteral("The database lacks its table %1.").arg(tabela);
    }
    return {};
}

namespace {

// What the start-up asks of one of the installation's databases.
struct BazaInstalacji {
    QString plik;
    QStringList tabele;
    platform::db::CheckDepth glebokosc = platform::db::CheckDepth::Pages;
    qint64 calaDo = BazaSprawdzanaCalaDo;
    // A file without tables is made anew from its template at start.
    bool zSzablonu = false;
};

QList<BazaInstalacji> BazyInstalacji()
{
    const StanInstalacji& stan = stanInstalacji();
    // Fields left out keep their defaults: the event database gets the Pages depth, the size limit
    // and no template. The largest qint64 as the limit has the configuration database checked
    // whole at any size.
    return {{stan.SciezkaTerminale, TabeleBazyKonfiguracji, platform::db::CheckDepth::Indexes,
             std::numeric_limits<qint64>::max()},
            {stan.SciezkaZdarzenia, {QStringLiteral("Dane")}},
            {SciezkaWBazie(QStringLiteral("\\Monitor\\klucze.mdb")), {}, platform::db::CheckDepth::Pages,
             BazaSprawdzanaCalaDo, true},
            {SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb")), {}, platform::db::CheckDepth::Pages,
             BazaSprawdzanaCalaDo, true}};
}

std::optional<ProblemBazy::Rodzaj> ProblemBazyInstalacji(const BazaInstalacji& baza)
{
    if (!QFileInfo::exists(baza.plik))
        return std::nullopt;
    // The order of the tests matters: a refused file must be caught before something tries to read
    // it, or it would be reported as damaged. The template test has to precede UszkodzenieBazy,
    // which counts a database without tables as a problem.
    if (platform::files::accessRefused(baza.plik))
        return ProblemBazy::Rodzaj::BezUprawnien;
    if (baza.zSzablonu && BazaBezTabel(baza.plik))
        return std::nullopt;
    if (!UszkodzenieBazy(baza.plik, baza.tabele, baza.glebokosc, baza.calaDo).isEmpty())
        return ProblemBazy::Rodzaj::Uszkodzona;
    return std::nullopt;
}

QList<ProblemBazy> UszkodzoneBazy(const QList<BazaInstalacji>& bazy)
{
    QList<ProblemBazy> problemy;
    for (const BazaInstalacji& baza : bazy) {
        if (const std::optional<ProblemBazy::Rodzaj> rodzaj = ProblemBazyInstalacji(baza))
            problemy.append({baza.plik, *rodzaj});
    }
    return problemy;
}

// Text `naglowek` with each file of `rodzaj`, then the closing line that
// `zakonczenie` gives for their number; none when no file is of it.
QStringList LinieProblemow(const QList<ProblemBazy>& problemy, ProblemBazy::Rodzaj rodzaj, int naglowek,
                           const std::function<QString(qsizetype)>& zakonczenie)
{
    QStringList linie;
    for (const ProblemBazy& problem : problemy) {
        if (problem.rodzaj == rodzaj)
            linie << PodajTekst(naglowek) + problem.plik;
    }
    // The size is taken before the closing line is added, so it counts files alone: two refused
    // files pass 2 and get the wording for several.
    if (!linie.isEmpty())
        linie << zakonczenie(linie.size());
    return linie;
}

}  // namespace

QList<ProblemBazy> UszkodzoneBazy()
{
    return UszkodzoneBazy(BazyInstalacji());
}

std::optional<Wiadomosc> KomunikatOProblemachBaz(const QList<ProblemBazy>& problemy)
{
    if (problemy.isEmpty())
        return std::nullopt;
    const QString grupa = platform::files::groupNameOf(opcje().SciezkaBazowa);
    // Damaged files come first and refused ones after, whatever their order in `problemy`; within
    // each kind that order is kept.
    const QStringList linie =
        LinieProblemow(problemy, ProblemBazy::Rodzaj::Uszkodzona, TekstBazaUszkodzona,
                       [](qsizetype) { return PodajTekst(TekstPlikNieZmieniony); })
        + LinieProblemow(problemy, ProblemBazy::Rodzaj::BezUprawnien, TekstBazaBezUprawnien, [&grupa](qsizetype ile) {
              return PodajTekst(ile == 1 ? TekstCoZrobicZUprawnieniamiPliku : TekstCoZrobicZUprawnieniamiPlikow) + grupa
                     + u'.';
          });
    return Wiadomosc{linie.join(u'\r'), platform::ui::MsgIcon::Critical};
}

Wiadomosc KomunikatBazaUtworzonaNaNowo(const QString& plik)
{
    return {PodajTekst(TekstBazaUtworzonaNaNowo) + plik, platform::ui::MsgIcon::Exclamation};
}

std::future<QList<ProblemBazy>> RozpocznijSprawdzanieBaz()
{
    // The list is built in the capture, on the calling thread, so the new thread works on its own
    // copy and does not read the installation's state. The async policy is needed: a deferred task
    // would never report ready to the wait in PokazWynikSprawdzeniaBaz.
    return std::async(std::launch::async, [bazy = BazyInstalacji()] { return UszkodzoneBazy(bazy); });
}

void PokazWynikSprawdzeniaBaz(std::future<QList<ProblemBazy>>& sprawdzenie)
{
    // get() below empties the future, so a second call with the same one ends here.
    if (!sprawdzenie.valid())
        return;
    // Seconds on a shared folder: the start screen keeps painting meanwhile.
    CzekajAz([&sprawdzenie] { return sprawdzenie.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (const std::optional<Wiadomosc> komunikat = KomunikatOProblemachBaz(sprawdzenie.get()))
        komunikat->pokaz();
}
