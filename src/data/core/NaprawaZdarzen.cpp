#include "core/NaprawaZdarzen.h"

#include "core/Instalacja.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"
#include "db/Statement.h"
#include "tables/Dane.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

using platform::db::Connection;
using platform::db::DbError;

namespace {

const QString PlikKopiiDoNaprawy = QStringLiteral("\\bazy\\oldzdarzenia.mdb");

// Blanks (only they) removed at both ends.
QString BezOdstepowNaKoncach(const QString& tekst)
{
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    while (poczatek < koniec && tekst[poczatek] == u' ')
        ++poczatek;
    while (koniec > poczatek && tekst[koniec - 1] == u' ')
        --koniec;
    return tekst.mid(poczatek, koniec - poczatek);
}

// The row as the event database gets it.
QVariantList Naprawiony(QVariantList wiersz)
{
    QVariant& nazwa = wiersz[NaprawaNazwaUrzadzenia];
    if (!nazwa.isNull())
        nazwa = BezOdstepowNaKoncach(nazwa.toString());
    wiersz[NaprawaOpis] = OpisNaprawiony(wiersz[NaprawaOpis]);
    wiersz[NaprawaFirma] = FirmaNaprawiona(wiersz[NaprawaFirma]);
    if (wiersz[NaprawaIndexUwagi].isNull())
        wiersz[NaprawaIndexUwagi] = 0;
    return wiersz;
}

// The progress of an unfinished repair, kept in the event database beside
// the rows appended: the rowid in the copy of the last row appended, that
// row's fingerprint, and the rows appended of the copy so far. Table
// PostepNaprawy holds its one row while a repair is unfinished.
struct PostepNaprawy {
    qint64 wiersz = 0;
    QString odcisk;
    int dopisane = 0;
};

const QString TabelaPostepu = QStringLiteral("PostepNaprawy");

// A row of the copy as it was read: its values' fingerprint.
QString OdciskWiersza(const QVariantList& wiersz)
{
    QByteArray bajty;
    QDataStream strumien(&bajty, QIODevice::WriteOnly);
    strumien.setVersion(QDataStream::Qt_6_0);
    strumien << wiersz;
    return QString::fromLatin1(QCryptographicHash::hash(bajty, QCryptographicHash::Sha1).toHex());
}

std::optional<PostepNaprawy> CzytajPostep(Connection& cel)
{
    if (!cel.tableExists(TabelaPostepu))
        return std::nullopt;
    platform::db::Statement odczyt = cel.prepare(QStringLiteral("SELECT Wiersz, Odcisk, Dopisane FROM PostepNaprawy"));
    if (!odczyt.step())
        return std::nullopt;
    return PostepNaprawy{odczyt.column(0).toLongLong(), odczyt.column(1).toString(), odczyt.column(2).toInt()};
}

// Whether the copy still holds the progress's last row as it was appended.
bool TenSamWiersz(Connection& zrodlo, const PostepNaprawy& postep)
{
    platform::db::Statement odczyt = CzytajZdarzeniaDoNaprawy(zrodlo, postep.wiersz - 1);
    return odczyt.step() && NumerWierszaDoNaprawy(odczyt) == postep.wiersz
        && OdciskWiersza(WierszDoNaprawy(odczyt)) == postep.odcisk;
}

// The progress table with the one row a slice starts from (a stale one of
// another copy replaced).
void ZacznijPostep(Connection& cel, const PostepNaprawy& postep)
{
    if (!cel.tableExists(TabelaPostepu))
        cel.execute(QStringLiteral("CREATE TABLE PostepNaprawy (Wiersz LONG, Odcisk CHAR(40), Dopisane LONG)"));
    cel.execute(QStringLiteral("DELETE FROM PostepNaprawy"));
    cel.execute(QStringLiteral("INSERT INTO PostepNaprawy (Wiersz, Odcisk, Dopisane) VALUES (?, ?, ?)"),
                {postep.wiersz, postep.odcisk, postep.dopisane});
}

void ZapiszPostep(Connection& cel, const PostepNaprawy& postep)
{
    cel.execute(QStringLiteral("UPDATE PostepNaprawy SET Wiersz = ?, Odcisk = ?, Dopisane = ?"),
                {postep.wiersz, postep.odcisk, postep.dopisane});
}

// A finished repair leaves nothing of its own in the event database.
void UsunPostep(Connection& cel)
{
    cel.execute(QStringLiteral("DROP TABLE PostepNaprawy"));
}

}  // namespace

QVariant OpisNaprawiony(const QVariant& opis)
{
    if (opis.isNull())
        return opis;
    const QString tekst = BezOdstepowNaKoncach(opis.toString());
    if (!tekst.contains(QChar(0)))
        return tekst;
    const qsizetype srednik = tekst.indexOf(u';');
    return srednik < 0 ? QStringLiteral("") : tekst.left(srednik + 1);
}

