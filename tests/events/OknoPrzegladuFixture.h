#pragma once

// The event review loaded and activated on a test installation, with the
// scripted dialogs in place and a fixed scale of 15 twips per pixel. The
// event table starts empty; each test writes the events, persons, devices
// and position names it needs.

#include "events/FPrzeglad.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/Wejscie.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QDateTime>
#include <QVariant>

#include <vector>

namespace kavtest {

struct ZdarzenieTestowe {
    QString data;  // "yyyy-MM-dd hh:mm:ss"
    QString typ = QStringLiteral("KAV");
    int kod = 101;
    long idOsoby = 0;
    QString nazwisko{};
    QString idTerm = QStringLiteral("0012");
    QString stanowisko{};
    QString opis{};
};

class OknoPrzegladuFixture : public NaInstalacji {
protected:
    void SetUp() override
    {
        NaInstalacji::SetUp();
        platform::ui::setTwipsPerPixelOverride(15);
        installation->zdarzenia()->execute(QStringLiteral("DELETE FROM Dane"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
    }

    void TearDown() override
    {
        NaInstalacji::TearDown();
        platform::ui::setTwipsPerPixelOverride(0);
    }

    // The window, loaded, shown and activated as the menu leaves it (the
    // window system's activation has come and gone).
    FPrzeglad& okno()
    {
        FPrzeglad& f = platform::ui::form<FPrzeglad>();
        if (!f.isVisible()) {
            f.show();
            QCoreApplication::processEvents();
        }
        if (!f.BazaPrzegladu.isOpen())
            f.Form_Activate();
        QCoreApplication::processEvents();
        return f;
    }

    void zdarzenie(const ZdarzenieTestowe& z) { zdarzenia({z}); }

    // Many events on one connection, in one transaction.
    void zdarzenia(const std::vector<ZdarzenieTestowe>& lista)
    {
        const auto baza = installation->zdarzenia();
        baza->beginTrans();
        for (const ZdarzenieTestowe& z : lista) {
            baza->execute(
                QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdOsoby, Nazwisko, IdTerm, Stanowisko, Opis) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QDateTime::fromString(z.data, QStringLiteral("yyyy-MM-dd hh:mm:ss")), z.typ, z.kod,
                 qlonglong(z.idOsoby), z.nazwisko, z.idTerm, z.stanowisko, z.opis});
        }
        baza->commitTrans();
    }

    void osoba(long id, const QString& nazwisko, bool nowy = true, const QVariant& dzial = {},
               const QVariant& funkcja = {})
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Osoby (IdOsoby, NazwiskoImie, Nowy, Nazwadziału, Funkcja) VALUES (?, ?, ?, ?, ?)"),
            {qlonglong(id), nazwisko, nowy, dzial, funkcja});
    }

    void urzadzenie(const QString& numer, const QString& typ, const QString& nazwa)
    {
        installation->terminale()->execute(QStringLiteral("INSERT INTO Terminale (Numer, Typ, Nazwa) VALUES (?, ?, ?)"),
                                           {numer, typ, nazwa});
    }

    void stanowisko(const QString& numer, const QString& nrst, const QVariant& nazwa)
    {
        installation->klucze()->execute(
            QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, Nazwa) VALUES (?, ?, ?)"), {numer, nrst, nazwa});
    }

    // Runs the search with the default limit.
    void szukaj(FPrzeglad& f)
    {
        dialogs->expectMessage(platform::ui::MsgResult::Yes, QStringLiteral("1000"));
        f.Command2_Click(0);
    }

    // The search as the operator starts it: the window made active, the
    // options opened by their button when hidden, a click on the search
    // button and `limit` the answer to the limit question (No: nothing typed
    // for another, every event).
    void szukajPrzyciskiem(FPrzeglad& f, platform::ui::MsgResult limit = platform::ui::MsgResult::Yes)
    {
        ASSERT_TRUE(Aktywuj(f));
        if (!f.FrameOpcjeSzukania->isVisible())
            Kliknij(f.ComSelekcja);
        dialogs->expectMessage(limit, QStringLiteral("1000"));
        if (limit == platform::ui::MsgResult::No)
            dialogs->expectInput(QString());
        Kliknij(&f.Command2(0));
        ASSERT_TRUE(dialogs->verify());
    }

    // Ticks option `i` as a click does.
    static void zaznacz(FPrzeglad& f, int i, bool stan = true)
    {
        f.Opcja(i).setChecked(stan);
        f.Opcja_Click(i);
    }

    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
