#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

// A push button: takes the focus when clicked (so the edit left runs its exit checks), clicks on
// Enter or the space bar, and sets its form's ModalResult when it has one.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Enter anywhere on the form clicks the default button; Esc the cancel button.
    bool IsDefault() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    void Click() override;
    bool HandleKey(uint16_t key, TShiftState shift) override;
    void TypeChar(char32_t ch) override;

protected:
    void PersonClick() override;

private:
    int modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace pm
