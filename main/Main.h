#pragma once
// The main window: the controls of its layout, the motion of both bodies, the quantities shown, the
// drawing area and the commentary. One class; its source is split by concern:
//   MainStartup.cpp   construction, FormCreate, closing and destruction
//   MainMotion.cpp    the clock, the tick, stop/start, animation speed
//   MainQuantities.cpp  rounding and the acceleration label
//   MainInputs.cpp    radius, period or speed, the mode switch
//   MainTyping.cpp    typed values in the edit boxes
//   MainScene.cpp     the picture of the drawing area and its axis labels
//   MainArrows.cpp    velocity and acceleration arrows
//   MainCommentary.cpp  the loudspeaker button and the recording

#include "controls/Hoverimage.h"
#include "main/Vector2D.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TGroupBox.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TShape.h"
#include "platform/TTimer.h"
#include "platform/TTrackBar.h"
#include "platform/WinTypes.h"

#include <cstdint>

class TfrmMain : public TForm {
public: // the controls of the layout, in declaration order
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TShape* shpCenter = nullptr;
    TImage* imgPaint = nullptr;
    TShape* shpT2 = nullptr;
    TShape* shpT1 = nullptr;
    TTimer* tmrMain = nullptr;
    TButton* btnPauza = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TTrackBar* trbPolomer = nullptr;
    TTrackBar* trbPerioda = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* txtR1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* lblPerRych = nullptr;
    TEdit* txtT1 = nullptr;
    TLabel* lblPerRychJedn = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* lblOmega2 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* lblV2 = nullptr;
    TLabel* lblR2 = nullptr;
    TLabel* lblT2 = nullptr;
    TCheckBox* chbR = nullptr;
    TCheckBox* chbA = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label11 = nullptr;
    TCheckBox* chbV = nullptr;
    TLabel* Label13 = nullptr;
    TTrackBar* trbRychlost = nullptr;
    TLabel* Label3 = nullptr;
    THoverImage* imgVyklad = nullptr;
    TImage* imgVykladOff = nullptr;
    TImage* imgVykladOn = nullptr;
    TLabel* lblA2 = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* lblA2index = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* lblOmega1 = nullptr;
    TLabel* lblV1 = nullptr;
    TLabel* lblRychPer = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* lblA1 = nullptr;
    TLabel* lblA1index = nullptr;
    TComboBox* cmbVyber = nullptr;

public: // the handlers the layout binds, in declaration order
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Image2Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void tmrMainTimer(TObject* Sender);
    void trbPolomerChange(TObject* Sender);
    void trbPeriodaChange(TObject* Sender);
    void btnPauzaClick(TObject* Sender);
    void txtR1KeyPress(TObject* Sender, char& Key);
    void txtT1KeyPress(TObject* Sender, char& Key);
    void cmbVyberChange(TObject* Sender);
    void trbRychlostChange(TObject* Sender);
    void imgVykladClick(TObject* Sender);
    void imgVykladMouseEnter(TObject* Sender);
    void imgVykladMouseLeave(TObject* Sender);

public:
    explicit TfrmMain(TComponent* Owner);
    ~TfrmMain() override;
    String ClassName() const override { return "TfrmMain"; }

    // Motion state: positions are pixel offsets from the origin inside imgPaint, y downwards.
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    TVector2D PrevPos1;
    TVector2D PrevPos2;
    double Radius1 = 0;
    double Radius2 = 0;
    double SimTime = 0;
    double Omega1 = 0;
    double Omega2 = 0;
    double Phase1 = 0;
    double Phase2 = 0;
    double TimeStep = 0;

    TLabel* AxisLabels[11] = {};

    LPVOID CommentaryBuffer = nullptr;
    std::int32_t CommentarySize = 0;
    const BYTE* CommentaryData = nullptr;

    void PlaceMarker(TControl* Control, std::int32_t X, std::int32_t Y);
    void RetimeBody1(double OldOmega1);
    double RoundTenth(double X);
    void ShowAcceleration1();
    void DrawScene();
    void DrawArrow(TCanvas* canvas, TPoint start, TPoint tip);
    double Abs(double x);
    void PlayCommentary();

protected:
    void Publish(TPublishedTable& table) override;

private:
    void DrawArrows(TCanvas* canvas);
    void DrawAccelerationArrow(TCanvas* canvas, double X, double Y, double R, double Omega, TColor color);
    void DrawVelocityArrow(TCanvas* canvas, double X, double Y, double R, double Omega, const TVector2D& P,
                           TColor color);
    void PlaceAxisLabels();
    // Applies a typed value: the text of the box, in steps of 1/factor, to the trackbar.
    void ApplyTypedValue(TEdit* box, TTrackBar* trackBar, int factor, void (TfrmMain::*change)(TObject*),
                         TObject* Sender);
    void FilterKey(TEdit* box, char& Key);
};

extern TfrmMain* frmMain;
