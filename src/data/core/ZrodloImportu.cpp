/*
 * Reads the persons of an import source through one SQLite connection and one recordset, both held
 * open as long as the source object lives. The constructor does the opening and counting; later
 * calls address rows by a 0-based number within that recordset. The layout chosen from the
 * password doesn't affect the opening: it serves to pick a column list, which BrakujaceKolumny can
 * compare with the source's kolumny().
 */
#include "core/ZrodloImportu.h"

#include "db/Connection.h"
#include "db/ConnectionString.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QFileInfo>

#include <algorithm>

using platform::db::Connection;
using platform::db::Recordset;

namespace {

const QString KopiaZapasowa = QStringLiteral(".bak");

class ZrodloSQLite : public ZrodloOsob {
public:
    explicit ZrodloSQLite(const QString& sciezka)
    {
        const QString polaczenie = platform::db::connectionstring::join({{QStringLiteral("Data Source"), sciezka}});
        baza_.open(polaczenie);
        sciezka_ = baza_.path();
        // The count is capped one above the limit before it is narrowed to int: 64000 rows stay
        // 64000 and are read, while 70000 become 64001, still recognisable as too many.
        liczba_ = int(std::min<qlonglong>(
            baza_.scalar(QStringLiteral("SELECT count(*) FROM Osoby WHERE Nowy = TRUE")).toLongLong(),
            NajwiecejWierszyZrodla + 1));
        // Filled for an oversized source too, so the column check doesn't depend on the row limit.
        kolumny_ = baza_.columnNames(QStringLiteral("Osoby"));
        // An oversized source is refused before anything is read.
        if (liczba_ <= NajwiecejWierszyZrodla)
            wiersze_.open(baza_, QStringLiteral("SELECT * FROM Osoby WHERE Nowy = TRUE"));
    }

    QString sciezka() const override { return sciezka_; }
    QStringList kolumny() const override { return kolumny_; }
    int liczbaWierszy() const override { return liczba_; }

    QVariant wartosc(int wiersz, const QString& kolumna) const override
    {
        // The recordset stays closed for an oversized source, so every value of it reads as Null.
        if (!wiersze_.isOpen() || wiersz < 0 || wiersz >= wiersze_.recordCount())
            return {};
        const int pole = wiersze_.fieldIndex(kolumna);
        if (pole < 0)
            return {};
        try {
            // Callers count rows from 0, the recordset from 1: row 0 is record 1.
            return wiersze_.valueAt(wiersz + 1, pole);
        } catch (const platform::db::DbError&) {
            return {};
        }
    }

    void zapiszKarte(int wiersz, const QString& karta) override
    {
        // Unlike in wartosc, the row isn't checked here: the caller passes one that exists, from a
        // source within the row limit.
        wiersze_.setAbsolutePosition(wiersz + 1);
        wiersze_.setValue(QStringLiteral("Karta"), karta);
        try {
            wiersze_.update();
        } catch (const platform::db::DbError&) {
            wiersze_.cancelUpdate();  // nothing left to write when the rows are let go of
            throw;
        }
    }

    void zapiszKopieZapasowa() override
    {
        // To hold the cards as they were, the copy has to be made before the first zapiszKarte. A
        // copy left by an earlier import is kept, not refreshed.
        const QString kopia = sciezka_ + KopiaZapasowa;
        if (!QFileInfo::exists(kopia))
            Connection::copyDatabase(sciezka_, kopia);
    }

private:
    Connection baza_;
    // Declared after the connection, so it is destroyed before the connection it reads from.
    Recordset wiersze_;
    QString sciezka_;
    QStringList kolumny_;
    int liczba_ = 0;
};

}  // namespace

UkladZrodla UkladZHasla(const QString& haslo)
{
    return haslo.contains(QLatin1String("2004")) ? UkladZrodla::Wersja2004 : UkladZrodla::Wersja38x;
}

QStringList KolumnyListy(UkladZrodla uklad)
{
    if (uklad == UkladZrodla::Wersja2004) {
        return {QStringLiteral("ID"),         QStringLiteral("Nrkav"), QStringLiteral("Nazwisko"),
                QStringLiteral("Dostep"),     QStringLiteral("stanowiska"), QStringLiteral("Karta"),
                QStringLiteral("pin")};
    }
    return {QStringLiteral("idosoby"), QStringLiteral("Nazwiskoimie"), QStringLiteral("Karta"), QStringLiteral("pin")};
}

QStringList KolumnyKopii()
{
    return {QStringLiteral("pin"),   QStringLiteral("karta"),      QStringLiteral("Nazwisko"), QStringLiteral("Nrkav"),
            QStringLiteral("dostep"), QStringLiteral("Stanowiska"), QStringLiteral("NrBramki")};
}

QStringList KolumnyUprawnien()
{
    return {QStringLiteral("ID"),       QStringLiteral("Nrkav"),      QStringLiteral("Dostep"),
            QStringLiteral("NrBramki"), QStringLiteral("Nazwisko"),   QStringLiteral("Stanowiska")};
}

QStringList BrakujaceKolumny(const QStringList& wymagane, const QStringList& kolumny)
{
    QStringList brak;
    for (const QString& kolumna : wymagane) {
        // Letter case is ignored because the lists above spell the same column differently, such
        // as "Karta" and "karta".
        if (!kolumny.contains(kolumna, Qt::CaseInsensitive))
            brak << kolumna;
    }
    return brak;
}

std::unique_ptr<ZrodloOsob> OtworzZrodloOsob(const QString& sciezka, const QString& /*haslo*/)
{
    // A failure in the constructor leaves as its exception, so the caller never receives a null or
    // half-opened source.
    return std::make_unique<ZrodloSQLite>(sciezka);
}
