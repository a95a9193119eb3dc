#pragma once
// A check box. OnClick fires when the user toggles it (mouse or Space) and when code changes Checked,
// as in the class library; the program reads Checked and binds no handler.

#include "platform/Controls.h"

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* Owner);
    String ClassName() const override { return "TCheckBox"; }

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

protected:
    void TextChanged() override;

private:
    bool FChecked = false;
};
