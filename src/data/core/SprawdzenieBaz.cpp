#include "core/SprawdzenieBaz.h"

#include "core/Czekaj.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>

namespace {

constexpr int TekstBazaUszkodzona = 956;    // "Baza danych jest uszkodzona: "
constexpr int TekstPlikNieZmieniony = 957;  // "Plik nie został zmieniony."

}  // namespace

bool MaTabele(const QString& plik, const QStringList& tabele, platform::db::FileUse uzycie)
{
    QStringList obecne;
    try {
        obecne = platform::db::tableNamesOf(plik, uzycie);
    } catch (const platform::db::DbError&) {
        return false;
    }
    return std::all_of(tabele.begin(), tabele.end(),
                       [&obecne](const QString& tabela) { return obecne.contains(tabela, Qt::CaseInsensitive); });
}

bool BazaKonfiguracjiDoUzytku(const QString& plik)
{
    return MaTabele(plik, TabeleBazyKonfiguracji);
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
