// Every caption of the event review fits its control after a search, in
// Polish and German, on a large and on a small screen, the review in the main
// window as its menu opens it; the count on the command bar stays clear of
// the close button.
#include "OknoPrzegladuFixture.h"

#include "core/DataJezyka.h"
#include "state/Opcje.h"
#include "support/Podpisy.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"

#include <QPushButton>

#include <memory>

namespace {

class PodpisyPrzegladu : public kavtest::OknoPrzegladuFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        OknoPrzegladuFixture::SetUp();
        opcje().BazaJezyka = GetParam().bazaJezyka;
        UstawJezykInterfejsu();
        platform::ui::setScreenSizeOverride(GetParam().ekran);
        glowne = std::make_unique<platform::ui::MdiMainWindow>();
        glowne->setGeometry(QRect(QPoint(0, 0), GetParam().ekran));
        glowne->show();
    }

    void TearDown() override
    {
        // The windows go first, then the main window that held them.
        OknoPrzegladuFixture::TearDown();
        glowne.reset();
    }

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

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, PodpisyPrzegladu, ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
