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
    return platform::db::structureProblem(plik, BazaSprawdzanaCalaDo);
}

QStringList UszkodzoneBazy()
{
    const StanInstalacji& stan = stanInstalacji();
    const QStringList bazy = {stan.SciezkaTerminale, stan.SciezkaZdarzenia,
                              SciezkaWBazie(QStringLiteral("\\monitor\\klucze.mdb")),
                              SciezkaWBazie(QStringLiteral("\\monitor\\BazaMonitora.mdb"))};
    QStringList uszkodzone;
    for (const QString& baza : bazy) {
        if (QFileInfo::exists(baza) && !UszkodzenieBazy(baza).isEmpty())
            uszkodzone << baza;
    }
    return uszkodzone;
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

void SprawdzBazyPrzyStarcie()
{
    if (const std::optional<Wiadomosc> komunikat = KomunikatOUszkodzonychBazach(UszkodzoneBazy()))
        komunikat->pokaz();
}
