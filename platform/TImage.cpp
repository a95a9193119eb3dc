#include "platform/TImage.h"

#include "platform/ChangedTiles.h"
#include "platform/DrawnCells.h"
#include "platform/FramePacer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace {

// The picture is drawn on many times a frame and often redrawn whole though little moved: the check
// for what changed runs once, after the drawing, and only the changed tiles go to the screen.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* control) : FControl(control) {}

    void PictureChanged() {
        if (FCheckPending)
            return;
        FCheckPending = true;
        // On a paced window the comparison waits for the painting, so a picture redrawn several times
        // between two frames of the screen is compared once.
        if (FramePacer* pacer = FramePacer::Of(this))
            pacer->RequestPainting(this, [this] { RepaintChanges(); });
        else
            QMetaObject::invokeMethod(this, [this] { RepaintChanges(); }, Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const TGraphic* graphic = FControl->Picture()->Graphic();
        if (!graphic || graphic->Empty())
            return;
        QPainter painter(this);
        // One small copy per part of the region rather than the whole picture through the region as a
        // clip: a tall copy is handed to helper threads, and waking them each frame costs more than
        // the copy itself.
        const QImage& picture = graphic->Image();
        const double ratio = picture.devicePixelRatio();
        const QRect shown = QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
        for (const QRect& part : event->region()) {
            const QRect area = part.intersected(shown);
            if (!area.isEmpty())
                painter.drawImage(QRectF(area), picture,
                                  QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            FControl->Click();
    }

private:
    void RepaintChanges() {
        FCheckPending = false;
        const TGraphic* graphic = FControl->Picture()->Graphic();
        if (!graphic || graphic->Empty()) {
            FShown = ShownTiles();
            update();
            return;
        }
        const QImage& picture = graphic->Image();
        const double ratio = picture.devicePixelRatio();
        // Tiles are in the picture's pixels; on a doubled screen a tile edge can fall inside a pixel of
        // the control, so the edges are widened outwards, and kept on the control.
        const auto across = [this](double x) { return static_cast<int>(std::clamp(x, 0.0, double(width()))); };
        const auto down = [this](double y) { return static_cast<int>(std::clamp(y, 0.0, double(height()))); };
        for (const QRect& tile : TakeChangedTiles(picture, FShown, &graphic->Drawn())) {
            const int left = across(std::floor(tile.left() / ratio));
            const int top = down(std::floor(tile.top() / ratio));
            const int right = across(std::ceil((tile.right() + 1) / ratio));
            const int bottom = down(std::ceil((tile.bottom() + 1) / ratio));
            update(left, top, right - left, bottom - top);
        }
    }

    TImage* FControl;
    ShownTiles FShown;  // what was last handed to the screen
    bool FCheckPending = false;
};

} // namespace

TImage::TImage(TComponent* Owner) : TGraphicControl(Owner) {
    AttachWidget(new ImageWidget(this));
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() { FPicture.OnChange = nullptr; }

void TImage::PictureChanged() {
    if (FAutoSize && FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    if (Widget())
        static_cast<ImageWidget*>(Widget())->PictureChanged();
}

void TImage::SetAutoSize(bool value) {
    FAutoSize = value;
    PictureChanged();
}

TCanvas* TImage::Canvas() {
    if (!FPicture.Graphic()) {
        TBitmap* bitmap = FPicture.Bitmap();
        // The window may not be on a screen yet: take the densest screen's ratio, so the picture is
        // drawn at full device resolution from its first frame.
        const double ratio = std::max(Widget() ? Widget()->devicePixelRatioF() : 1.0, qApp->devicePixelRatio());
        bitmap->SetSize(Width(), Height());
        bitmap->SetDevicePixelRatio(ratio);
    }
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture.Graphic());
    if (!bitmap)
        throw Exception("Can only modify an image if it contains a bitmap");
    return bitmap->Canvas();
}
