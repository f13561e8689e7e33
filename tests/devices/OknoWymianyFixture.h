#pragma once

// The device window driving the exchange with the simulated reader program:
// its timers stopped, so that the test gives every tick itself (a tick is a
// call of the handler, as the timer would make it), and the program's end
// observed instead of ending the test.

#include "core/ZakonczenieProgramu.h"
#include "files/AnsiText.h"
#include "link/PlikDoWyslania.h"
#include "link/Skrytki.h"
#include "OknoUrzadzenFixture.h"
#include "state/StanCzytnika.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"


namespace kavtest {

class OknoWymianyFixture : public OknoUrzadzenFixture {
protected:
    static inline const QDateTime Teraz{QDate(2024, 3, 14), QTime(10, 0, 0)};

    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        ustawZakonczenieProcesu([](int kod) { throw ProgramZakonczony{kod}; });
        platform::time::setFixedTime(Teraz);
    }

    void TearDown() override
    {
        OknoUrzadzenFixture::TearDown();
        ustawZakonczenieProcesu({});
    }

    // One person's right in a device; pending unless sent and unchanged.
    struct Uprawnienie {
        QString numer = QStringLiteral("0012");
        long idOsoby = 1;
        QString nazwisko{};
        bool aktywny = true;
        bool fl1 = false;
        bool fl2 = false;
        bool wyslany = true;
        QVariant doKiedy{};
    };
    void dodajUprawnienie(const Uprawnienie& u)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, Aktywny, FL1, FL2, Wyslany, "
                           "DoKiedy, DataUtworzenia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'x')"),
            {u.numer, qlonglong(u.idOsoby), u.nazwisko, u.aktywny, u.fl1, u.fl2, u.wyslany, u.doKiedy});
    }

    QVariant uprawnienie(long idOsoby, const QString& pole) const
    {
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM OsobyWTerminalu WHERE IdOsoby = ?").arg(pole), {qlonglong(idOsoby)});
    }

    void oznacz(const QString& numer, const QString& znak = QStringLiteral("T"))
    {
        installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET DoAktualizacji = ? WHERE Numer = ?"),
                                           {znak, numer});
    }
    QString oznaczenie(const QString& numer) const
    {
        return kolumna(numer, QStringLiteral("DoAktualizacji")).toString();
    }

    QString skrytka(int numer) const { return reader->slotText(numer).trimmed(); }
    void wpiszDoSkrytki(int numer, const QString& tekst)
    {
        SimulatedReader::RowValues w;
        w.txt = tekst;
        reader->writeRow(QStringLiteral("9999"), numer, w);
    }

    QStringList plikDoWyslania() const
    {
        return platform::files::readAnsiLines(SciezkaPlikuDoWyslania()).value_or(QStringList());
    }

    // The mailbox table gone: every write of a slot fails (reads give blanks).
    void zablokujSkrzynke() { installation->klucze()->execute(QStringLiteral("DROP TABLE klucze")); }

    // The texts of the commands the reader program found in slot 003.
    QStringList polecenia() const
    {
        QStringList wynik;
        for (const SimulatedReader::Seen& s : reader->seenIn(SkrytkaPolecen))
            wynik << s.text;
        return wynik;
    }
};

}  // namespace kavtest
