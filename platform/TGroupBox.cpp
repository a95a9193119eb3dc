#include "platform/TGroupBox.h"
#include "platform/private/QtAdapters.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace {

// A thin frame with the caption on its top edge, and nothing painted inside: the controls in the box
// stand on the window's own colour, as the layout expects. Painted here rather than through a style
// sheet: a style sheet on the box would also restyle every control inside it, which cost some 4 ms
// of each start in building those controls, and more in their first painting.
class GroupBoxWidget : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The caption's room is a space wider than its text, which is centred in it.
        const QRect titleArea(TitleLeft, 0, metrics.horizontalAdvance(title() + QLatin1Char(' ')) + 2 * TitlePadding,
                              metrics.height());
        const QRect frame(0, FrameTop, width(), height() - FrameTop);
        painter.save();
        painter.setClipRegion(QRegion(frame) - QRegion(titleArea));
        painter.setPen(QColor(FrameColour));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.restore();
        style()->drawItemText(&painter, titleArea.adjusted(TitlePadding, 0, -TitlePadding, 0),
                              Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }

private:
    static constexpr int FrameTop = 6;
    static constexpr int TitleLeft = 7;
    static constexpr int TitlePadding = 2;
    static constexpr QRgb FrameColour = 0xffa0a0a0;
};

} // namespace

TGroupBox::TGroupBox(TComponent* Owner) : TWinControl(Owner) {
    auto* box = new GroupBoxWidget;
    box->setFocusPolicy(Qt::NoFocus);
    AttachWindowedWidget(box);
    SetTabStop(false);
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Widget())->setTitle(ToQString(Caption())); }
