#pragma once
// A push button. OnClick fires on the user's click or Space/Enter while it has the focus, and on
// Click(); setting the Caption fires nothing.

#include "platform/Controls.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);
    String ClassName() const override { return "TButton"; }

protected:
    void TextChanged() override;
};