QString FirmaNaprawiona(const QVariant& firma)
{
    if (firma.isNull())
        return QStringLiteral("");
    const QString tekst = BezOdstepowNaKoncach(firma.toString());
    return tekst.contains(QChar(0)) ? QStringLiteral("") : tekst;
}

QString KomunikatBrakuKopiiDoNaprawy()
{
    return QStringLiteral("Brak lub uszkodzenie \\Bazy\\oldzdarzenia.mdb.\r\n"
                          "1. Wyłączyć programy KAV-READ i KAV-KONFIG.\r\n"
                          "2. Wykonać kopię pliku zdarzenia.mdb i zmienić nazwę kopii na oldzdarzenia.mdb.\r\n"
                          "3. Wykonać kopię pliku pusta.mdb i zmienić nazwę kopii na zdarzenia.mdb.");
}

std::optional<Wiadomosc> NaprawaZdarzen::otworz()
{
    const QString plik = SciezkaWBazie(PlikKopiiDoNaprawy);
    try {
        // The layer never creates a database it opens; a file that is no
        // database, or one without the events, fails at its first reading.
        zrodlo_ = OtworzPolaczenie(PolaczenieDoBazy(plik));
        liczbaWierszy_ = PoliczZdarzenia(*zrodlo_, {});
        CzytajZdarzeniaDoNaprawy(*zrodlo_);  // no table dane: no copy to repair from
    } catch (const DbError&) {
        zrodlo_.reset();
        return Wiadomosc{KomunikatBrakuKopiiDoNaprawy()};
    }
    try {
        cel_ = OtworzPolaczenie(stanInstalacji().PolaczenieZdarzenia);
        if (const std::optional<PostepNaprawy> postep = CzytajPostep(*cel_); postep && TenSamWiersz(*zrodlo_, *postep)) {
            ostatniWiersz_ = postep->wiersz;
            odciskOstatniego_ = postep->odcisk;
            dopisane_ = postep->dopisane;
        }
    } catch (const DbError& blad) {
        zakoncz();
        return Wiadomosc{blad.description()};
    }
    return std::nullopt;
}

NaprawaZdarzen::Plaster NaprawaZdarzen::dopiszPlaster(const std::function<bool()>& dalej)
{
    Plaster plaster;
    if (!zrodlo_ || !cel_ || koniec_) {
        plaster.koniec = true;
        return plaster;
    }
    try {
        cel_->beginTrans(Connection::TransactionMode::Immediate);
    } catch (const DbError& blad) {
        plaster.blad = Wiadomosc{blad.description()};
        return plaster;
    }
    PostepNaprawy postep{ostatniWiersz_, odciskOstatniego_, dopisane_};
    bool koniecKopii = false;
    try {
        ZacznijPostep(*cel_, postep);
        platform::db::Statement odczyt = CzytajZdarzeniaDoNaprawy(*zrodlo_, ostatniWiersz_);
        do {
            if (!odczyt.step()) {
                koniecKopii = true;
                break;
            }
            // A row and the progress that names it stand or fall together.
            const QVariantList wiersz = WierszDoNaprawy(odczyt);
            const PostepNaprawy poWierszu{NumerWierszaDoNaprawy(odczyt), OdciskWiersza(wiersz), postep.dopisane + 1};
            platform::db::inSavepoint(cel_->handle(), QStringLiteral("kav_wiersz_naprawy"), [&] {
                DopiszZdarzenieNaprawy(*cel_, Naprawiony(wiersz));
                ZapiszPostep(*cel_, poWierszu);
            });
            postep = poWierszu;
        } while (dalej());
        if (koniecKopii)
            UsunPostep(*cel_);
    } catch (const DbError& blad) {
        plaster.blad = Wiadomosc{blad.description()};
    }
    // A failure that ended the engine's transaction took the whole slice with it.
    const bool zachowane = cel_->transactionActive();
    try {
        cel_->commitTrans();
        if (zachowane) {
            plaster.dopisane = postep.dopisane - dopisane_;
            dopisane_ = postep.dopisane;
            ostatniWiersz_ = postep.wiersz;
            odciskOstatniego_ = postep.odcisk;
        }
    } catch (const DbError& blad) {
        if (!plaster.blad)
            plaster.blad = Wiadomosc{blad.description()};
    }
    koniec_ = koniecKopii || plaster.blad.has_value();
    // The repair ends here: both connections let go of.
    if (koniec_)
        zakoncz();
    plaster.koniec = koniec_;
    return plaster;
}

void NaprawaZdarzen::zakoncz()
{
    cel_.reset();
    zrodlo_.reset();
}
