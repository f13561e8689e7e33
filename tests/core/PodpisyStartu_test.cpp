// The start screen as the start-up shows it, in Polish and in German, on a
// 1600 x 1000 and an 800 x 600 screen: every caption fits its control, and
// the progress line names each window as its text reads, without the menu
// key's ampersand ("Load Wpisz kod" for "&Wpisz kod").
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "EkranStartuFixture.h"
#include "main/FStart.h"
#include "state/Opcje.h"
#include "support/Podpisy.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QProgressBar>

using platform::ui::form;

namespace {

class PodpisyStartu : public kavtest::EkranStartuFixture, public ::testing::WithParamInterface<kavtest::UkladOkna> {
protected:
    void SetUp() override
    {
        EkranStartuFixture::SetUp();
        platform::ui::setScreenSizeOverride(GetParam().ekran);
        opcje().BazaJezyka = GetParam().bazaJezyka;
        EXPECT_FALSE(ZapiszPlikKonfiguracji());
        opcje() = Opcje{};  // the start screen reads them from the file
    }
};

TEST_P(PodpisyStartu, EveryProgressLineFitsAndReadsWithoutTheMenuKeysMark)
{
    FStart& start = form<FStart>();
    start.showMaximized();
    start.StartEkran();
    start.PokazPostep();
    // The windows the start-up names while it loads them, "Load " before
    // each, and its notice of the upgrade.
    const struct {
        int tekst;
        bool load;
    } postep[] = {{792, true}, {978, false}, {706, true}, {791, true},
                  {794, true}, {703, true},  {761, true}, {704, true}};
    for (const auto& p : postep) {
        SCOPED_TRACE(p.tekst);
        const QString tekst = PodajTekst(p.tekst);
        start.UstawTekstPostepu(p.load ? QStringLiteral("Load ") + tekst : tekst);
        const QString pokazany = start.LabelStartu->text();
        EXPECT_FALSE(pokazany.contains(u'&')) << pokazany.toStdString();
        EXPECT_EQ(pokazany, (p.load ? QStringLiteral("Load ") : QString()) + QString(tekst).remove(u'&'));
        const QStringList uciete = kavtest::UcietePodpisy(start);
        EXPECT_TRUE(uciete.isEmpty()) << uciete.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Uklady, PodpisyStartu,
                         ::testing::ValuesIn(kavtest::UkladyOkien), kavtest::NazwaUkladu);

}  // namespace
