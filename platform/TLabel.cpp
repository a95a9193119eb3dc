#include "platform/TLabel.h"
#include "platform/private/QtAdapters.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace {

// A label over the drawing area is repainted whenever the picture beneath it changes, which is on
// most frames for the labels near the centre; laying out and drawing its text each time cost more
// than the rest of the frame's painting. The text is drawn once into a picture of its own, kept
// until anything that shapes it changes, and laid over the background from there.
class LabelWidget : public QLabel {
protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        const Appearance now{text(), font(), palette().cacheKey(), isEnabled(), size(), ratio, alignment(),
                             layoutDirection()};
        if (!(now == FDrawn)) {
            FText = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            FText.setDevicePixelRatio(ratio);
            FText.fill(Qt::transparent);
            QPainter painter(&FText);
            painter.setFont(font());
            QStyleOption option;
            option.initFrom(this);
            // As the label draws plain text itself: no frame, margin or indent, left to right.
            const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextForceLeftToRight;
            style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(),
                                  foregroundRole());
            FDrawn = now;
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), FText);
    }

private:
    struct Appearance {
        QString text;
        QFont font;
        qint64 palette = 0;
        bool enabled = false;
        QSize size;
        qreal ratio = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Appearance&) const = default;
    };
    Appearance FDrawn;
    QImage FText;
};

} // namespace

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {
    auto* label = new LabelWidget;
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    AttachWidget(label);
    SetBounds(0, 0, 65, 17);
    SetAlignment(TAlignment::taLeftJustify);
    ColorChanged();
}

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    AdjustBounds();
    PushText();
}

void TLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    else if (value == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    static_cast<QLabel*>(Widget())->setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::SetTransparent(bool value) {
    if (FTransparent == value)
        return;
    FTransparent = value;
    ColorChanged();
}

void TLabel::TextChanged() {
    PushText();
    AdjustBounds();
}

namespace {

// Labels with changes not yet shown. One queued call shows all of them: the axis labels change on
// every frame, and a call queued for each label cost more than showing them. The widget is watched
// so that a label destroyed meanwhile is passed over.
struct PendingLabel {
    QPointer<QWidget> widget;
    TLabel* label;
};
std::vector<PendingLabel>& Pending() {
    static std::vector<PendingLabel> labels;
    return labels;
}

} // namespace

void TLabel::PushText() {
    if (FShowPending)
        return;
    FShowPending = true;
    std::vector<PendingLabel>& pending = Pending();
    if (pending.empty())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &TLabel::ShowPending, Qt::QueuedConnection);
    pending.push_back({Widget(), this});
}

void TLabel::ShowPending() {
    std::vector<PendingLabel> labels;
    labels.swap(Pending());
    for (const PendingLabel& pending : labels)
        if (!pending.widget.isNull())
            pending.label->ShowChanges();
}

void TLabel::PushBounds() { PushText(); }

void TLabel::ShowChanges() {
    FShowPending = false;
    auto* label = static_cast<QLabel*>(Widget());
    const QRect bounds(Left(), Top(), Width(), Height());
    if (label->geometry() != bounds)
        label->setGeometry(bounds);
    const QString text = ToQString(Caption());
    if (label->text() != text)
        label->setText(text);
    FitText();
}

// The layouts were measured with narrower fonts than ours: a caption that would overflow its fixed
// width is drawn a little condensed rather than cut off at both ends.
void TLabel::FitText() {
    if (FAutoSize && FStretch == 100)
        return;  // a label sized to its caption always fits, as the axis labels moved every frame do
    auto* label = static_cast<QLabel*>(Widget());
    QFont font = ToQFont(*Font());
    int stretch = 100;
    if (!FAutoSize && Width() > 2) {
        const int advance = QFontMetrics(font).horizontalAdvance(label->text());
        if (advance > Width() - 2)
            stretch = std::clamp(100 * (Width() - 2) / advance, 50, 99);
    }
    if (stretch == FStretch)
        return;
    FStretch = stretch;
    font.setStretch(stretch);
    label->setFont(font);
}

void TLabel::Loaded() { AdjustBounds(); }

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    FStretch = 100;
    FMeasuredCount = 0;
    FLineHeight = -1;
    AdjustBounds();
    PushText();
}

void TLabel::ColorChanged() {
    TGraphicControl::ColorChanged();
    Widget()->setAutoFillBackground(!FTransparent);
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || Loading())
        return;
    const String& text = Caption();
    for (int i = 0; i < FMeasuredCount; ++i)
        if (FMeasured[i].text == text) {
            SetBounds(Left(), Top(), FMeasured[i].width, FLineHeight);
            return;
        }
    const QFontMetrics metrics(ToQFont(*Font()));
    const int width = metrics.horizontalAdvance(ToQString(text));
    FLineHeight = metrics.height();
    FMeasured[FNextMeasured] = {text, width};
    FNextMeasured = (FNextMeasured + 1) % MeasuredKept;
    FMeasuredCount = std::min(FMeasuredCount + 1, MeasuredKept);
    SetBounds(Left(), Top(), width, FLineHeight);
}
