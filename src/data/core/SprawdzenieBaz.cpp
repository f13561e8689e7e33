#include "core/SprawdzenieBaz.h"

#include "core/Czekaj.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <chrono>

namespace {

constexpr int TekstBazaUszkodzona = 956;    // "Baza danych jest uszkodzona: "
constexpr int TekstPlikNieZmieniony = 957;  // "Plik nie został zmieniony."
constexpr int TekstBazaZajeta = 964;        // "Baza danych jest używana przez inny program lub komputer: "
constexpr int TekstBazaZajetaUruchomPonownie = 965;
constexpr double OdstepSprawdzaniaZajetejBazy = 0.2;  // seconds

bool SaWszystkie(const QStringList& tabele, const QStringList& obecne)
{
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

StanBazyKonfiguracji BazaKonfiguracji(const QString& plik)
{
    try {
        return SaWszystkie(TabeleBazyKonfiguracji, platform::db::tableNamesOf(plik, platform::db::FileUse::Shared, 0))
                   ? StanBazyKonfiguracji::DoUzytku
                   : StanBazyKonfiguracji::NieDoUzytku;
    } catch (const platform::db::DbError& blad) {
        return blad.kind() == platform::db::DbErrorKind::Busy ? StanBazyKonfiguracji::Zajeta
                                                               : StanBazyKonfiguracji::NieDoUzytku;
    }
}

StanBazyKonfiguracji OtworzBazeKonfiguracji(int limitSekund)
{
    const QString plik = stanInstalacji().SciezkaTerminale;
    const QDateTime koniec = platform::time::now().addSecs(limitSekund);
    StanBazyKonfiguracji stan = BazaKonfiguracji(plik);
    while (stan == StanBazyKonfiguracji::Zajeta && platform::time::now() < koniec) {
        Czekaj(OdstepSprawdzaniaZajetejBazy);
        stan = BazaKonfiguracji(plik);
    }
    if (stan != StanBazyKonfiguracji::DoUzytku || OtworzBazeTerminale())
        return stan;
    return BazaKonfiguracji(plik) == StanBazyKonfiguracji::Zajeta ? StanBazyKonfiguracji::Zajeta
                                                                  : StanBazyKonfiguracji::NieDoUzytku;
}

Wiadomosc KomunikatBazaZajeta(const QString& plik)
{
    return {PodajTekst(TekstBazaZajeta) + plik + QStringLiteral("\r\n") + PodajTekst(TekstBazaZajetaUruchomPonownie),
            platform::ui::MsgIcon::Critical};
}

QString UszkodzenieBazy(const QString& plik, const QStringList& tabele, platform::db::CheckDepth glebokosc)
{
    // The check first: it rolls back a journal left behind, which the
    // reading of the tables (read-only) could not.
    const QString problem =
        platform::db::structureProblem(plik, {.wholeUpToBytes = BazaSprawdzanaCalaDo, .depth = glebokosc});
    if (!problem.isEmpty())
        return problem;
    QStringList obecne;
    try {
        obecne = platform::db::tableNamesOf(plik);
    } catch (const platform::db::DbError& blad) {
        return blad.description();
    }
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
};

QList<BazaInstalacji> BazyInstalacji()
{
    const StanInstalacji& stan = stanInstalacji();
    return {{stan.SciezkaTerminale, TabeleBazyKonfiguracji, platform::db::CheckDepth::Indexes},
            {stan.SciezkaZdarzenia, {QStringLiteral("Dane")}},
            {SciezkaWBazie(QStringLiteral("\\Monitor\\klucze.mdb")), {}},
            {SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb")), {}}};
}

QStringList UszkodzoneBazy(const QList<BazaInstalacji>& bazy)
{
    QStringList uszkodzone;
    for (const BazaInstalacji& baza : bazy) {
        if (QFileInfo::exists(baza.plik) && !UszkodzenieBazy(baza.plik, baza.tabele, baza.glebokosc).isEmpty())
            uszkodzone << baza.plik;
    }
    return uszkodzone;
}

}  // namespace

QStringList UszkodzoneBazy()
{
    return UszkodzoneBazy(BazyInstalacji());
}

std::optional<Wiadomosc> KomunikatOUszkodzonychBazach(const QStringList& pliki)
{
    if (pliki.isEmpty())
        return std::nullopt;
    QStringList linie;
    for (const QString& plik : pliki)
        linie << PodajTekst(TekstBazaUszkodzona) + plik;
    linie << PodajTekst(TekstPlikNieZmieniony);
    return Wiadomosc{linie.join(u'\r'), platform::ui::MsgIcon::Critical};
}

std::future<QStringList> RozpocznijSprawdzanieBaz()
{
    return std::async(std::launch::async, [bazy = BazyInstalacji()] { return UszkodzoneBazy(bazy); });
}

void PokazWynikSprawdzeniaBaz(std::future<QStringList>& sprawdzenie)
{
    if (!sprawdzenie.valid())
        return;
    // Seconds on a shared folder: the start screen keeps painting meanwhile.
    CzekajAz([&sprawdzenie] { return sprawdzenie.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (const std::optional<Wiadomosc> komunikat = KomunikatOUszkodzonychBazach(sprawdzenie.get()))
        komunikat->pokaz();
}
