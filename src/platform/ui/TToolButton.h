#pragma once
#include "platform/ui/TSpeedButton.h"

namespace pm {

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator };

// A toolbar button; tbsCheck stays down until clicked again, a separator does nothing.
class TToolButton : public TSpeedButton {
public:
    explicit TToolButton(TComponent* owner);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style) { style_ = style; }
    void Click() override;

protected:
    bool Toggles() const override { return style_ == TToolButtonStyle::tbsCheck || GroupIndex() != 0; }

private:
    TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
};

}  // namespace pm
