// A new picture is white, of the size and ratio asked for, and behaves as any picture: written in
// place, copied on write, and freed (the address sanitizer watches the large pages' memory).

#include "platform/PictureMemory.h"

#include <QColor>
#include <gtest/gtest.h>

TEST(PictureMemory, ANewPictureIsWhiteOfItsSizeAndRatioAndWrittenInPlace) {
    struct Case {
        int width, height;
        double ratio;
    };
    // Small, the drawing area, the drawing area on a doubled screen, and one of a single long row.
    for (const Case c : {Case{1, 1, 1.0}, Case{570, 570, 1.0}, Case{1140, 1140, 2.0}, Case{(1 << 15) + 1, 1, 1.0}}) {
        QImage picture = NewWhitePicture(c.width, c.height, c.ratio);
        ASSERT_FALSE(picture.isNull()) << c.width << " x " << c.height;
        EXPECT_EQ(picture.size(), QSize(c.width, c.height));
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        bool white = true;
        for (int y = 0; y < c.height && white; ++y)
            for (int x = 0; x < c.width && white; ++x)
                white = picture.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_TRUE(white) << c.width << " x " << c.height;

        const uchar* before = picture.constBits();
        picture.bits()[0] = 0;
        EXPECT_EQ(picture.constBits(), before) << "a picture of its own is written in place";
        const QRgb last = picture.pixel(c.width - 1, c.height - 1);
        QImage copy = picture;
        copy.setPixel(c.width - 1, c.height - 1, qRgb(1, 2, 3));
        EXPECT_EQ(picture.pixel(c.width - 1, c.height - 1), last) << "a copy is written apart";
    }
}

TEST(PictureMemory, NoPictureForASizeWithoutPixels) {
    EXPECT_TRUE(NewWhitePicture(0, 10, 1.0).isNull());
    EXPECT_TRUE(NewWhitePicture(10, -1, 1.0).isNull());
}
