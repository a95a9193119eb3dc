#include "platform/TLabel.h"
#include "platform/private/QtAdapters.h"

#include <QFontMetrics>
#include <QLabel>

TLabel::TLabel(TComponent* Owner) : TGraphicControl(Owner) {
    auto* label = new QLabel;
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
    FTransparent = value;
    ColorChanged();
}

void TLabel::TextChanged() {
    PushText();
    AdjustBounds();
}

void TLabel::PushText() { static_cast<QLabel*>(Widget())->setText(ToQString(Caption())); }

void TLabel::Loaded() { AdjustBounds(); }

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::ColorChanged() {
    TGraphicControl::ColorChanged();
    Widget()->setAutoFillBackground(!FTransparent);
}

void TLabel::AdjustBounds() {
    if (!FAutoSize || Loading())
        return;
    const QFontMetrics metrics(ToQFont(*Font()));
    const int width = metrics.horizontalAdvance(ToQString(Caption()));
    SetBounds(Left(), Top(), width, metrics.height());
}
