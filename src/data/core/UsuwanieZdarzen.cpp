#include "core/UsuwanieZdarzen.h"

#include "core/AktualizujStrukturyBaz.h"
#include "core/Dziennik.h"
#include "core/FolderKopii.h"
#include "core/Instalacja.h"
#include "core/PodajTekst.h"
#include "core/WykonajSQL.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "files/WinPath.h"
#include "state/StanInstalacji.h"
#include "time/Clock.h"
#include "files/SharedAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::db::Connection;
using platform::db::DbError;

namespace {

constexpr int TekstKopiaBazy = 400;        // "Kopia bazy  "
constexpr int TekstWykonana = 401;         // "zostala wykonana."
constexpr int TekstDoUsuniecia = 402;      // "Ilość rekordów do usunięcia - "
constexpr int TekstCzyUsunac = 403;        // "Czy chcesz je usunąć?"
constexpr int TekstNicNieUsunieto = 939;   // "Żadne zdarzenie nie zostało usunięte."
constexpr int KodUsunieciaDanych = 521;    // journal: "Usunięto dane z historii zdarzeń"
constexpr int KodKopiiHistorii = 520;      // journal: "Kopia historii zdarzeń"
const QString BezUrzadzenia = QStringLiteral("    ");

Wiadomosc NicNieUsunieto(const DbError& blad)
{
    return {blad.description() + u'\r' + PodajTekst(TekstNicNieUsunieto), platform::ui::MsgIcon::Critical};
}

QString PlikBazy(const QString& polaczenie)
{
    return platform::files::toLocalPath(Connection::dataSourceOf(polaczenie));
}

bool TenSamPlik(const QString& a, const QString& b)
{
    const QString kanoniczna = QFileInfo(a).canonicalFilePath();
    return !kanoniczna.isEmpty() && kanoniczna == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString NazwaKopiiZdarzen(const QDateTime& czas)
{
    return WolnyPlikKopii(FolderKopii + u'\\' + czas.toString(QStringLiteral("yyyyMMddHHmm")));
}

QString PlikPustejBazyZdarzen()
{
    return SciezkaWBazie(QStringLiteral("\\Bazy\\tym.mdb"));
}

PrzygotowanieUsuwania PrzygotujUsuwanieZdarzen(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek)
{
    PrzygotowanieUsuwania wynik;
    platform::files::makeSharedFolder(SciezkaWBazie(FolderKopii));  // a folder that can't be made fails the copy
    try {
        // Made anew, not written into: the one left by another operator
        // may be theirs alone.
        QFile::remove(PlikPustejBazyZdarzen());
        Connection::copyDatabase(SciezkaWBazie(QStringLiteral("\\Bazy\\pusta.mdb")), PlikPustejBazyZdarzen());
        // Counted first: a file that is no event database gets no archive.
        wynik.doUsuniecia = PoliczZdarzenia(*OtworzPolaczenie(polaczeniePrzegladu), warunek);
    } catch (const DbError& blad) {
        wynik.blad = NicNieUsunieto(blad);
        return wynik;
    }
    const QString kopia = NazwaKopiiZdarzen(platform::time::now());
    try {
        ZrobKopieBazy(PlikBazy(polaczeniePrzegladu), kopia);
        wynik.zarchiwizowaneDo = NajwyzszyWierszZdarzen(*OtworzPolaczenie(PolaczenieDoBazy(kopia)));
    } catch (const DbError& blad) {
        wynik.blad = NicNieUsunieto(blad);
        return wynik;
    }
    wynik.plikKopii = kopia;
    return wynik;
}

QString PytanieOUsuniecie(const PrzygotowanieUsuwania& p)
{
    return PodajTekst(TekstKopiaBazy) + p.plikKopii + u'\r' + PodajTekst(TekstWykonana) + u'\r' +
           PodajTekst(TekstDoUsuniecia) + QString::number(p.doUsuniecia) + u'\r' + PodajTekst(TekstCzyUsunac);
}

std::optional<Wiadomosc> UsunZdarzenia(const QString& polaczeniePrzegladu, const SqlZWartosciami& warunek,
                                       const PrzygotowanieUsuwania& przygotowanie)
{
    const QString plik = PlikBazy(polaczeniePrzegladu);
    try {
        // Deleted in the live file, never replaced: whoever holds it open
        // goes on with it. Only rows the archive holds as they are go: one
        // written since (also under a rowid that another operator's deletion
        // freed meanwhile) stays.
        const std::unique_ptr<Connection> baza = OtworzPolaczenie(polaczeniePrzegladu);
        UsunZarchiwizowaneZdarzenia(*baza, warunek, platform::files::toLocalPath(przygotowanie.plikKopii),
                                    przygotowanie.zarchiwizowaneDo);
        if (warunek.sql.isEmpty()) {
            QFile::remove(PlikPustejBazyZdarzen());
            ZwolnijMiejscePustejBazyZdarzen(*baza);
        }
    } catch (const DbError& blad) {
        return NicNieUsunieto(blad);
    }
    AktualizujStrukturyBaz();
    if (!TenSamPlik(plik, stanInstalacji().SciezkaZdarzenia))
        AktualizujStruktureZdarzen(polaczeniePrzegladu);
    ZapiszZdarzenieKonfiguracji(KodUsunieciaDanych, QString(), BezUrzadzenia);
    ZapiszZdarzenieKonfiguracji(KodKopiiHistorii, QString(), BezUrzadzenia);
    return std::nullopt;
}
