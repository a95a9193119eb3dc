#pragma once
// A framed group with a caption; its children are placed relative to its top left corner. It is no
// tab stop itself; Tab walks into its children. Fires nothing.

#include "platform/Controls.h"

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* Owner);
    String ClassName() const override { return "TGroupBox"; }

protected:
    void TextChanged() override;
};
