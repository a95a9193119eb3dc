// A new picture is white, of the size and ratio asked for, and behaves as any picture: written in
// place, copied on write, and freed (the address sanitizer watches the large pages' memory). A shown
// window's picture is in memory before its first painting touches it.

#include "platform/PictureMemory.h"
#include "platform/TForm.h"
#include "platform/TShape.h"

#include <QBackingStore>
#include <QColor>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <vector>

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

TEST(PictureMemory, AShownWindowsPictureIsInMemoryBeforeItsFirstPainting) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 800, 600);
    (new TShape(form.get()))->SetParent(form.get());
    form->Show();
    // No event has been processed: nothing has painted the window yet.
    QBackingStore* store = form->Widget()->backingStore();
    ASSERT_NE(store, nullptr);
    QPaintDevice* device = store->paintDevice();
    ASSERT_TRUE(device && device->devType() == QInternal::Image);
    const auto* picture = static_cast<const QImage*>(device);
    ASSERT_EQ(picture->size(), QSize(800, 600)) << "the picture would be made only by the first painting";

    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(picture->constBits());
    const std::uintptr_t start = first & ~(page - 1);
    const std::size_t length = std::size_t(picture->sizeInBytes()) + (first - start);
    std::vector<unsigned char> resident((length + page - 1) / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(start), length, resident.data()), 0);
    std::size_t missing = 0;
    for (unsigned char pageState : resident)
        missing += (pageState & 1) ? 0 : 1;
    EXPECT_EQ(missing, 0u) << "of " << resident.size() << " pages";
}
