/*
 * Checks the drawing helpers that tile a background, convert desktop colours and dress image
 * buttons. The tiling tests go from the computed origins to the pixels on a label, and the skin
 * tests read back from a button what a skin put there. The last test repeats the skin check with
 * pictures loaded from an installed program folder, so the folder must be installed before the
 * resource pack is built.
 */
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "tests/shell/ProgramFolderFixture.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

TEST(DrawUtil, TilesCoverTheImageWithPartialTilesAtTheEdges) {
    const struct {
        QSize image, tile;
        QList<int> xs, ys;
    } cases[] = {
        {{100, 20}, {30, 20}, {0, 30, 60, 90}, {0}},
        {{90, 20}, {30, 20}, {0, 30, 60}, {0}},
        {{50, 45}, {60, 60}, {0}, {0}},
        {{30, 50}, {30, 20}, {0}, {0, 20, 40}},
    };
    // Expected points are built with x outside and y inside, so origins must come column by
    // column. A 100 wide image with 30 wide tiles ends with a tile at 90 that is cut after 10
    // pixels, while a 90 wide one fits exactly and gets no origin at 90.
    for (const auto& c : cases) {
        QList<QPoint> expected;
        for (int x : c.xs)
            for (int y : c.ys)
                expected << QPoint(x, y);
        EXPECT_EQ(TZQGoDrawUtil::get_TileOrigins(c.image, c.tile), expected)
            << c.image.width() << "x" << c.image.height();
    }
    // A tile of zero width would never advance across the image, so the answer has to be an empty
    // list.
    EXPECT_TRUE(TZQGoDrawUtil::get_TileOrigins({100, 100}, {0, 10}).isEmpty());
}

TEST(DrawUtil, TilingDrawsTheBitmapUnscaled) {
    QPixmap tile(30, 20);
    tile.fill(Qt::red);
    {
        QPainter p(&tile);
        p.fillRect(0, 0, 1, 1, Qt::blue); // marks each tile's corner
    }
    QLabel label;
    label.resize(100, 30);
    TZQGoDrawUtil::draw_BakImg(&label, tile);
    const QImage img = label.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(100, 30));
    // On a 100x30 label the second row starts at 20 and shows 10 rows of the tile. Scaling the
    // bitmap would move the blue corners off these points. Pixel (99, 29) is offset (9, 9) in the
    // last tile, so it is red.
    for (int x : {0, 30, 60, 90})
        for (int y : {0, 20})
            EXPECT_EQ(img.pixelColor(x, y), QColor(Qt::blue)) << x << "," << y;
    EXPECT_EQ(img.pixelColor(99, 29), QColor(Qt::red));
}

TEST(DrawUtil, DesktopColourBecomesOpaqueArgb) {
    EXPECT_EQ(TZQGoDrawUtil::trs_DfColorToGDIColor(255), 0xFFFF0000u);
    EXPECT_EQ(TZQGoDrawUtil::trs_DfColorToGDIColor(0x00FF0000), 0xFF0000FFu);
    // The top byte 0x12 is dropped and replaced by full alpha, and the other three swap ends:
    // 0x345678 becomes 0x785634.
    EXPECT_EQ(TZQGoDrawUtil::trs_DfColorToGDIColor(0x12345678), 0xFF785634u);
    EXPECT_EQ(TZQGoDrawUtil::trs_DfColorToGDIColor(413958), qRgb(0x06, 0x51, 0x06));
}

