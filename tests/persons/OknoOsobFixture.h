#pragma once

// The persons window loaded on a test installation, with the scripted
// dialogs in place and a fixed scale of 15 twips per pixel. The table of
// persons starts empty (the installation's first operator is taken out), so
// each test writes the persons it shows.

#include "db/Transaction.h"
#include "persons/FOsoby.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QVariant>

namespace kavtest {

// One person row as a test writes it; unset columns stay as the table's
// defaults (Null dates, no flags).
struct OsobaTestowa {
    long id = 0;
    QString nazwisko{};
    bool nowy = true;
    bool aktywny = true;
    QVariant odKiedy{};
    QVariant doKiedy{};
    QString dzial{};
    QString funkcja{};
    QString pin{};
    bool dostepDoProgramu = false;
    QVariant uprawnienia{};
};

class OknoOsobFixture : public NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::ui::setTwipsPerPixelOverride(15);
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
    }

    void TearDown() override
    {
        NaInstalacji::TearDown();
        platform::ui::setTwipsPerPixelOverride(0);
    }

    // The persons window, loaded (its load runs on first use).
    FOsoby& okno() { return platform::ui::form<FOsoby>(); }

    // The persons window as the main window's menu opens it: laid out for
    // the screen, filling the main window's inside, in front.
    FOsoby& oknoZMenu()
    {
        FOsoby& f = okno();
        f.UlozOknoOsob();
        f.showMaximizedInPlace();
        f.zOrderFront();
        return f;
    }

    void dodaj(const OsobaTestowa& o)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny, OdKiedy, DoKiedy, Nazwadziału, "
                           "Funkcja, Pin, DostepDoProgramu, Uprawnienia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {qlonglong(o.id), o.nazwisko, o.nowy, o.aktywny, o.odKiedy, o.doKiedy, o.dzial, o.funkcja, o.pin,
             o.dostepDoProgramu, o.uprawnienia});
    }

    // Persons 1..`ile` in use and active, each named `nazwisko` and its ID,
    // written in one transaction (a long list).
    void dodajWielu(long ile, const QString& nazwisko)
    {
        auto baza = installation->terminale();
        platform::db::Transaction transakcja(*baza);
        for (long id = 1; id <= ile; ++id)
            baza->execute(QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Aktywny) VALUES (?, ?, TRUE, "
                                         "TRUE)"),
                          {qlonglong(id), nazwisko + u' ' + QString::number(id)});
        transakcja.commit();
    }

    // A column of person `id`'s row as stored.
    QVariant kolumna(long id, const QString& pole) const
    {
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM Osoby WHERE IdOsoby = ?").arg(pole), {qlonglong(id)});
    }

    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
