// Every caption of the device window and of the configuration window fits its
// control, in Polish and German, on a large and on a small screen, as a
// person opens the windows in the main window: the device window with one
// device of each type listed and each one's details shown in turn, its menus
// opened one by one; the configuration window of a panel and of a depository.
// The device list and the persons grid show every value and title whole too
// (the time windows' "no limits" in Polish and in the language shown), the
// list all its columns where the window is wide, and no caption of the
// device window reaches past its edge.
#include "OknoKonfiguracjiFixture.h"
#include "core/PodajTekst.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

class PodpisyUrzadzen : public kavtest::OknoKonfiguracjiFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoKonfiguracjiFixture::SetUp();
        kavtest::UstawUklad(GetParam());
        glowne = std::make_unique<platform::ui::MdiMainWindow>();
        glowne->setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        glowne->show();

        dodaj({.numer = "0012", .nazwa = "Magazyn główny", .portCom = "3", .wersja = "57", .saBramki = true});
        dodaj({.numer = "0040", .idTypu = 2, .typ = "TROM", .nazwa = "Brama wjazdowa", .portCom = "LAN",
               .ip = "192.168.1.40"});
        dodaj({.numer = "0050", .idTypu = 3, .typ = "BEL", .nazwa = "Portiernia", .portCom = "2"});
    }

    void TearDown() override
    {
        platform::ui::setScreenSizeOverride({});
        OknoKonfiguracjiFixture::TearDown();
        glowne.reset();
    }

    // A person of device 0012 with a name of all its 40 letters, whose time
    // windows hold the "no limits" text as it was written in Polish and in
    // the language shown, with an end date and a device name of all its 20
    // letters.
    void osobaZPelnymiZakresami()
    {
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, Typ, IdOsoby, Nazwisko, Aktywny, TrybDostepu, IdTrybu, "
                           "IdBramki, OdDoGodziny, IdBramkiB, OdDoGodzinyB, Pn, Wt, Sr, Cz, Pt, So, Nd, ST1, DoKiedy, "
                           "Nazwa, Wyslany, FL1, FL2, DataUtworzenia) VALUES ('0012', 1, 17, "
                           "'Wiśniewska-Grzybowska Małgorzata Maria', TRUE, ?, 3, 0, 'Bez ograniczeń', 0, ?, TRUE, "
                           "TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, '001', '2030-12-31', 'MAGAZYN GŁÓWNY WSCHÓ', TRUE, "
                           "FALSE, FALSE, '24-05-06 14:03:07')"),
            {PodajTekst(4), PodajTekst(9)});
    }

    // The shown labels, buttons, check boxes and frames with a caption that
    // reach past the window's edge, where the window cuts them.
    static QStringList PozaOknem(const QWidget& okno)
    {
        QStringList poza;
        for (const QWidget* kontrolka : okno.findChildren<QWidget*>()) {
            const auto* etykieta = qobject_cast<const QLabel*>(kontrolka);
            const auto* przycisk = qobject_cast<const QAbstractButton*>(kontrolka);
            const auto* ramka = qobject_cast<const QGroupBox*>(kontrolka);
            const bool podpis = (etykieta && !etykieta->text().isEmpty()) || (przycisk && !przycisk->text().isEmpty())
                                || (ramka && !ramka->title().isEmpty());
            const QRect naOknie(kontrolka->mapTo(&okno, QPoint(0, 0)), kontrolka->size());
            if (podpis && kontrolka->isVisibleTo(&okno) && !okno.rect().contains(naOknie))
                poza << QStringLiteral("%1 %2 \"%3\" beyond the window's edge")
                            .arg(QString::fromLatin1(kontrolka->metaObject()->className()), kontrolka->objectName(),
                                 etykieta ? etykieta->text() : przycisk ? przycisk->text() : ramka->title());
        }
        return poza;
    }

    std::unique_ptr<platform::ui::MdiMainWindow> glowne;
};

TEST_P(PodpisyUrzadzen, TheDeviceWindowWithEachDeviceAndMenu)
{
    osobaZPelnymiZakresami();
    FTerminale& f = oknoZMenu();
    ASSERT_EQ(f.DGU->rows(), 4);
    // The record count and the persons lie under the device list, not on it.
    EXPECT_GT(f.LabelIloscRekordow(0).y(), f.DGU->geometry().bottom());
    EXPECT_GT(f.DGO->y(), f.LabelIloscRekordow(0).geometry().bottom());
    // Every title and value of both grids shows whole; the list shows all its
    // columns without a scroll bar where the window is wide.
    EXPECT_TRUE(kavtest::UcieteKomorki(*f.DGU).isEmpty()) << kavtest::UcieteKomorki(*f.DGU).join(u'\n').toStdString();
    if (GetParam().ekran.width() >= 1600) {
        EXPECT_FALSE(f.DGU->horizontalScrollBar()->isVisible());
    }
    kliknij(*f.DGU, int(numery(*f.DGU).indexOf(QStringLiteral("0012"))) + 1, 2);
    ASSERT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
    ASSERT_EQ(f.DGO->model()->rowCount(), 1);
    EXPECT_TRUE(kavtest::UcieteKomorki(*f.DGO).isEmpty()) << kavtest::UcieteKomorki(*f.DGO).join(u'\n').toStdString();

    for (int wiersz = 1; wiersz <= 3; ++wiersz) {
        kliknij(*f.DGU, wiersz, 2);
        const QString numer = f.DGU->textMatrix(wiersz, 0);
        ASSERT_EQ(biezaceUrzadzenie().Numer(), numer);
        const QStringList uciete = kavtest::UcietePodpisy(f) + PozaOknem(f);
        EXPECT_TRUE(uciete.isEmpty()) << numer.toStdString() << ":\n" << uciete.join(u'\n').toStdString();
    }

    // The menus, each opened by its button as the operator opens it.
    const std::pair<const char*, QWidget*> menu[] = {
        {"device commands", &f.Narzedzia(0)},
        {"person actions", &f.Narzedzia(1)},
        {"export", &f.Przycisk(0)},
        {"printouts", &f.Przycisk(6)},
        {"report types", &f.LabelRaport(0)},
    };
    for (const auto& [ktore, przycisk] : menu) {
        // Every menu button lies within the window, on a small screen too.
        const QRect naOknie(przycisk->mapTo(&f, QPoint(0, 0)), przycisk->size());
        ASSERT_TRUE(f.rect().contains(naOknie)) << ktore;
        kavtest::Kliknij(przycisk);
        const QStringList uciete = kavtest::UcietePodpisy(f) + PozaOknem(f);
        EXPECT_TRUE(uciete.isEmpty()) << ktore << ":\n" << uciete.join(u'\n').toStdString();
        for (QWidget* ramka : {static_cast<QWidget*>(f.FrameUrzadzen), static_cast<QWidget*>(f.FrameDodajUsun),
                               static_cast<QWidget*>(f.FrameWydruk), static_cast<QWidget*>(f.FrameRaport)})
            ramka->hide();
    }
}

TEST_P(PodpisyUrzadzen, TheConfigurationWindowOfAPanelAndOfADepository)
{
    oknoZMenu();
    for (const QString& numer : {QStringLiteral("0040"), QStringLiteral("0012")}) {
        FNazwyKluczy& k = otworz(numer);
        QApplication::processEvents();
        const QStringList uciete = kavtest::UcietePodpisy(k);
        EXPECT_TRUE(uciete.isEmpty()) << numer.toStdString() << ":\n" << uciete.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, PodpisyUrzadzen, ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
