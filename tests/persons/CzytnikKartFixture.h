#pragma once

// The persons window with the card readers: a simulated interface reader on
// COM 7 and a USB reader on COM 8 (socat pty pairs), the current folder a
// temporary one (the USB reader's port file lies there), the card prefix
// "1234" of 4 characters, and an operator that presents the USB card when
// the pop-up asks for it. Readings with a simulated reader on the line run
// on the clock the readers drive (zegarCzytnikow: it stands while a reply is
// on its way), so they end alike on a quiet or a loaded machine; readings
// without one drive the clock in steps.

#include "core/KartaZCzytnika.h"
#include "core/ZnakiSterujace.h"
#include "persons/EdycjaOsobFixture.h"
#include "persons/FKarta.h"
#include "persons/KartaUnique.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "support/CzytnikiKart.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace kavtest {

inline constexpr int ComInterfejsu = 7;
inline constexpr int ComUSB = 8;
inline const QString Pytanie = QStringLiteral("Czy chcesz zmienić kartę ");
// The closing command the interface reader gets at the end of a reading.
inline const QString Zamkniecie =
    ZnakiSterujace::KomendaEscRowne99q + ZnakiSterujace::KomendaEscRowne1q + ZnakiSterujace::KomendaEscRowne2q;

class CzytnikKartFixture : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        poprzedniFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        opcje().DlugoscPrefiksuKarty = 4;
        stanInstalacji().PrefiksKarty = QStringLiteral("1234");
        dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
        installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = '0000111111' WHERE IdOsoby = 2"));
        dodaj(std::vector<WierszUrzadzenia>{{QStringLiteral("0012"), 1, QStringLiteral("Adamska Ewa")},
                                            {QStringLiteral("0013"), 1, QStringLiteral("Adamska Ewa")}});
    }

    void TearDown() override
    {
        zegar.reset();
        operatorUSB.reset();
        wTrakcieTimer.reset();
        platform::ui::resetAllForms();
        interfejs.reset();
        usb.reset();
        QDir::setCurrent(poprzedniFolder);
        EdycjaOsobFixture::TearDown();
    }

    // The interface reader on COM 7, set as the reader in use.
    CzytnikInterfejsuSymulowany& czytnikInterfejsu()
    {
        interfejs = std::make_unique<CzytnikInterfejsuSymulowany>();
        EXPECT_TRUE(interfejs->uruchom(ComInterfejsu));
        opcje().PortCzytnika = ComInterfejsu;
        return *interfejs;
    }

    // The USB reader on COM 8, its port in the port file, set as the reader
    // in use.
    CzytnikUSBSymulowany& czytnikUSB()
    {
        usb = std::make_unique<CzytnikUSBSymulowany>();
        EXPECT_TRUE(usb->uruchom(ComUSB));
        EXPECT_TRUE(ZapiszPlikPortu(ComUSB, FormaPortu::Liczba));
        opcje().PortCzytnika = 255;
        return *usb;
    }

    // The operator presents `kody` one by one, each when the pop-up asks
    // for a card (the first request, then text 35).
    void przykladaj(std::vector<QByteArray> kody)
    {
        operatorUSB = std::make_unique<QTimer>();
        auto kolejne = std::make_shared<std::vector<QByteArray>>(std::move(kody));
        auto prosba = std::make_shared<QString>();
        QObject::connect(operatorUSB.get(), &QTimer::timeout, [this, kolejne, prosba] {
            if (!platform::ui::isFormLoaded<FKarta>() || kolejne->empty())
                return;
            const QString tekst = platform::ui::form<FKarta>().LKarta->text();
            if ((tekst != QStringLiteral("Proszę zbliżyć kartę do czytnika USB")
                 && tekst != QStringLiteral("Proszę zbliżyć kartę jeszcze raz."))
                || tekst == *prosba)
                return;
            *prosba = tekst;
            usb->przylozKarte(kolejne->front());
            kolejne->erase(kolejne->begin());
        });
        operatorUSB->start(5);
    }

    // Runs `co` whenever the event loop turns during the reading, and on the
    // readers' clock before each of its steps.
    void wTrakcie(std::function<void()> co)
    {
        *wTrakcieCo = std::move(co);
        wTrakcieTimer = std::make_unique<QTimer>();
        QObject::connect(wTrakcieTimer.get(), &QTimer::timeout, [co = wTrakcieCo] { (*co)(); });
        wTrakcieTimer->start(5);
    }

    // The clock driven by the simulated readers started so far.
    void zegarCzytnikow()
    {
        std::vector<const SymulowanyCzytnik*> czytniki;
        for (const SymulowanyCzytnik* c : {static_cast<SymulowanyCzytnik*>(interfejs.get()),
                                           static_cast<SymulowanyCzytnik*>(usb.get())})
            if (c)
                czytniki.push_back(c);
        zegar = std::make_unique<ZegarZaCzytnikami>(QDateTime(Dzis, QTime(12, 0)), std::move(czytniki),
                                                    [co = wTrakcieCo] {
                                                        if (*co)
                                                            (*co)();
                                                    });
    }
    void zegarKrokowy(qint64 krokMs = 20) { platform::time::setFixedTime(QDateTime(Dzis, QTime(12, 0)), krokMs); }

    FKarta& okienko() { return platform::ui::form<FKarta>(); }
    QString karta(long id) const { return kolumna(id, QStringLiteral("Karta")).toString(); }
    long biezacaOsoba() { return long(okno().DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong()); }

    QTemporaryDir folder;
    QString poprzedniFolder;
    std::unique_ptr<CzytnikInterfejsuSymulowany> interfejs;
    std::unique_ptr<CzytnikUSBSymulowany> usb;
    std::unique_ptr<QTimer> operatorUSB;
    std::unique_ptr<QTimer> wTrakcieTimer;
    std::shared_ptr<std::function<void()>> wTrakcieCo = std::make_shared<std::function<void()>>();
    std::unique_ptr<ZegarZaCzytnikami> zegar;
};

#define KAV_WYMAGA_SOCAT()                                   \
    do {                                                     \
        if (!::kavtest::JestSocat())                         \
            GTEST_SKIP() << "socat is not installed";        \
    } while (false)

}  // namespace kavtest
