// Every caption of the event review fits its control after a search, in
// Polish and German, on a large and on a small screen, the review in the main
// window (under its menu bar) as its menu opens it; the count on the command
// bar reads whole for any count up to ten million less one (in English too)
// and stays clear of the close button, device names of twenty letters show
// whole while one wider than a column the operator narrowed shows its
// beginning, and the person card opened by its option lies in the window
// above the options, clear of them and of the command bar.
#include "OknoPrzegladuFixture.h"

#include "events/ModelZdarzen.h"
#include "support/Podpisy.h"
#include "support/Wejscie.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

class PodpisyPrzegladu : public kavtest::OknoPrzegladuFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        kavtest::UstawUklad(GetParam());
        glowne = std::make_unique<platform::ui::MdiMainWindow>();
        glowne->menuBar()->addAction(QStringLiteral("Przegląd zdarzeń"));
        glowne->setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        glowne->show();
    }

    // What the main window's area shows of `kontrolka`, in the area's viewport.
    QRect naEkranie(const QWidget& kontrolka) const
    {
        QWidget* widok = glowne->mdiArea()->viewport();
        return {kontrolka.mapTo(widok, QPoint(0, 0)), kontrolka.size()};
    }

    void TearDown() override
    {
        // The windows go first, then the main window that held them.
        OknoPrzegladuFixture::TearDown();
        glowne.reset();
    }

    // An event of the device named `nazwa`.
    void dodajZdarzenieUrzadzenia(const QString& nazwa)
    {
        installation->zdarzenia()->execute(
            QStringLiteral("INSERT INTO Dane (Data, Typ, KodZd, IdTerm, NazwaUrzadzenia, Opis) "
                           "VALUES ('2024-05-06 08:03:40', 'KAV', 101, '0012', ?, 'Zdeponowanie klucza')"),
            {nazwa});
    }

    static constexpr int KolumnaNazwy = 4;  // the device's name
    std::unique_ptr<platform::ui::MdiMainWindow> glowne;
};

TEST_P(PodpisyPrzegladu, AfterASearch)
{
    urzadzenie(QStringLiteral("0012"), QStringLiteral("KAV"), QStringLiteral("Magazyn główny"));
    zdarzenia({{.data = "2024-05-06 08:03:40", .kod = 102, .nazwisko = "Kowalski Piotr", .stanowisko = "17",
                .opis = "Pobranie klucza"},
               {.data = "2024-05-06 15:47:21", .kod = 101, .nazwisko = "Kowalski Piotr", .stanowisko = "17",
                .opis = "Zdeponowanie klucza"}});
    FPrzeglad& f = okno();
    szukaj(f);
    ASSERT_EQ(f.IloscRekordow->text(), QStringLiteral("2"));

    const QStringList uciete = kavtest::UcietePodpisy(f);
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    EXPECT_LT(f.IloscRekordow->geometry().right(), f.ComEnd->x());
    EXPECT_LE(f.ComEnd->geometry().right(), f.Picture1->width());
}

TEST_P(PodpisyPrzegladu, DeviceNamesOfTwentyLettersShowWhole)
{
    // Names as long as a device's name may be, Polish letters among them.
    for (const char* nazwa : {"Depozyt zewnętrzny 1", "Depozyt Łódź Żółć 01", "MAGAZYN ŚRODKÓW OCHR"})
        dodajZdarzenieUrzadzenia(QString::fromUtf8(nazwa));
    FPrzeglad& f = okno();
    szukajPrzyciskiem(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 3);

    const QStringList uciete = kavtest::UcieteKomorki(*f.DataZdarzen);
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    // Searched again with a short name alone, the column gives the room back.
    const int szeroka = f.DataZdarzen->columnWidth(KolumnaNazwy);
    installation->zdarzenia()->execute(QStringLiteral("UPDATE Dane SET NazwaUrzadzenia = 'Brama'"));
    szukajPrzyciskiem(f);
    EXPECT_LT(f.DataZdarzen->columnWidth(KolumnaNazwy), szeroka);
    EXPECT_TRUE(kavtest::UcieteKomorki(*f.DataZdarzen).isEmpty());
}

