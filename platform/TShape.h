#pragma once
// A geometric shape on its parent's area, outlined with its Pen and filled with its Brush.
// Fires nothing.

#include "platform/Controls.h"

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* Owner);
    String ClassName() const override { return "TShape"; }

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);

private:
    // The look changed: the kept drawing of the shape is dropped and the shape repainted.
    void Restyled();
    TPen FPen;
    TBrush FBrush;
    TShapeType FShape = TShapeType::stRectangle;
};
