// A picture of the start screen while the start-up loads the login window:
// the version, the progress bar and its line, for a person to look at
// (scripts/screenshot.sh start).
#include "core/PlikKonfiguracji.h"
#include "core/PodajTekst.h"
#include "EkranStartuFixture.h"
#include "main/FStart.h"
#include "state/Opcje.h"
#include "support/Zrzut.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

using platform::ui::form;

namespace {

class ZrzutStartu : public kavtest::EkranStartuFixture {};

TEST_F(ZrzutStartu, LoadingTheLoginWindow)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const int jezyk = opcje().BazaJezyka;
    EXPECT_FALSE(ZapiszPlikKonfiguracji());
    opcje() = Opcje{};
    // A start picture of the installation's own.
    QImage obraz(640, 432, QImage::Format_RGB32);
    obraz.fill(QColor(40, 70, 120));
    {
        QPainter p(&obraz);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
        p.drawText(obraz.rect(), Qt::AlignCenter, QStringLiteral("KAV"));
    }
    ASSERT_TRUE(obraz.save(instalacja->path(QStringLiteral("\\start.jpg")), "JPG"));

    FStart& start = form<FStart>();
    ASSERT_EQ(opcje().BazaJezyka, jezyk);
    start.setGeometry(QGuiApplication::primaryScreen()->geometry());
    start.show();
    start.StartEkran();
    start.PokazPostep();
    start.UstawPasek(1, 8);
    start.UstawTekstPostepu(QStringLiteral("Load ") + PodajTekst(706));
    ASSERT_TRUE(kavtest::ZapiszZrzut(start, plik)) << plik.toStdString();
}

}  // namespace