TEST_P(PodpisyPrzegladu, ADeviceNameWiderThanItsCellShowsItsBeginning)
{
    // Two names of twenty letters, alike but for the last one; the operator
    // narrowed the column below the width of either without it.
    const QString nazwy[] = {QStringLiteral("WARTOWNIA MAGAZYNU Ł"), QStringLiteral("WARTOWNIA MAGAZYNU W")};
    for (const QString& nazwa : nazwy)
        dodajZdarzenieUrzadzenia(nazwa);
    FPrzeglad& f = okno();
    szukaj(f);
    ASSERT_EQ(f.Zdarzenia->rowCount(), 2);
    f.DataZdarzen->setColumnWidth(KolumnaNazwy, f.DataZdarzen->fontMetrics().horizontalAdvance(nazwy[0].chopped(1)) - 4);
    f.DataZdarzen->clearSelection();
    QImage komorki[2];
    for (int wiersz = 0; wiersz < 2; ++wiersz) {
        const QModelIndex indeks = f.Zdarzenia->index(wiersz, KolumnaNazwy);
        ASSERT_GT(f.DataZdarzen->fontMetrics().horizontalAdvance(nazwy[0].chopped(1)),
                  f.DataZdarzen->columnWidth(KolumnaNazwy));
        komorki[wiersz] = f.DataZdarzen->viewport()->grab(f.DataZdarzen->visualRect(indeks)).toImage();
        ASSERT_FALSE(komorki[wiersz].isNull());
    }
    // Both cells show the same first letters; centred, each name would show
    // its middle, a letter's width apart.
    EXPECT_EQ(komorki[0], komorki[1]);
}

TEST_P(PodpisyPrzegladu, ThePersonCardLiesInTheWindowAboveTheOptions)
{
    osoba(1, QStringLiteral("Kowalski Piotr"), true, QStringLiteral("Magazyn"));
    FPrzeglad& f = okno();
    ASSERT_TRUE(kavtest::Aktywuj(f));
    kavtest::Kliknij(&f.Opcja(0));
    ASSERT_TRUE(f.Opcja(0).isChecked());
    ASSERT_TRUE(f.FrameOsoba->isVisible());

    const QRect obszar = glowne->mdiArea()->viewport()->rect();
    const QRect karta = naEkranie(*f.FrameOsoba);
    const QRect opcje = naEkranie(*f.FrameOpcjeSzukania);
    EXPECT_TRUE(obszar.contains(karta)) << "card at " << karta.y() << ", the area from " << obszar.y();
    EXPECT_TRUE(obszar.contains(opcje));
    EXPECT_LE(karta.bottom(), opcje.top());
    EXPECT_LE(opcje.bottom(), naEkranie(*f.Picture1).top());
    EXPECT_TRUE(obszar.contains(naEkranie(*f.ListaOsob)));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, PodpisyPrzegladu, ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

// The count of the rows found, in English too.
class LiczbaRekordowPrzegladu : public PodpisyPrzegladu {};

TEST_P(LiczbaRekordowPrzegladu, EveryCountUpToTenMillionReadsWhole)
{
    FPrzeglad& f = okno();
    szukaj(f);
    for (const int liczba : {0, 9, 200001, 9999999}) {
        f.PokazLiczbeRekordow(liczba);
        ASSERT_EQ(f.IloscRekordow->text(), QString::number(liczba));
        const QStringList uciete = kavtest::UcietePodpisy(f);
        EXPECT_TRUE(uciete.isEmpty()) << liczba << ": " << uciete.join(u'\n').toStdString();
        EXPECT_LT(f.IloscRekordow->geometry().right(), f.ComEnd->x()) << liczba;
    }
}

TEST_P(LiczbaRekordowPrzegladu, ASearchOfEveryEventShowsItsSixDigitCountWhole)
{
    // 200,001 events, one a second, in one statement.
    installation->zdarzenia()->execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200001) "
                       "INSERT INTO Dane (Data, Typ, KodZd, IdTerm, NazwaUrzadzenia, Opis) "
                       "SELECT datetime('2024-01-01', '+' || i || ' seconds'), 'KAV', 101, '0012', "
                       "'Magazyn główny', 'Zdeponowanie klucza' FROM n"));
    FPrzeglad& f = okno();
    // Every event: No to the default limit, nothing typed for another.
    szukajPrzyciskiem(f, platform::ui::MsgResult::No);
    ASSERT_EQ(f.IloscRekordow->text(), QStringLiteral("200001"));

    const QStringList uciete = kavtest::UcietePodpisy(f);
    EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    EXPECT_LT(f.IloscRekordow->geometry().right(), f.ComEnd->x());
}

const kavtest::UkladOkna UkladyLiczby[] = {{1000, {1600, 1000}}, {1000, {800, 600}}, {2000, {1600, 1000}},
                                           {2000, {800, 600}},   {3000, {1600, 1000}}, {3000, {800, 600}}};
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, LiczbaRekordowPrzegladu, ::testing::ValuesIn(UkladyLiczby),
                         kavtest::NazwaUkladu);

}  // namespace
