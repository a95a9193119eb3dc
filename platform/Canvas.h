#pragma once
// A drawing surface: the picture of a TImage or TBitmap, or a control's window while it paints.
//
// Coordinates are whole pixels; a pixel (x, y) is the square whose centre is (x + 0.5, y + 0.5), so
// lines between whole coordinates run through pixel centres. Right and bottom edges of rectangles
// and ellipse boxes are exclusive, as on the system the program was made for. Drawing is antialiased;
// the rasterisation of lines and ellipses is the canvas's own.

#include "platform/Graphics.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class DrawnCells;
class TGraphic;
class QPaintDevice;
class QPainter;
class QRegion;

class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    TPoint PenPos() const { return FPenPos; }

    void FillRect(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The ellipse inscribed in the box; a box of no width or no height draws nothing.
    void Ellipse(int x1, int y1, int x2, int y2);
    // The class library passes open arrays with the index of the last element: Polygon(points, 2)
    // draws a triangle through points[0..2].
    void Polygon(const TPoint* points, int lastIndex);
    void Draw(int x, int y, const TGraphic* graphic);
    void TextOut(int x, int y, const String& text);
    // The colour of one pixel of the surface (clNone outside it or without a surface).
    TColor Pixel(int x, int y) const;

    // Layer internals: the surface to draw on, and a painter that is already open on it (while a
    // control paints); without an open painter each operation opens its own. A picture's surface comes
    // with the record of where it is drawn on, which every operation keeps up to date.
    void SetTarget(QPaintDevice* device, QPainter* openPainter = nullptr, DrawnCells* drawn = nullptr);
    QPaintDevice* Target() const { return FDevice; }
    // A picture cleared whole and drawn again frame after frame is drawn only once someone looks at it:
    // from a clear of the whole picture on, its lines, fills, outlines and polygons are kept, and
    // carried out by Settle(), which whoever reads the picture calls first. A frame cleared again
    // before anyone looked is never drawn at all. Text and pictures are drawn at once, with whatever
    // was kept before them. A frame is compared with the one the picture holds, operation by
    // operation, and only the cells where they differ are drawn again.
    void Settle();
    // The picture was replaced: what was kept for it is dropped.
    void Forget();
    // Called after drawing on the surface, so whoever shows it can refresh.
    std::function<void()> OnChange;

private:
    // One kept operation, with the pen and brush it was given.
    struct KeptDrawing {
        enum class Kind { Fill, Line, Ellipse, Polygon } kind;
        TColor penColor;
        int penWidth;
        TPenStyle penStyle;
        TColor brushColor;
        TBrushStyle brushStyle;
        int x1, y1, x2, y2;
        std::vector<TPoint> points;
        friend bool operator==(const KeptDrawing&, const KeptDrawing&) = default;
        // The box, in device coordinates of a picture of this ratio, outside which it colours nothing;
        // false when it has nothing to colour.
        bool Reach(double ratio, double& left, double& top, double& right, double& bottom) const;
    };
    // Carries out the operations; while redrawing, only within the cells in FRedrawn.
    void CarryOut(const std::vector<KeptDrawing>& drawings);
    // Marks the cells an operation may colour, in device pixels of a picture of this ratio.
    static void MarkReach(const KeptDrawing& drawing, double ratio, DrawnCells& cells);
    bool ReachesRedrawn(const KeptDrawing& drawing, double ratio) const;
    // Keeps the operation if a frame is being kept, and tells whoever shows the picture; false when it
    // is to be carried out at once.
    bool Keep(KeptDrawing::Kind kind, int x1, int y1, int x2, int y2, std::vector<TPoint> points = {});
    bool ClearsWholePicture(const TRect& rect) const;
    template <class Painting> void Paint(Painting&& draw);
    // The record of where the picture is drawn on, fitted to it; null when the surface is a window.
    DrawnCells* Cells();
    // Marks a box in the canvas's coordinates, widened by `margin` of them.
    void MarkDrawn(double left, double top, double right, double bottom, double margin);
    struct RenderedEllipse;
    // The outline for a box of this size with the current pen, drawn once and kept; null where it
    // cannot stand in for drawing on the surface.
    const RenderedEllipse* Rendered(int width, int height);

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
    QPaintDevice* FDevice = nullptr;
    QPainter* FOpenPainter = nullptr;
    DrawnCells* FDrawn = nullptr;
    // Rasterising an antialiased outline costs far more than laying its finished pixels over the
    // surface, and a scene draws the same ellipses frame after frame: the last few used are kept.
    std::vector<std::unique_ptr<RenderedEllipse>> FEllipses;
    std::vector<KeptDrawing> FKept;
    bool FKeeping = false;  // a frame started with a whole clear, and nothing has been drawn at once since
    bool FKeptFromClear = false;  // FKept begins with that clear
    bool FSettling = false;
    // What the picture holds since its last whole clear, while nothing else has been drawn on it.
    std::vector<KeptDrawing> FShown;
    bool FShownKnown = false;
    // While settling by comparison: the cells drawn again, and the same as a clip for the painter.
    std::unique_ptr<DrawnCells> FRedrawn;
    std::unique_ptr<QRegion> FRedrawnRegion;
    bool FRedrawing = false;
    QPainter* FSettlingPainter = nullptr;
};
