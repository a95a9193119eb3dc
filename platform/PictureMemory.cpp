#include "platform/PictureMemory.h"

#include <QBackingStore>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::size_t LargePage = std::size_t{2} << 20;
// Beyond this a picture is left to the library, which refuses sizes it cannot address.
constexpr int LargestSide = 1 << 15;
} // namespace

QImage NewWhitePicture(int width, int height, double ratio) {
    if (width <= 0 || height <= 0)
        return {};
    QImage picture;
    if (width <= LargestSide && height <= LargestSide) {
        const qsizetype rowBytes = qsizetype{width} * 4;
        const std::size_t bytes = std::size_t(rowBytes) * std::size_t(height);
        if (bytes >= LargePage / 2) {
            const std::size_t rounded = (bytes + LargePage - 1) / LargePage * LargePage;
            if (void* memory = std::aligned_alloc(LargePage, rounded)) {
                // Only advice: where the system has no large pages, ordinary ones serve.
                madvise(memory, rounded, MADV_HUGEPAGE);
                picture = QImage(static_cast<uchar*>(memory), width, height, rowBytes, QImage::Format_RGB32,
                                 [](void* owned) { std::free(owned); }, memory);
                if (picture.isNull())
                    std::free(memory);
            }
        }
    }
    if (picture.isNull())
        picture = QImage(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

void CommitWindowPicture(QWidget* window) {
    QBackingStore* store = window ? window->backingStore() : nullptr;
    if (!store || !window->isWindow())
        return;
    // Sized now as the first painting would size it, which then finds it ready.
    store->resize(window->size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto* picture = static_cast<const QImage*>(device);
    if (picture->isNull())
        return;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return;
    const auto first = reinterpret_cast<std::uintptr_t>(picture->constBits());
    const std::uintptr_t start = first & ~(static_cast<std::uintptr_t>(pageSize) - 1);
    // Only advice: a system that cannot commit memory this way hands it over page by page as before.
    madvise(reinterpret_cast<void*>(start), std::size_t(picture->sizeInBytes()) + (first - start),
            MADV_POPULATE_WRITE);
}
