// Every caption of the persons window fits its control, in Polish and in
// German, on a 1600 x 1000 and an 800 x 600 screen: the list as the menu
// opens it with every notice it writes, and a person's details opened by a
// click in the ID column with the device boxes and the devices grid of
// devices whose names take all their 20 characters. On the same screens
// and in the same languages, the window the persons menu opens lies where
// its layout puts it, and a click in the grid's last column shown never
// scrolls the grid sideways (where the columns fit, there is no sideways
// scroll bar at all).
#include "persons/OknoOsobFixture.h"

#include "core/PodajTekst.h"
#include "main/FStart.h"
#include "main/MDI.h"
#include "state/Sesja.h"
#include "state/ZmianyDoWyslania.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace kavtest {
namespace {

class PodpisyOknaOsob : public OknoOsobFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        kavtest::UstawUklad(GetParam());
    }

    // The persons window as an operator opens it: the main window filling
    // the case's screen, an operator with every right logged in, a click on
    // the persons menu.
    FOsoby& otworzMenuOsob()
    {
        MDI& glowne = platform::ui::form<MDI>();
        platform::ui::unloadForm<FStart>();
        glowne.showNormal();
        glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        sesja().zaloguj(1, 255, QStringLiteral("Operator"));
        EXPECT_TRUE(Aktywuj(glowne));
        KliknijMenu(glowne.MenuOsoby);
        return okno();
    }

    bool kompaktowy() const { return GetParam().ekran.height() == 600; }
};

// A length in twips as the window system keeps it (whole pixels).
int NaEkranie(int twipsy)
{
    return platform::ui::pixelsToTwipsX(platform::ui::twipsToPixelsX(twipsy));
}

QString Lista(const QStringList& uciete)
{
    return uciete.join(u'\n');
}

// The shown captions that the window's edge cuts: a label, button or frame
// with a text not wholly inside the window.
QStringList PodpisyPozaOknem(const QWidget& okno)
{
    QStringList poza;
    for (const QWidget* kontrolka : okno.findChildren<QWidget*>()) {
        const auto* etykieta = qobject_cast<const QLabel*>(kontrolka);
        const auto* przycisk = qobject_cast<const QAbstractButton*>(kontrolka);
        const auto* ramka = qobject_cast<const QGroupBox*>(kontrolka);
        const QString tekst = etykieta ? etykieta->text() : przycisk ? przycisk->text() : ramka ? ramka->title() : QString();
        if (tekst.isEmpty() || !kontrolka->isVisibleTo(&okno))
            continue;
        const QRect miejsce(kontrolka->mapTo(&okno, QPoint(0, 0)), kontrolka->size());
        if (!okno.rect().contains(miejsce))
            poza << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                        .arg(QString::fromLatin1(kontrolka->metaObject()->className()), tekst)
                        .arg(miejsce.x())
                        .arg(miejsce.y())
                        .arg(miejsce.width())
                        .arg(miejsce.height());
    }
    return poza;
}

