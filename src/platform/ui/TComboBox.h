#pragma once
#include <string_view>

#include "platform/ui/TWinControl.h"
#include "platform/ui/TStrings.h"

namespace pm {

enum class TComboBoxStyle { csDropDown, csDropDownList };

// Items may carry an object each (a record, a boxed code). Setting ItemIndex by program runs no
// event; a person's choice runs OnClick, OnSelect and OnChange.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TObject* SelectedObject() const;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style) { style_ = style; }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

    // A person picks an item (by position or by its text).
    void UserSelect(int index);
    void UserSelect(std::string_view itemText);

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;
    void BeginTyping() override;

protected:
    void TextChanged() override;

private:
    void PersonSelect(int index);
    void ItemsChanged();

    TStrings items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool settingText_ = false;
};

}  // namespace pm
