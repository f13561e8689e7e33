// Every caption of the persons window fits its control, in Polish and in
// German, on a 1600 x 1000 and an 800 x 600 screen: the list as the menu
// opens it with every notice it writes, and a person's details opened by a
// click in the ID column with the device boxes and the devices grid of
// devices whose names take all their 20 characters.
#include "persons/OknoOsobFixture.h"

#include "core/PodajTekst.h"
#include "state/ZmianyDoWyslania.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace kavtest {
namespace {

class PodpisyOknaOsob : public OknoOsobFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        kavtest::UstawUklad(GetParam());
    }
};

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

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyOknaOsob,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
}  // namespace kavtest
