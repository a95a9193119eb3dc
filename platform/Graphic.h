#pragma once
// Pictures: TGraphic and its kinds (TBitmap, TJPEGImage, TIcon), and TPicture that holds one.
//
// Pictures are loaded from the compiled-in resources by file name; a bitmap made by the program is
// created at a size and drawn on through its Canvas.

#include "platform/Canvas.h"
#include "platform/Classes.h"

#include <memory>

class DrawnCells;
class QImage;

class TGraphic : public TObject {
public:
    TGraphic();
    ~TGraphic() override;
    String ClassName() const override { return "TGraphic"; }

    int Width() const;
    int Height() const;
    bool Empty() const;
    // Reads the picture from a compiled-in resource of type PICTURE; an Exception when it is missing
    // or not a picture of this kind.
    void LoadFromResourceName(const String& fileName);
    virtual TGraphic* Clone() const = 0;

    // Layer internals. Whoever changes the pixels other than through the canvas marks them in Drawn().
    // Both bring the picture up to date with drawing its canvas has put off.
    QImage& Image() const {
        Settle();
        return *FImage;
    }
    DrawnCells& Drawn() const {
        Settle();
        return *FDrawn;
    }
    std::function<void()> OnChange;

protected:
    // The picture changed as a whole (loaded, resized).
    void Changed();
    // Carries out drawing put off by the picture's canvas; Forget() drops it, for a picture replaced.
    virtual void Settle() const {}
    virtual void Forget() {}
    // The canvas drew on it, and has marked where.
    void Drawing() {
        if (OnChange)
            OnChange();
    }
    virtual const char* FileFormat() const = 0;
    std::unique_ptr<QImage> FImage;
    std::unique_ptr<DrawnCells> FDrawn;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    String ClassName() const override { return "TBitmap"; }
    TGraphic* Clone() const override;

    void SetWidth(int value);
    void SetHeight(int value);
    void SetSize(int width, int height);
    // The bitmap's canvas; drawing on it changes the bitmap.
    TCanvas* Canvas();
    // Pixel ratio of the surface (2 on a doubled screen); the canvas keeps drawing in the picture's
    // own coordinates.
    void SetDevicePixelRatio(double ratio);

protected:
    const char* FileFormat() const override { return "BMP"; }

protected:
    void Settle() const override {
        if (FCanvas)
            FCanvas->Settle();
    }
    void Forget() override {
        if (FCanvas)
            FCanvas->Forget();
    }

private:
    void Resize(int width, int height);
    std::unique_ptr<TCanvas> FCanvas;
};

class TJPEGImage : public TGraphic {
public:
    String ClassName() const override { return "TJPEGImage"; }
    TGraphic* Clone() const override;

protected:
    const char* FileFormat() const override { return "JPEG"; }
};

class TIcon : public TGraphic {
public:
    String ClassName() const override { return "TIcon"; }
    TGraphic* Clone() const override;

protected:
    const char* FileFormat() const override { return "ICO"; }
};

class TPicture : public TObject {
public:
    TPicture() = default;
    ~TPicture() override;
    String ClassName() const override { return "TPicture"; }

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* value);
    // Replaces the graphic with a new TBitmap when it is not a bitmap.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // Copies the other picture's graphic (a null source empties this picture).
    void Assign(const TPicture* source);
    // Loads a picture of the named class ("TBitmap", "TJPEGImage", "TIcon") from a resource file.
    void LoadFromResource(const String& graphicClass, const String& fileName);

    std::function<void()> OnChange;

private:
    void Take(TGraphic* graphic);
    void Changed() {
        if (OnChange)
            OnChange();
    }
    std::unique_ptr<TGraphic> FGraphic;
};
