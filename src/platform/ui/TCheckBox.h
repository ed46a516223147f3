#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return checked_; }
    // A change runs OnClick, also when made by the program.
    void SetChecked(bool checked);

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    // The space bar ticks and unticks.
    void TypeChar(char32_t ch) override;

protected:
    void PersonClick() override;

private:
    bool checked_ = false;
};

}  // namespace pm
