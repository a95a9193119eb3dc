#pragma once
// A drop-down list. OnChange fires only when the learner picks an item (also the item already
// shown); setting ItemIndex or Text from code fires nothing.

#include "platform/Controls.h"

#include <vector>

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* Owner);
    String ClassName() const override { return "TComboBox"; }

    const std::vector<String>& Items() const { return FItems; }
    void SetItems(const std::vector<String>& items);
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    // Layer internals: the learner picked an item.
    void LearnerPicked(int index);
    void Loaded() override;

protected:
    void TextChanged() override;

private:
    void Push();
    std::vector<String> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
    int FItemHeight = 13;
    TNotifyEvent FOnChange;
    bool FPushing = false;
};
