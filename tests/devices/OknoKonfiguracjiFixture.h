#pragma once

// The device configuration window on a test installation: devices written
// with the counts a test needs, made current and the window activated on
// them, and what the window leaves in the databases and the send file.

#include "OknoUrzadzenFixture.h"
#include "devices/FNazwyKluczy.h"
#include "link/PlikDoWyslania.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "tables/Terminale.h"

#include <QFile>
#include <QTimer>

namespace kavtest {

class OknoKonfiguracjiFixture : public OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        sesja().zaloguj(TestInstallation::kFirstOperatorId, 255, QStringLiteral("Operator"));
    }

    // A device as `dodaj` writes it, then the counts and columns given.
    void urzadzenie(const UrzadzenieTestowe& u, int kluczy, int schowkow, const QString& dalsze = {},
                    const QVariantList& wartosci = {})
    {
        dodaj(u);
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET IloscKluczy = ?, IloscSchowkow = ? WHERE Numer = ?"),
            {kluczy, schowkow, u.numer});
        if (!dalsze.isEmpty())
            installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET %1 WHERE Numer = ?").arg(dalsze),
                                               wartosci + QVariantList{u.numer});
    }

    // Device `numer` made current and the window activated on it. Its
    // blink timer runs from the window's making: it is stopped before the
    // window is shown, so that no tick of a slow machine turns a zone's label
    // (the tests blink it themselves, TimerZmiany_Timer).
    FNazwyKluczy& otworz(const QString& numer)
    {
        biezaceUrzadzenie().wybierz(numer, CzytajUrzadzenie(numer));
        FNazwyKluczy& k = platform::ui::form<FNazwyKluczy>();
        k.TimerZmiany->stop();
        k.show();
        k.Form_Activate();
        return k;
    }

    // The cell (row, column) made current, as a click leaves it.
    static void komorka(FNazwyKluczy& k, int wiersz, int kolumna)
    {
        k.GridKl->setRow(wiersz);
        k.GridKl->setCol(kolumna);
    }
    // The number cell of position p.
    static void pozycja(FNazwyKluczy& k, int p) { komorka(k, (p - 1) % 32 + 1, 2 * ((p - 1) / 32)); }

    QStringList liniePlikuDoWyslania() const
    {
        QFile plik(SciezkaPlikuDoWyslania());
        if (!plik.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(plik.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    int wpisyDziennika(int kod) const
    {
        return installation->zdarzenia()
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Dane WHERE Typ = 'KON' AND KodZd = ?"), {kod})
            .toInt();
    }

    QString nazwaWKluczach(const QString& numer, const QString& nrst) const
    {
        return installation->klucze()
            ->scalar(QStringLiteral("SELECT Nazwa FROM klucze WHERE NumerUrzadzenia = ? AND NRST = ?"), {numer, nrst})
            .toString();
    }

    // A device row's columns for the simulated reader to write.
    static SimulatedReader::RowValues tekstWiersza(const QString& txt)
    {
        SimulatedReader::RowValues w;
        w.txt = txt;
        return w;
    }
    static SimulatedReader::RowValues nazwaWiersza(const QString& nazwa)
    {
        SimulatedReader::RowValues w;
        w.nazwa = nazwa;
        return w;
    }

    // `znak` repeated (48 times: a whole zone string).
    static QString ciag(QChar znak, int ile = 48) { return QString(ile, znak); }
};

}  // namespace kavtest
