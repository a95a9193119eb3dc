/*
 * Backs each picture with a QImage and a DrawnCells record of where its pixels changed. A bitmap's
 * canvas may put drawing off; Settle carries that drawing out before the image is copied or read,
 * and Forget drops it when the image is replaced as a whole. A whole-picture change goes through
 * Changed, which forgets put-off drawing, marks all cells and raises OnChange; canvas drawing
 * raises OnChange alone. TPicture owns one graphic and forwards that graphic's OnChange to its
 * own.
 */
#include "platform/Graphic.h"
#include "platform/DrawnCells.h"
#include "platform/PictureMemory.h"
#include "platform/Resources.h"
#include "platform/private/QtAdapters.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

TGraphic::TGraphic() : FImage(std::make_unique<QImage>()), FDrawn(std::make_unique<DrawnCells>()) {}
TGraphic::~TGraphic() = default;

// Sizes are in device-independent pixels: a 200 by 100 image with a pixel ratio of 2 reports 100
// by 50, and a null image reports 0.
int TGraphic::Width() const { return FImage->isNull() ? 0 : static_cast<int>(FImage->deviceIndependentSize().width()); }
int TGraphic::Height() const { return FImage->isNull() ? 0 : static_cast<int>(FImage->deviceIndependentSize().height()); }
bool TGraphic::Empty() const { return FImage->isNull(); }

// Forget runs first so that drawing put off for the old image is not later applied to the
// replacement; then every cell counts as drawn, since the whole picture is new.
void TGraphic::Changed() {
    Forget();
    FDrawn->MarkAll();
    Drawing();
}

void TGraphic::LoadFromResourceName(const String& fileName) {
    const String bytes = ResourceBytes("PICTURE", fileName.c_str());
    // fromRawData does not copy, so bytes must stay alive until the reader is done; both live to
    // the end of this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, FileFormat());
    QImage image = reader.read();
    // A missing resource, a wrong format and damaged data all give a null image; the picture is
    // left as it was.
    if (image.isNull())
        throw Exception("Picture " + fileName + " is not a valid " + ClassName() + " image");
    *FImage = image.convertToFormat(QImage::Format_RGB32);
    Changed();
}

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// Settle comes first so the copy includes put-off canvas drawing; the copy gets its own pixels and
// no canvas.
TGraphic* TBitmap::Clone() const {
    Settle();
    auto* copy = new TBitmap;
    *copy->FImage = FImage->copy();
    return copy;
}

void TBitmap::SetWidth(int value) { Resize(value, Height()); }
void TBitmap::SetHeight(int value) { Resize(Width(), value); }
void TBitmap::SetSize(int width, int height) { Resize(width, height); }

void TBitmap::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size returns before Settle, so nothing is notified or redrawn.
    if (width == Width() && height == Height())
        return;
    // What was drawn is kept at the new size.
    Settle();
    // The ratio is kept, so 100 by 50 at ratio 2 becomes a 200 by 100 surface.
    const double ratio = FImage->isNull() ? 1.0 : FImage->devicePixelRatio();
    QImage resized;
    // A zero width or height leaves the image null, so the bitmap becomes Empty and its canvas
    // gets no target.
    if (width > 0 && height > 0) {
        // A new bitmap is white, as the system makes it; what was drawn before is kept.
        resized = NewWhitePicture(static_cast<int>(width * ratio), static_cast<int>(height * ratio), ratio);
        // The old pixels go at the top-left: growing leaves white on the right and bottom, and
        // shrinking crops.
        if (!FImage->isNull() && !resized.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QPoint(0, 0), *FImage);
        }
    }
    *FImage = resized;
    if (FCanvas)
        FCanvas->SetTarget(FImage->isNull() ? nullptr : FImage.get(), nullptr, FDrawn.get());
    Changed();
}

// Unlike Resize, this does not carry the old pixels over: the picture starts white again at the
// same logical size.
void TBitmap::SetDevicePixelRatio(double ratio) {
    if (FImage->isNull() || FImage->devicePixelRatio() == ratio)
        return;
    const int width = Width(), height = Height();
    *FImage = NewWhitePicture(static_cast<int>(width * ratio), static_cast<int>(height * ratio), ratio);
    if (FCanvas)
        FCanvas->SetTarget(FImage->isNull() ? nullptr : FImage.get(), nullptr, FDrawn.get());
    Changed();
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        // Canvas drawing reports through Drawing, not Changed, so put-off drawing and the cell
        // marks it made are kept.
        FCanvas->OnChange = [this] { Drawing(); };
    }
    // The target is set again on every call, and it is null while the bitmap is empty.
    FCanvas->SetTarget(FImage->isNull() ? nullptr : FImage.get(), nullptr, FDrawn.get());
    return FCanvas.get();
}

TGraphic* TJPEGImage::Clone() const {
    auto* copy = new TJPEGImage;
    *copy->FImage = *FImage;
    return copy;
}

TGraphic* TIcon::Clone() const {
    auto* copy = new TIcon;
    *copy->FImage = *FImage;
    return copy;
}

TPicture::~TPicture() = default;

// Takes ownership of graphic, which may be null, and destroys the one held before; OnChange fires
// even when nothing is now held.
void TPicture::Take(TGraphic* graphic) {
    FGraphic.reset(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

// The graphic is cloned, so the caller keeps ownership of value.
void TPicture::SetGraphic(TGraphic* value) { Take(value ? value->Clone() : nullptr); }

// Any other kind, or no graphic at all, is replaced by an empty bitmap, and a loaded JPEG or icon
// is lost.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get()))
        return bitmap;
    Take(new TBitmap);
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::Assign(const TPicture* source) {
    // Assigning a picture to itself would otherwise clone and replace the graphic and notify for
    // nothing.
    if (source == this)
        return;
    Take(source && source->FGraphic ? source->FGraphic->Clone() : nullptr);
}

void TPicture::LoadFromResource(const String& graphicClass, const String& fileName) {
    std::unique_ptr<TGraphic> graphic;
    if (graphicClass == "TBitmap")
        graphic = std::make_unique<TBitmap>();
    else if (graphicClass == "TJPEGImage")
        graphic = std::make_unique<TJPEGImage>();
    else if (graphicClass == "TIcon")
        graphic = std::make_unique<TIcon>();
    else
        throw Exception("Unknown picture class " + graphicClass);
    // Loading happens before Take, so a failed load throws with the current graphic kept, and the
    // unique_ptr frees the new one.
    graphic->LoadFromResourceName(fileName);
    Take(graphic.release());
}
