// The picture of the drawing area: background, axes, orbits, radius lines, arrows and axis labels.

#include "main/Main.h"
#include "main/Truncate.h"

#include <string>

// Repaints the whole picture on every call, in layers: background, axes, both orbits, then radius
// lines and arrows on top.
void TfrmMain::DrawScene() {
    TCanvas* canvas = imgPaint->Canvas();

    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, imgPaint->Width(), imgPaint->Height()));

    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(0, OriginY);
    canvas->LineTo(imgPaint->Width(), OriginY);
    canvas->MoveTo(OriginX, 0);
    canvas->LineTo(OriginX, imgPaint->Height());

    // A clear brush makes Ellipse draw only the orbit outlines. The brush is set back to solid
    // afterwards for later fills.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clBlue);
    canvas->Pen()->SetWidth(2);
    // The radius is in pixels around the origin. Example: Radius1 40 and OriginX 200 give the box
    // 160 to 240.
    canvas->Ellipse(Trunc(OriginX - Radius1), Trunc(OriginY - Radius1), Trunc(OriginX + Radius1),
                    Trunc(OriginY + Radius1));
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(2);
    canvas->Ellipse(Trunc(OriginX - Radius2), Trunc(OriginY - Radius2), Trunc(OriginX + Radius2),
                    Trunc(OriginY + Radius2));
    canvas->Brush()->SetStyle(bsSolid);

    // Radius lines and arrows use the positions written by the timer tick, so they are drawn only
    // while the timer runs.
    if (tmrMain->Enabled()) {
        if (chbR->Checked()) {
            canvas->Pen()->SetColor(clBlue);
            canvas->Pen()->SetWidth(1);
            canvas->MoveTo(Trunc(OriginX + X1), Trunc(OriginY + Y1));
            canvas->LineTo(OriginX, OriginY);
            canvas->Pen()->SetColor(clRed);
            canvas->Pen()->SetWidth(1);
            canvas->MoveTo(Trunc(OriginX + X2), Trunc(OriginY + Y2));
            canvas->LineTo(OriginX, OriginY);
        }
        DrawArrows(canvas);
    }

    PlaceAxisLabels();
}

// Label 0 sits just below and to the left of the origin. Labels 1 to 5 run right along the x axis
// and 6 to 10 run up the y axis, every 40 px, captioned 2 to 10. Example: i = 7 gives k = 2,
// caption "4", 80 px above the origin.
void TfrmMain::PlaceAxisLabels() {
    for (int i = 0; i <= 10; ++i) {
        TLabel* L = AxisLabels[i];
        L->SetCaption(std::to_string(i));
        L->SetLeft(imgPaint->Left() + OriginX - L->Width() / 2 - 15);
        L->SetTop(imgPaint->Top() + OriginY - L->Height() / 2 + 15);
        if (i >= 1) {
            const int k = (i - 1) % 5 + 1;
            L->SetCaption(std::to_string(2 * k));
            if (i <= 5)
                L->SetLeft(imgPaint->Left() + OriginX - L->Width() / 2 + k * 20 * 2);
            else
                L->SetTop(imgPaint->Top() + OriginY - L->Height() / 2 - k * 20 * 2);
        }
        // Each label is shown and made transparent so the drawing underneath shows through around
        // its text.
        L->SetVisible(true);
        L->SetTransparent(true);
    }
}
