// The tests' measure of a cut caption: a text wider than its control is
// named, one that fits is not, and a mnemonic's "&" takes no room.
#include "support/Podpisy.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace kavtest {
namespace {

// Builds small widgets with captions of known fit and checks which ones UcietePodpisy reports, in
// width here and in height for wrapped text below. Widths and heights that must just fit are taken
// from the widget's own font metrics, so the results do not hang on the font installed.
TEST(UcietePodpisyTest, NamesTheCaptionsWiderThanTheirControlsOnly)
{
    QWidget okno;
    okno.resize(600, 400);
    const QString dlugi = QStringLiteral("max. Schlüsselentnahmezeit in Minuten");
    auto* miesci = new QLabel(QStringLiteral("Strona"), &okno);
    miesci->setGeometry(0, 0, 200, 20);
    auto* ucieta = new QLabel(dlugi, &okno);
    ucieta->setObjectName(QStringLiteral("Label3"));
    ucieta->setGeometry(0, 30, 60, 20);
    auto* przycisk = new QPushButton(QStringLiteral("&Anuluj"), &okno);
    // Sized for the text without its "&" plus 12 pixels, so there is little to spare if the sign
    // were measured too.
    przycisk->setGeometry(0, 60, przycisk->fontMetrics().horizontalAdvance(QStringLiteral("Anuluj")) + 12, 24);
    auto* pole = new QCheckBox(dlugi, &okno);
    pole->setObjectName(QStringLiteral("Check1"));
    pole->setGeometry(0, 90, 80, 20);
    auto* ramka = new QGroupBox(dlugi, &okno);
    ramka->setObjectName(QStringLiteral("Frame1"));
    ramka->setGeometry(0, 120, 70, 60);
    auto* ukryta = new QLabel(dlugi, &okno);
    ukryta->setGeometry(0, 200, 10, 20);
    // Far too narrow for its text, but hidden, so it must not be counted.
    ukryta->hide();

    const QStringList uciete = UcietePodpisy(okno);
    // The label, the check box and the group box.
    ASSERT_EQ(uciete.size(), 3) << uciete.join(u'\n').toStdString();
    EXPECT_TRUE(uciete[0].startsWith(QStringLiteral("QLabel Label3"))) << uciete[0].toStdString();
    EXPECT_TRUE(uciete.join(u'\n').contains(QStringLiteral("QCheckBox Check1")));
    EXPECT_TRUE(uciete.join(u'\n').contains(QStringLiteral("QGroupBox Frame1")));
}

TEST(UcietePodpisyTest, AWrappedLabelIsCutBelowItsLastLine)
{
    QWidget okno;
    auto* etykieta = new QLabel(QStringLiteral("Jeśli chcesz to zmienić wciśnij NIE, a potem zapisz dane osoby"), &okno);
    etykieta->setWordWrap(true);
    // One line high, while the text needs several lines at a width of 120.
    etykieta->setGeometry(0, 0, 120, etykieta->fontMetrics().height());
    EXPECT_EQ(UcietePodpisy(okno).size(), 1);
    // The height Qt itself asks for at this width must count as enough.
    etykieta->resize(120, etykieta->heightForWidth(120));
    EXPECT_TRUE(UcietePodpisy(okno).isEmpty()) << UcietePodpisy(okno).join(u'\n').toStdString();
}

}  // namespace
}  // namespace kavtest
