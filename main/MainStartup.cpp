// Construction, the creation event, closing and destruction of the main window.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/Heap.h"
#include "platform/PlaySound.h"
#include "platform/Resources.h"

// Starts null.
TfrmMain* frmMain = nullptr;

// The layout is loaded first because everything below it uses the loaded controls.
TfrmMain::TfrmMain(TComponent* Owner) : TForm(Owner) {
    LoadLayout();
    PrevPos1 = TVector2D(0, 0);
    PrevPos2 = TVector2D(0, 0);
    // There are eleven labels, indices 0 to 10, the same range PlaceAxisLabels walks.
    for (int i = 0; i <= 10; ++i) {
        AxisLabels[i] = new TLabel(frmMain);
        AxisLabels[i]->SetParent(frmMain);
        AxisLabels[i]->Font()->SetName("Arial");
        AxisLabels[i]->Font()->SetSize(14);
    }
    // The WAVE resource is located once. Its data is read directly from the module's memory
    // through the locked pointer, and its size is recorded in bytes.
    HRSRC found = FindResourceA(HInstance, "SND_KOMENT", "WAVE");
    CommentaryData = static_cast<const BYTE*>(LockResource(LoadResource(HInstance, found)));
    CommentarySize = static_cast<std::int32_t>(SizeofResource(HInstance, found));
    // A zero-filled block of the same size is taken from the process heap and released in the
    // destructor.
    CommentaryBuffer = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, static_cast<SIZE_T>(CommentarySize));
}

TfrmMain::~TfrmMain() {
    // Each deleted label is set to null, so a second pass over the array finds nothing left to
    // delete.
    for (int i = 0; i <= 10; ++i)
        if (AxisLabels[i]) {
            delete AxisLabels[i];
            AxisLabels[i] = nullptr;
        }
    // Any sound still playing is stopped before the buffer is freed.
    PlaySoundA(NULL, NULL, 0);
    HeapFree(GetProcessHeap(), 0, CommentaryBuffer);
    CommentaryBuffer = nullptr;
}

// Pairs the component and event names used by the layout with the members they bind to. A name
// here must match the layout exactly.
void TfrmMain::Publish(TPublishedTable& table) {
    table.Field("Image1", Image1);
    table.Field("Image2", Image2);
    table.Field("shpCenter", shpCenter);
    table.Field("imgPaint", imgPaint);
    table.Field("shpT2", shpT2);
    table.Field("shpT1", shpT1);
    table.Field("tmrMain", tmrMain);
    table.Field("btnPauza", btnPauza);
    table.Field("GroupBox1", GroupBox1);
    table.Field("trbPolomer", trbPolomer);
    table.Field("trbPerioda", trbPerioda);
    table.Field("Label1", Label1);
    table.Field("txtR1", txtR1);
    table.Field("Label2", Label2);
    table.Field("lblPerRych", lblPerRych);
    table.Field("txtT1", txtT1);
    table.Field("lblPerRychJedn", lblPerRychJedn);
    table.Field("GroupBox2", GroupBox2);
    table.Field("Label7", Label7);
    table.Field("Label9", Label9);
    table.Field("Label10", Label10);
    table.Field("lblOmega2", lblOmega2);
    table.Field("Label12", Label12);
    table.Field("lblV2", lblV2);
    table.Field("lblR2", lblR2);
    table.Field("lblT2", lblT2);
    table.Field("chbR", chbR);
    table.Field("chbA", chbA);
    table.Field("Label8", Label8);
    table.Field("Label11", Label11);
    table.Field("chbV", chbV);
    table.Field("Label13", Label13);
    table.Field("trbRychlost", trbRychlost);
    table.Field("Label3", Label3);
    table.Field("imgVyklad", imgVyklad);
    table.Field("imgVykladOff", imgVykladOff);
    table.Field("imgVykladOn", imgVykladOn);
    table.Field("lblA2", lblA2);
    table.Field("Label14", Label14);
    table.Field("lblA2index", lblA2index);
    table.Field("GroupBox3", GroupBox3);
    table.Field("Label6", Label6);
    table.Field("lblOmega1", lblOmega1);
    table.Field("lblV1", lblV1);
    table.Field("lblRychPer", lblRychPer);
    table.Field("Label4", Label4);
    table.Field("lblA1", lblA1);
    table.Field("lblA1index", lblA1index);
    table.Field("cmbVyber", cmbVyber);

    // Event handlers are bound by name in the same way as the components above.
    table.Method("FormClose", this, &TfrmMain::FormClose);
    table.Method("Image2Click", this, &TfrmMain::Image2Click);
    table.Method("FormCreate", this, &TfrmMain::FormCreate);
    table.Method("tmrMainTimer", this, &TfrmMain::tmrMainTimer);
    table.Method("trbPolomerChange", this, &TfrmMain::trbPolomerChange);
    table.Method("trbPeriodaChange", this, &TfrmMain::trbPeriodaChange);
    table.Method("btnPauzaClick", this, &TfrmMain::btnPauzaClick);
    table.Method("txtR1KeyPress", this, &TfrmMain::txtR1KeyPress);
    table.Method("txtT1KeyPress", this, &TfrmMain::txtT1KeyPress);
    table.Method("cmbVyberChange", this, &TfrmMain::cmbVyberChange);
    table.Method("trbRychlostChange", this, &TfrmMain::trbRychlostChange);
    table.Method("imgVykladClick", this, &TfrmMain::imgVykladClick);
    table.Method("imgVykladMouseEnter", this, &TfrmMain::imgVykladMouseEnter);
    table.Method("imgVykladMouseLeave", this, &TfrmMain::imgVykladMouseLeave);
}