TEST(DrawUtil, SkinsSetPicturesAndCaptionColours) {
    QPixmap nm(10, 10), hot(10, 10), prs(10, 10), dsb(10, 10);
    nm.fill(Qt::darkGray);
    hot.fill(Qt::yellow);
    prs.fill(Qt::blue);
    dsb.fill(Qt::gray);
    const struct {
        TZQGoDrawUtil::BtnSkin skin;
        quint32 colour, hotColour;
    } cases[] = {
        {TZQGoDrawUtil::get_DarkSkin(nm, hot, prs, dsb), 0xFFFFFF, 65535},
        {TZQGoDrawUtil::get_LightASkin(nm, hot, prs, dsb), 0, 125},
        {TZQGoDrawUtil::get_LightBSkin(nm, hot, prs, dsb), 0, 413958},
    };
    // Four separate pixmaps expose a picture stored under the wrong button state. Equal cache keys
    // mean the button holds the same pixmap data, not a scaled or converted copy.
    for (const auto& c : cases) {
        TZQImgGdiBitBtn btn;
        btn.resize(40, 20);
        QFont font("DejaVu Sans", 9);
        TZQGoDrawUtil::set_GdiBtnSkin(&btn, font, true, c.skin);
        EXPECT_EQ(btn.get_S_FontColor(), c.colour);
        EXPECT_EQ(btn.get_S_HotFontColor(), c.hotColour);
        EXPECT_TRUE(btn.get_S_bkTransparent());
        EXPECT_EQ(btn.get_S_Font().family(), font.family());
        EXPECT_EQ(btn.get_S_BKHotPic().cacheKey(), hot.cacheKey());
        EXPECT_EQ(btn.get_S_BKPressPic().cacheKey(), prs.cacheKey());
        EXPECT_EQ(btn.get_S_BKDisablePic().cacheKey(), dsb.cacheKey());
        EXPECT_EQ(btn.get_S_BKNormPic().cacheKey(), nm.cacheKey());
    }
}

} // namespace

namespace {

TEST(DrawUtil, SkinsTakeTheResourcePacksButtonPictures) {
    ProgramFolderFixture folder;
    ASSERT_TRUE(folder.install());
    platform::MessageBoxRecorder messages;
    const TZQGoResourceMIX res(folder.folder());
    ASSERT_TRUE(res.res_OK);
    // The picture members are references into res, so res must outlive this table.
    const struct {
        void (*apply)(TZQImgGdiBitBtn*, const QFont&, bool, const TZQGoResourceMIX&);
        const QImage &nm, &hot, &prs;
        quint32 hotColour;
    } cases[] = {
        {&TZQGoDrawUtil::set_GdiBtnSkin_Dark, res.BTNBKDARK_NM, res.BTNBKDARK_HOT,
         res.BTNBKDARK_PRS, 65535},
        {&TZQGoDrawUtil::set_GdiBtnSkin_LightA, res.BTNBKLGTA_NM, res.BTNBKLGTA_HOT,
         res.BTNBKLGTA_PRS, 125},
        {&TZQGoDrawUtil::set_GdiBtnSkin_LightB, res.BTNBKLGTB_NM, res.BTNBKLGTB_HOT,
         res.BTNBKLGTB_PRS, 413958},
    };
    // Both sides are brought to one format because images of different formats compare unequal.
    // The null check matters since two null images would count as equal.
    const auto same = [](const QPixmap& shown, const QImage& pack) {
        return !pack.isNull() && shown.toImage().convertToFormat(QImage::Format_ARGB32) ==
                                     pack.convertToFormat(QImage::Format_ARGB32);
    };
    for (const auto& c : cases) {
        TZQImgGdiBitBtn btn;
        c.apply(&btn, QFont("DejaVu Sans", 9), false, res);
        EXPECT_TRUE(same(btn.get_S_BKNormPic(), c.nm));
        EXPECT_TRUE(same(btn.get_S_BKHotPic(), c.hot));
        EXPECT_TRUE(same(btn.get_S_BKPressPic(), c.prs));
        EXPECT_TRUE(same(btn.get_S_BKDisablePic(), res.BTNBKIMG_DSB));
        EXPECT_EQ(btn.get_S_HotFontColor(), c.hotColour);
    }
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, each padded to two digits.
    EXPECT_EQ(TZQGoDrawUtil::get_TimeStringShow(3725), "01:02:05");
}

} // namespace
