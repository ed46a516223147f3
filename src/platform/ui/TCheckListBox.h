#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/TWinControl.h"
#include "platform/ui/Events.h"
#include "platform/ui/TStrings.h"

namespace pm {

// A list of items each with a check mark (the kinds of calculation a table applies to, say), in
// one or more columns. Ticking by program runs no event; a person's tick (a click on the item,
// or the space bar on the current item) runs OnClickCheck.
class TCheckListBox : public TWinControl {
public:
    explicit TCheckListBox(TComponent* owner);

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    void CheckAll(bool checked);
    int CheckedCount() const;
    // The item under the keyboard (-1: none).
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns; }

    TNotifyEvent OnClickCheck;

    // A person ticks or unticks an item (by position or by its text).
    void UserToggle(int index);
    void UserToggle(std::string_view itemText);

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;

private:
    void PersonToggle(int index);
    void ItemsChanged();

    TStrings items_;
    std::vector<bool> checked_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

}  // namespace pm
