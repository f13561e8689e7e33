#pragma once

// The device window loaded on a test installation, with the simulated
// reader program beside it and the scripted dialogs in place.

#include "devices/FTerminale.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/SimulatedReader.h"
#include "support/TestInstallation.h"
#include "ui/FlexGrid.h"
#include "ui/FormRegistry.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kavtest {

// One device row as a test writes it; unset columns stay Null.
struct UrzadzenieTestowe {
    QString numer{};
    int idTypu = 1;
    QString typ = QStringLiteral("KAV");
    QString nazwa{};
    QVariant pominKAV{};
    QVariant portCom{};
    QVariant ip{};
    QVariant wersja{};
    QVariant saBramki{};
    QVariant monitor{};
};

class OknoUrzadzenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        platform::ui::setTwipsPerPixelOverride(15);
        installation = std::make_unique<TestInstallation>();
        reader = std::make_unique<SimulatedReader>(installation->folder());
    }

    void TearDown() override
    {
        reader.reset();
        installation.reset();
        resetProgramState();
        platform::ui::setTwipsPerPixelOverride(0);
    }

    // The device window, loaded (its load runs on first use) and shown; a
    // window shown the first time is activated at once, as the operator
    // would see it. Its status timer runs from the load on: it is stopped
    // before the window is shown and events are processed, so that a slow
    // load adds no tick (the blink of a caption, a message) to those a test
    // gives itself (TimerTerm_Timer).
    FTerminale& okno()
    {
        FTerminale& f = platform::ui::form<FTerminale>();
        f.TimerTerm->stop();
        if (!f.isVisible()) {
            f.show();
            QCoreApplication::processEvents();
        }
        return f;
    }

    // The device window as the main window's menu shows it: in front of
    // the other windows inside the main window.
    static FTerminale& oknoZMenu()
    {
        FTerminale& f = platform::ui::form<FTerminale>();
        f.show();
        f.zOrderFront();
        QCoreApplication::processEvents();
        return f;
    }

    void dodaj(const UrzadzenieTestowe& u)
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Idtypu, Typ, Nazwa, PominKAV, PortCom, IP, WersjaDEP, "
                           "SaBramki, Monitor, IloscKluczy, IloscSchowkow, CzasRygla, CzasSchowka) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 16, 0, 5, 20)"),
            {u.numer, u.idTypu, u.typ, u.nazwa, u.pominKAV, u.portCom, u.ip, u.wersja, u.saBramki, u.monitor});
    }

    QVariant kolumna(const QString& numer, const QString& pole) const
    {
        return installation->terminale()->scalar(
            QStringLiteral("SELECT %1 FROM Terminale WHERE Numer = ?").arg(pole), {numer});
    }

    // Clicks a cell of the device list with a mouse button.
    static void kliknij(platform::ui::FlexGrid& siatka, int wiersz, int kolumna,
                        Qt::MouseButton przycisk = Qt::LeftButton)
    {
        const QRect komorka = siatka.visualItemRect(siatka.item(wiersz, kolumna));
        QTest::mouseClick(siatka.viewport(), przycisk, {}, komorka.center());
    }

    // The device numbers of the list, top to bottom.
    static QStringList numery(const platform::ui::FlexGrid& siatka)
    {
        QStringList wynik;
        for (int r = 1; r < siatka.rows(); ++r)
            wynik << siatka.textMatrix(r, 0);
        return wynik;
    }

    std::unique_ptr<TestInstallation> installation;
    std::unique_ptr<SimulatedReader> reader;
    ScopedFakeDialogs dialogs;
};

}  // namespace kavtest
