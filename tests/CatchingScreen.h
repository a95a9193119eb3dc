#pragma once
// A screen that copies from a bitmap only what TakeChangedTiles reports: after Catch() it equals the
// bitmap exactly when the reports and the record of where the bitmap was drawn on miss nothing.

#include "platform/ChangedTiles.h"
#include "platform/Graphic.h"

#include <QImage>
#include <QPainter>

struct CatchingScreen {
    explicit CatchingScreen(TBitmap& bitmap) : Bitmap(bitmap) {}
    void Catch() {
        const QImage& picture = Bitmap.Image();
        if (Shown.size() != picture.size())
            Shown = QImage(picture.size(), picture.format());
        QPainter painter(&Shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : TakeChangedTiles(picture, Record, &Bitmap.Drawn()))
            painter.drawImage(rect, picture, rect);
    }
    TBitmap& Bitmap;
    ShownTiles Record;
    QImage Shown;
};
