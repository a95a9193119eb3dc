/*
 * Keeps the items and the index in FItems and FItemIndex and copies them to a QComboBox through
 * Push, which rebuilds the widget's list with its signals blocked. Only the widget's activated
 * signal, through LearnerPicked, fires OnChange; changes made from code fire nothing. While
 * loading, SetItemIndex stores the index unchecked, and Loaded brings it into range once the Items
 * are in.
 */
#include "platform/TComboBox.h"
#include "platform/private/QtAdapters.h"

#include <QComboBox>

TComboBox::TComboBox(TComponent* Owner) : TWinControl(Owner) {
    auto* box = new QComboBox;
    box->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(box, &QComboBox::activated, [this](int index) { LearnerPicked(index); });
    AttachWindowedWidget(box);
    SetBounds(0, 0, 145, 21);
}

void TComboBox::Push() {
    auto* box = static_cast<QComboBox*>(Widget());
    const bool blocked = box->blockSignals(true);
    // While set, TextChanged returns at once and SetItemIndex skips SetText.
    FPushing = true;
    box->clear();
    for (const String& item : FItems)
        box->addItem(ToQString(item));
    box->setCurrentIndex(FItemIndex);
    FPushing = false;
    box->blockSignals(blocked);
}

void TComboBox::SetItems(const std::vector<String>& items) {
    FItems = items;
    if (!Loading() && FItemIndex >= static_cast<int>(FItems.size()))
        FItemIndex = -1;
    Push();
}

void TComboBox::SetItemIndex(int value) {
    // The layout stores ItemIndex before Items: the index is kept as given until loading ends.
    if (Loading()) {
        FItemIndex = value;
        return;
    }
    // An out-of-range index clears the choice: with 3 items, 5 becomes -1 and the text becomes
    // empty.
    if (value < -1 || value >= static_cast<int>(FItems.size()))
        value = -1;
    FItemIndex = value;
    if (!FPushing)
        SetText(value >= 0 ? FItems[static_cast<std::size_t>(value)] : String());
    Push();
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    FStyle = value;
    static_cast<QComboBox*>(Widget())->setEditable(value != TComboBoxStyle::csDropDownList);
    Push();
}

void TComboBox::TextChanged() {
    // In a drop-down list the text is the chosen item's: a text that names an item selects it.
    if (FPushing || Loading())
        return;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == Text()) {
            FItemIndex = static_cast<int>(i);
            Push();
            return;
        }
}

void TComboBox::Loaded() {
    if (FItemIndex < -1 || FItemIndex >= static_cast<int>(FItems.size()))
        FItemIndex = -1;
    Push();
}

void TComboBox::LearnerPicked(int index) {
    FItemIndex = index;
    FPushing = true;
    // FPushing keeps TextChanged from searching the items for the text it already matches.
    SetText(index >= 0 && index < static_cast<int>(FItems.size()) ? FItems[static_cast<std::size_t>(index)] : String());
    FPushing = false;
    if (FOnChange)
        Fire([this] { FOnChange(this); });
}
