#include "core/KopiaKonfiguracji.h"

#include "core/Dziennik.h"
#include "core/FolderKopii.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/SprawdzenieBaz.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"
#include "files/SharedAccess.h"

#include <QDir>
#include <QTemporaryDir>

using platform::db::Connection;
using platform::db::DbError;
using platform::ui::MsgIcon;

namespace {

constexpr int TekstNiewlasciwyPlik = 281;  // "To nie jest właściwy plik."
constexpr int TekstPobrano = 294;          // "Pobrano dane z "
constexpr int TekstWykonana = 401;         // "zostala wykonana."
constexpr int TekstKopia = 455;            // "Kopia konfiguracji "
constexpr int KodKopii = 519;              // journal: "Kopia konfiguracji"
const QString BezUrzadzenia = QStringLiteral("    ");

// Every configuration database the program has worked with holds these:
// the schema upgrade at its start makes the schedule's table. The mailbox
// template carries empty tables of the first three, the monitor database a
// Terminale of its own.
const QStringList TabeleKopiiKonfiguracji = TabeleBazyKonfiguracji + QStringList{QStringLiteral("Harmonogram")};

Wiadomosc Blad(const QString& tekst)
{
    return {tekst, MsgIcon::Critical};
}

// The backup into a new file; nothing when it failed (the message is added).
std::optional<QString> ZrobKopie(std::vector<Wiadomosc>& wiadomosci)
{
    platform::files::makeSharedFolder(SciezkaWBazie(FolderKopii));  // a folder that can't be made fails the copy
    const QString plik = NazwaKopiiKonfiguracji(platform::time::now());
    try {
        ZrobKopieBazy(stanInstalacji().SciezkaTerminale, plik);
    } catch (const DbError& blad) {
        wiadomosci.push_back(Blad(blad.description()));
        return std::nullopt;
    }
    wiadomosci.push_back({PodajTekst(TekstKopia) + plik + QLatin1Char('\r') + PodajTekst(TekstWykonana)});
    return plik;
}

// The chosen file into the configuration database. It is copied aside and
// looked at first, so that exactly what was checked is copied in, and the
// chosen file itself is only read. The copy aside is in the rollback
// journal mode, so the configuration database keeps its own (a backup kept
// in WAL mode would otherwise leave it in WAL mode, unsafe on a shared
// folder).
bool Przywroc(const QString& plik, std::vector<Wiadomosc>& wiadomosci)
{
    const Wiadomosc niewlasciwy = Blad(PodajTekst(TekstNiewlasciwyPlik) + QLatin1Char('\r') + plik);
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        wiadomosci.push_back(Blad(folder.errorString()));
        return false;
    }
    const QString sprawdzany = folder.filePath(QStringLiteral("przywracana.mdb"));
    try {
        Connection::copyForeignDatabase(plik, sprawdzany);
    } catch (const DbError&) {
        wiadomosci.push_back(niewlasciwy);
        return false;
    }
    if (!JestKopiaKonfiguracji(sprawdzany)) {
        wiadomosci.push_back(niewlasciwy);
        return false;
    }
    try {
        Connection::copyDatabase(sprawdzany, stanInstalacji().SciezkaTerminale);
    } catch (const DbError& blad) {
        wiadomosci.push_back(Blad(blad.description()));
        return false;
    }
    wiadomosci.push_back({PodajTekst(TekstPobrano) + plik});
    return true;
}

}  // namespace

bool JestKopiaKonfiguracji(const QString& plik)
{
    using platform::db::FileUse;
    return MaTabele(plik, TabeleKopiiKonfiguracji, FileUse::Own)
           && platform::db::structureProblem(plik, {.use = FileUse::Own, .depth = platform::db::CheckDepth::Indexes})
                  .isEmpty();
}

QString NazwaKopiiKonfiguracji(const QDateTime& czas)
{
    return WolnyPlikKopii(FolderKopii + QStringLiteral("\\Konfig") + czas.toString(QStringLiteral("yyMMddHHmm")));
}

WynikKopiiKonfiguracji KopiujBazeKonfiguracji(const std::optional<QString>& plikDoPrzywrocenia)
{
    WynikKopiiKonfiguracji wynik;
    ZwolnijBazeTerminale();
    if (const std::optional<QString> kopia = ZrobKopie(wynik.wiadomosci)) {
        wynik.plikKopii = *kopia;
        if (plikDoPrzywrocenia)
            wynik.przywrocono = Przywroc(*plikDoPrzywrocenia, wynik.wiadomosci);
    }
    OtworzBazeTerminale();
    if (!wynik.plikKopii.isEmpty())
        ZapiszZdarzenieKonfiguracji(KodKopii, QString(), BezUrzadzenia);
    return wynik;
}