void TfrmMain::FormCreate(TObject*) {
    // The origin is the centre of shpCenter, expressed in the drawing area's own coordinates.
    // Example: Left 300, Width 10 and imgPaint Left 100 give OriginX 205.
    OriginX = shpCenter->Left() + shpCenter->Width() / 2 - imgPaint->Left();
    OriginY = shpCenter->Top() - shpCenter->Height() / 2 - imgPaint->Top();

    // Radii are in pixels: 40 px shows as 2 m and 80 px as 4 m. The red body turns twice as fast
    // as the blue.
    Radius1 = 40;
    Radius2 = 80;
    SimTime = 0;
    Omega1 = 3.14;
    Omega2 = 6.28;

    lblOmega1->SetCaption(Format("%1.1f rad/s", {RoundTenth(Omega1)}));
    // Example: 40 × 0.05 × 3.14 = 6.28, which is shown as 6.3 m/s. For the red body, lblV2 shows
    // 25.1 m/s and lblT2 shows 1.0 s.
    lblV1->SetCaption(Format("%1.1f m/s", {RoundTenth(Radius1 * 10 * 0.005 * Omega1)}));
    lblOmega2->SetCaption(Format("%1.1f rad/s", {RoundTenth(Omega2)}));
    lblV2->SetCaption(Format("%1.1f m/s", {RoundTenth(Radius2 * 10 * 0.005 * Omega2)}));
    lblR2->SetCaption(Format("%1.1f m", {RoundTenth(Radius2 * 10 * 0.005)}));
    lblT2->SetCaption(Format("%1.1f s", {RoundTenth(6.28 / Omega2)}));

    // Both slider handlers read Radius1 and Omega1 back from the sliders, which may replace the
    // defaults above. Because they also retime Phase1, the phases are zeroed afterwards.
    trbPolomerChange(this);
    trbPeriodaChange(this);

    // The red body's acceleration is 6.28² × 4 = 157.75, shown as 157.8.
    lblA2->SetCaption(Format("%1.1f m/s", {RoundTenth(Omega2 * Omega2 * Radius2 * 10 * 0.005)}));
    // The index label is placed right after the value so it reads as the unit's exponent.
    lblA2index->SetLeft(lblA2->Left() + lblA2->Width());

    Phase2 = 0;
    Phase1 = 0;
    // This step is the same as speed slider position 1.
    TimeStep = static_cast<double>(0.01f);
    SetDoubleBuffered(true);
    DrawScene();
}

void TfrmMain::FormClose(TObject*, TCloseAction&) {
    // Closing the window and clicking Image2 end the program the same way: a quit message is
    // posted and AppClosing is set.
    PostQuitMessage(0);
    AppClosing = 1;
}

void TfrmMain::Image2Click(TObject*) {
    PostQuitMessage(0);
    AppClosing = 1;
}
