#pragma once
#include "platform/ui/Control.h"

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

class TBitBtn : public TButton {
public:
    using TButton::TButton;
};

// A flat button that never takes the focus: clicking it leaves the focused edit as it is
// (no exit checks run). With a GroupIndex it stays down when clicked and the others of its
// group go up; clicked again it goes up only when AllowAllUp.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* owner);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group) { groupIndex_ = group; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool Down() const { return down_; }
    void SetDown(bool down);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }

    void Click() override;

protected:
    // A button that toggles when clicked (a check button of a toolbar).
    virtual bool Toggles() const { return groupIndex_ != 0; }

private:
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    bool allowAllUp_ = false;
    bool down_ = false;
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
};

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