TEST_P(PodpisyOknaOsob, EveryCaptionFitsTheListAndAPersonsDetailsWithLongDeviceNames)
{
    dodaj({.id = 1, .nazwisko = QStringLiteral("Grzybowska Małgorzata"), .dzial = QStringLiteral("Magazyn"),
           .funkcja = QStringLiteral("Kierownik")});
    dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalski Piotr")});
    // Names of the full 20 characters, wide letters among them.
    const char* const nazwy[] = {"MAGAZYN GŁÓWNY WSCHÓ", "Wartownia WWWWWWWWWW", "Archiwum zakładowe 2",
                                 "Serwerownia MMMMMMMM", "Brama wjazdowa nr 12", "Hala produkcyjna WWW",
                                 "Biuro zarządu MMMMMM", "Kadry i płace WWWWWW", "Laboratorium MMMMMMM",
                                 "Garaż podziemny WWWW", "Portiernia Łódź Żółc", "Dach północny MMMMMM"};
    for (int i = 0; i < 12; ++i)
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ) VALUES (?, ?, 1, 'KAV')"),
            {QStringLiteral("%1").arg(i * 111 + 11, 4, 10, QLatin1Char('0')), QString::fromUtf8(nazwy[i])});
    // The first person in three of them, with every slot of one taken.
    for (const int i : {0, 1, 10}) {
        const QString sloty = i == 1 ? QStringLiteral("'101', '102', '103', '104', '105', '106', '107', '108'")
                                     : QStringLiteral("'001', ' ', ' ', ' ', ' ', ' ', ' ', ' '");
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, TrybDostepu, IdTrybu, Aktywny, ST1, "
                           "ST2, ST3, ST4, ST5, ST6, ST7, ST8, FL2) VALUES (?, 1, ?, ?, 3, TRUE, %1, FALSE)")
                .arg(sloty),
            {QStringLiteral("%1").arg(i * 111 + 11, 4, 10, QLatin1Char('0')), QString::fromUtf8(nazwy[i]),
             PodajTekst(4)});
    }
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;

    platform::ui::MdiMainWindow glowne;
    glowne.setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
    glowne.show();
    FOsoby& f = oknoZMenu();
    ASSERT_TRUE(Aktywuj(f));
    ASSERT_FALSE(f.KomunikatOsob->text().isEmpty());
    EXPECT_TRUE(UcietePodpisy(f).isEmpty()) << Lista(UcietePodpisy(f)).toStdString();
    EXPECT_TRUE(PodpisyPozaOknem(f).isEmpty()) << Lista(PodpisyPozaOknem(f)).toStdString();
    // Every notice the window writes under its buttons: changes waiting, the
    // changes carried out, a name saved, data to update, a PIN to change.
    for (const int tekst : {374, 375, 458, 460, 958}) {
        f.PokazKomunikat(PodajTekst(tekst));
        EXPECT_TRUE(UcietePodpisy(*f.KomunikatOsob).isEmpty()) << Lista(UcietePodpisy(*f.KomunikatOsob)).toStdString();
    }

    const QRect idPierwszego = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(0, 0));
    Kliknij(f.DataGridOsob->viewport(), idPierwszego.center());
    ASSERT_TRUE(f.FrameDaneOsoby->isVisible());
    Kliknij(f.Command1);
    ASSERT_TRUE(f.FrameUrzadzen->isVisible());
    ASSERT_EQ(f.FrameUrzadzen->findChildren<QCheckBox*>().size(), 12);
    EXPECT_TRUE(UcietePodpisy(f).isEmpty()) << Lista(UcietePodpisy(f)).toStdString();
    ASSERT_EQ(f.FlexGridUprawnien->rows(), 4);
    EXPECT_TRUE(UcieteKomorki(*f.FlexGridUprawnien).isEmpty()) << Lista(UcieteKomorki(*f.FlexGridUprawnien)).toStdString();
    EXPECT_TRUE(PodpisyPozaOknem(f).isEmpty()) << Lista(PodpisyPozaOknem(f)).toStdString();
}

TEST_P(PodpisyOknaOsob, TheMenuOpensTheWindowWhereItsLayoutPutsIt)
{
    using namespace platform::ui;
    dodaj({.id = 1, .nazwisko = QStringLiteral("Grzybowska Małgorzata")});
    dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalski Piotr")});
    installation->terminale()->execute(
        QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ) VALUES ('0011', 'Magazyn', 1, 'KAV')"));
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;
    FOsoby& f = otworzMenuOsob();
    const int szerokosc = GetParam().ekran.width() * 15;
    const int wysokosc = GetParam().ekran.height() * 15;

    // Shown maximised, filling the main window's inside.
    auto* podokno = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    ASSERT_TRUE(podokno);
    EXPECT_TRUE(podokno->isMaximized());
    EXPECT_EQ(podokno->size(), form<MDI>().mdiArea()->viewport()->size());
    EXPECT_TRUE(f.isVisible());

    // The grid at the window's left edge, 100 below its top; the compact
    // layout keeps its width from the load.
    EXPECT_EQ(leftTwips(f.DataGridOsob), 0);
    EXPECT_EQ(topTwips(f.DataGridOsob), NaEkranie(100));
    EXPECT_EQ(heightTwips(f.DataGridOsob), NaEkranie(wysokosc - 2500));
    EXPECT_EQ(widthTwips(f.DataGridOsob), NaEkranie(kompaktowy() ? 11700 : szerokosc - 250));

    // The panel under it (50 below, 100 in the compact layout), as wide as
    // the laid-out window less 200 (150), all of it inside the window.
    EXPECT_EQ(leftTwips(f.Picture1), 0);
    EXPECT_NEAR(topTwips(f.Picture1),
                topTwips(f.DataGridOsob) + heightTwips(f.DataGridOsob) + (kompaktowy() ? 100 : 50), 15);
    EXPECT_NEAR(widthTwips(f.Picture1), szerokosc - 100 - (kompaktowy() ? 150 : 200), 15);
    EXPECT_TRUE(f.rect().contains(f.Picture1->geometry())) << "the panel is cut by the window's edge";

    // The progress bar and the pending-changes notice at the panel's right
    // end (after button 11 in the compact layout).
    const int lewaKomunikatu = kompaktowy() ? 5820 : 10680;
    for (QWidget* w : {static_cast<QWidget*>(f.BarOsob), static_cast<QWidget*>(f.KomunikatOsob)}) {
        EXPECT_EQ(leftTwips(w), NaEkranie(lewaKomunikatu)) << w->metaObject()->className();
        EXPECT_NEAR(widthTwips(w), kompaktowy() ? widthTwips(f.Picture1) - 5820 - 100 : 4155, 30);
        EXPECT_TRUE(f.Picture1->rect().contains(w->geometry())) << w->metaObject()->className();
    }
    EXPECT_EQ(f.KomunikatOsob->text(), PodajTekst(374));
    EXPECT_TRUE(f.KomunikatOsob->isVisible());

    // The columns fit the grid: the last one takes the rest of its width,
    // 600 left beside them.
    RecordsetModel& kolumny = f.DataGridOsob->columns();
    int suma = kompaktowy() ? 520 : 0;
    for (int c = 0; c <= 10; ++c)
        suma += kolumny.widthTwips(c);
    EXPECT_EQ(kolumny.widthTwips(8), 3000);
    EXPECT_EQ(kolumny.widthTwips(10), 1700);
    EXPECT_EQ(kolumny.widthTwips(11), std::max(widthTwips(f.DataGridOsob) - suma - 600, 1500));

    // The frames: hidden as the window opens; a press in the ID column
    // opens the details at left 1000 and their top, the photo frame at
    // their right edge; the devices frame comes 50 below them.
    for (QWidget* ramka : {static_cast<QWidget*>(f.FrameDaneOsoby), static_cast<QWidget*>(f.FrameZdjecia),
                           static_cast<QWidget*>(f.FrameUrzadzen)})
        EXPECT_FALSE(ramka->isVisible());
    const QRect idPierwszego = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(0, 0));
    Kliknij(f.DataGridOsob->viewport(), idPierwszego.center());
    ASSERT_TRUE(f.FrameDaneOsoby->isVisible());
    Kliknij(f.Command1);
    ASSERT_TRUE(f.FrameUrzadzen->isVisible());
    if (!kompaktowy()) {
        EXPECT_EQ(leftTwips(f.FrameDaneOsoby), NaEkranie(1000));
        EXPECT_EQ(topTwips(f.FrameDaneOsoby), NaEkranie(2880));
    }
    if (f.FrameZdjecia->isVisible() && !kompaktowy()) {
        EXPECT_EQ(f.FrameZdjecia->x(), f.FrameDaneOsoby->geometry().right() + 1);
        EXPECT_EQ(f.FrameZdjecia->y(), f.FrameDaneOsoby->y());
    }
    EXPECT_EQ(f.FrameUrzadzen->x(), f.FrameDaneOsoby->x());
    EXPECT_NEAR(topTwips(f.FrameUrzadzen), topTwips(f.FrameDaneOsoby) + heightTwips(f.FrameDaneOsoby) + 50, 15);
    for (QWidget* ramka : {static_cast<QWidget*>(f.FrameDaneOsoby), static_cast<QWidget*>(f.FrameUrzadzen)})
        EXPECT_TRUE(f.rect().contains(ramka->geometry())) << ramka->metaObject()->className();
}

