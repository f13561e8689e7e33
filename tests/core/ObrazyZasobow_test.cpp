/*
 * Checks the pictures built into the program: bitmaps, icons and language flags, each fetched by
 * number through its own function. A picture has to load at its expected size with something drawn
 * in its middle, and pictures that stand for different states have to differ. Bitmaps and icons
 * are numbered separately, so one number may mean two pictures or exist in one set only. An
 * unknown number gives an empty picture.
 */
#include "core/ObrazyZasobow.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Bitmapa {
    int id;
    QSize rozmiar;
};

// Something is drawn where the picture should be: its middle is not blank.
bool CosNarysowano(const QPixmap& obraz)
{
    const QImage obrazek = obraz.toImage();
    // One pixel is enough: an alpha of 0 in the centre means that nothing was drawn there.
    return qAlpha(obrazek.pixel(obrazek.width() / 2, obrazek.height() / 2)) > 0;
}

}  // namespace

TEST(ObrazyZasobowTest, BitmapsLoadAtTheirSizes)
{
    const Bitmapa bitmapy[] = {
        {101, {68, 78}}, {102, {68, 78}}, {108, {68, 78}},  // a panel's door
        {103, {68, 78}}, {111, {68, 78}},                   // KAV and BEL depositories
        {109, {32, 17}}, {110, {32, 17}},                   // a locker's door
    };
    for (const auto& [id, rozmiar] : bitmapy) {
        SCOPED_TRACE(id);
        const QPixmap obraz = ObrazZasobu(id);
        ASSERT_FALSE(obraz.isNull());
        EXPECT_EQ(obraz.size(), rozmiar);
        EXPECT_TRUE(CosNarysowano(obraz));
    }
}

TEST(ObrazyZasobowTest, PicturesOfDifferentStatesDiffer)
{
    // The comparison is by pixels, so a picture registered under two numbers would be caught.
    const QImage otwarte = ObrazZasobu(101).toImage();
    const QImage zamkniete = ObrazZasobu(102).toImage();
    const QImage zaryglowane = ObrazZasobu(108).toImage();
    EXPECT_NE(otwarte, zamkniete);
    EXPECT_NE(zamkniete, zaryglowane);
    EXPECT_NE(ObrazZasobu(109).toImage(), ObrazZasobu(110).toImage());
    EXPECT_NE(IkonaZasobu(111).pixmap(32).toImage(), IkonaZasobu(108).pixmap(32).toImage());
}

TEST(ObrazyZasobowTest, IconsLoadAt32PixelsAndKeepTheirOwnNumbers)
{
    for (const int id : {103, 108, 110, 111}) {
        SCOPED_TRACE(id);
        const QIcon ikona = IkonaZasobu(id);
        ASSERT_FALSE(ikona.isNull());
        // pixmap() can shrink a larger picture to 32, so the size is also looked for among those
        // the icon really holds.
        EXPECT_TRUE(ikona.availableSizes().contains(QSize(32, 32)));
        const QPixmap obraz = ikona.pixmap(QSize(32, 32));
        EXPECT_EQ(obraz.size(), QSize(32, 32));
        EXPECT_TRUE(CosNarysowano(obraz));
    }
    // Icon 103 (a key) is not bitmap 103 (a key depository).
    EXPECT_NE(IkonaZasobu(103).pixmap(QSize(32, 32)).toImage(),
              ObrazZasobu(103).scaled(32, 32).toImage());
}

TEST(ObrazyZasobowTest, LanguageFlagsByIndex)
{
    QList<QImage> flagi;
    for (int indeks = 1; indeks <= 4; ++indeks) {
        SCOPED_TRACE(indeks);
        const QPixmap flaga = ObrazFlagi(indeks);
        ASSERT_FALSE(flaga.isNull());
        EXPECT_EQ(flaga.size(), QSize(48, 32));
        EXPECT_FALSE(IkonaFlagi(indeks).isNull());
        // Each flag is compared with the ones before it, so no two indexes may share a picture.
        EXPECT_FALSE(flagi.contains(flaga.toImage()));
        flagi << flaga.toImage();
    }
    // The Polish flag: white above, red below.
    const QImage polska = flagi[0];
    // In a flag of 48 by 32, row 8 is the middle of the upper half and row 24 that of the lower
    // one.
    EXPECT_EQ(polska.pixelColor(24, 8), QColor(Qt::white));
    EXPECT_GT(polska.pixelColor(24, 24).red(), 200);
    EXPECT_LT(polska.pixelColor(24, 24).green(), 60);
}

TEST(ObrazyZasobowTest, MissingPictureIsEmptyNotAnError)
{
    EXPECT_TRUE(ObrazZasobu(9999).isNull());
    EXPECT_TRUE(ObrazZasobu(0).isNull());
    EXPECT_TRUE(IkonaZasobu(9999).isNull());
    EXPECT_TRUE(IkonaZasobu(101).isNull());  // 101 is a bitmap only
    // 0 and 5 are the neighbours of the valid indexes 1 to 4.
    EXPECT_TRUE(ObrazFlagi(0).isNull());
    EXPECT_TRUE(ObrazFlagi(5).isNull());
    EXPECT_TRUE(IkonaFlagi(5).isNull());
}
