#include "core/NaprawaZdarzen.h"

#include "core/Instalacja.h"
#include "db/DbError.h"
#include "state/StanInstalacji.h"
#include "tables/Dane.h"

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
        odczyt_.emplace(CzytajZdarzeniaDoNaprawy(*zrodlo_));
    } catch (const DbError&) {
        odczyt_.reset();
        zrodlo_.reset();
        return Wiadomosc{KomunikatBrakuKopiiDoNaprawy()};
    }
    try {
        cel_ = OtworzPolaczenie(stanInstalacji().PolaczenieZdarzenia);
    } catch (const DbError& blad) {
        odczyt_.reset();
        zrodlo_.reset();
        return Wiadomosc{blad.description()};
    }
    return std::nullopt;
}

NaprawaZdarzen::Plaster NaprawaZdarzen::dopiszPlaster(const std::function<bool()>& dalej)
{
    Plaster plaster;
    if (!odczyt_ || !cel_ || koniec_) {
        plaster.koniec = true;
        return plaster;
    }
    try {
        cel_->beginTrans();
    } catch (const DbError& blad) {
        plaster.blad = Wiadomosc{blad.description()};
        return plaster;
    }
    // A failed row is undone by the engine alone; the rows before it are
    // committed with the slice.
    try {
        do {
            if (!odczyt_->step()) {
                koniec_ = true;
                break;
            }
            DopiszZdarzenieNaprawy(*cel_, Naprawiony(WierszDoNaprawy(*odczyt_)));
            ++plaster.dopisane;
            ++dopisane_;
        } while (dalej());
    } catch (const DbError& blad) {
        plaster.blad = Wiadomosc{blad.description()};
    }
    try {
        cel_->commitTrans();
    } catch (const DbError& blad) {
        if (!plaster.blad)
            plaster.blad = Wiadomosc{blad.description()};
        dopisane_ -= plaster.dopisane;
        plaster.dopisane = 0;
    }
    if (plaster.blad) {
        // The repair ends here: both connections let go of.
        koniec_ = true;
        odczyt_.reset();
        cel_.reset();
        zrodlo_.reset();
    }
    plaster.koniec = koniec_;
    return plaster;
}
