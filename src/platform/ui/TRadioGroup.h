#pragma once
#include "platform/ui/TWinControl.h"
#include "platform/ui/TStrings.h"

namespace pm {

// A choice among captions; a change of ItemIndex runs OnClick, also when made by the program.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* owner);
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns; }

    void UserSelect(int index);

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    bool HandleKey(uint16_t key, TShiftState shift) override;

private:
    TStrings items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

}  // namespace pm
