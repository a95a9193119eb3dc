// Typed values: the key filter of both edit boxes and applying the value with Enter.

#include "main/DecimalSteps.h"
#include "main/Main.h"

void TfrmMain::ApplyTypedValue(TEdit* box, TTrackBar* trackBar, int factor, void (TfrmMain::*change)(TObject*),
                               TObject* Sender) {
    if (box->Text().empty())
        box->SetText("0");
    // StrToFloat decides what is a number; it raises the conversion error before anything changes.
    StrToFloat(box->Text());
    trackBar->SetPosition(DecimalSteps(box->Text(), factor, DecimalSeparator()));
    (this->*change)(Sender);
}

void TfrmMain::FilterKey(TEdit* box, char& Key) {
    // The full stop and the comma both type the regional decimal separator.
    if (Key == '.' || Key == ',')
        Key = DecimalSeparator();
    const bool digit = Key >= '0' && Key <= '9';
    if (!digit && Key != DecimalSeparator() && Key != 8 && Key != 13)
        Abort();
    if (Key == DecimalSeparator() && box->Text().find(DecimalSeparator()) != String::npos)
        Abort();
}

void TfrmMain::txtR1KeyPress(TObject* Sender, char& Key) {
    FilterKey(txtR1, Key);
    if (Key == 13)
        ApplyTypedValue(txtR1, trbPolomer, 100, &TfrmMain::trbPolomerChange, Sender);
}

void TfrmMain::txtT1KeyPress(TObject* Sender, char& Key) {
    FilterKey(txtT1, Key);
    if (Key == 13)
        ApplyTypedValue(txtT1, trbPerioda, cmbVyber->ItemIndex() != 0 ? 10 : 100, &TfrmMain::trbPeriodaChange,
                        Sender);
}