// A click in the last column the grid shows, as the operator makes it: the
// grid stays on its first column (the view's delayed scroll to a clicked
// cell included), and where the columns fit there is no sideways scroll
// bar, however many persons are listed.
TEST_P(PodpisyOknaOsob, AClickInTheLastColumnShownNeverScrollsTheGridSideways)
{
    using namespace platform::ui;
    dodajWielu(1200, QStringLiteral("Wiśniewska-Przybyłowicz Agnieszka"));
    FOsoby& f = otworzMenuOsob();
    ASSERT_TRUE(Aktywuj(f));
    DataGrid& siatka = *f.DataGridOsob;
    QScrollBar* wPoziomie = siatka.horizontalScrollBar();
    ASSERT_TRUE(siatka.verticalScrollBar()->isVisible());
    const int kolumny = siatka.horizontalHeader()->length();
    if (!kompaktowy()) {
        EXPECT_LE(kolumny, siatka.viewport()->width()) << "the columns don't fit the grid";
        EXPECT_FALSE(wPoziomie->isVisible());
    }

    const int ostatnia = siatka.columnAt(siatka.viewport()->width() - 1) < 0
                             ? siatka.model()->columnCount() - 1
                             : siatka.columnAt(siatka.viewport()->width() - 1);
    const QRect komorka = siatka.visualRect(siatka.model()->index(1, ostatnia)) & siatka.viewport()->rect();
    ASSERT_FALSE(komorka.isEmpty());
    // A click on the card's column asks whether to read a card.
    if (ostatnia == 9)
        dialogs->expectMessage(MsgResult::No, PodajTekst(32));
    Kliknij(siatka.viewport(), komorka.center());
    // Past the view's delayed scroll to the cell clicked (timers due
    // earlier fire first).
    bool minelo = false;
    QTimer::singleShot(QApplication::doubleClickInterval() + 200, [&] { minelo = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return minelo; }, 60000));
    EXPECT_EQ(wPoziomie->value(), 0);
    EXPECT_EQ(siatka.columnAt(0), 0) << "the ID column went out of view";
    EXPECT_EQ(siatka.columnViewportPosition(0), 0);
    EXPECT_TRUE(dialogs->verify());
}

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyOknaOsob,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
}  // namespace kavtest
