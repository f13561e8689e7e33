#include "core/SprawdzenieBaz.h"

#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"

#include <QFileInfo>

#include <algorithm>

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

QString UszkodzenieBazy(const QString& plik)
{
    return platform::db::structureProblem(plik, {.wholeUpToBytes = BazaSprawdzanaCalaDo});
}

QStringList BazyInstalacji()
{
    const StanInstalacji& stan = stanInstalacji();
    return {stan.SciezkaTerminale, stan.SciezkaZdarzenia, SciezkaWBazie(QStringLiteral("\\Monitor\\klucze.mdb")),
            SciezkaWBazie(QStringLiteral("\\Monitor\\BazaMonitora.mdb"))};
}

QStringList UszkodzoneBazy(const QStringList& bazy)
{
    QStringList uszkodzone;
    for (const QString& baza : bazy) {
        if (QFileInfo::exists(baza) && !UszkodzenieBazy(baza).isEmpty())
            uszkodzone << baza;
    }
    return uszkodzone;
}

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
    if (const std::optional<Wiadomosc> komunikat = KomunikatOUszkodzonychBazach(sprawdzenie.get()))
        komunikat->pokaz();
}
