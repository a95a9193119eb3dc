#include "platform/TImage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* control) : FControl(control) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const TGraphic* graphic = FControl->Picture()->Graphic();
        if (!graphic || graphic->Empty())
            return;
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), graphic->Image());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            FControl->Click();
    }

private:
    TImage* FControl;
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
    Invalidate();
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
