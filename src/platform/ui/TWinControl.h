#pragma once
#include <string_view>
#include <vector>

#include "platform/ui/TControl.h"

namespace pm {

class TForm;

// How a windowed control lost the focus last. Forward: Tab, Enter, down arrow, a click
// elsewhere or a move made by the program. The other three are the upward exits that skip the
// checks of an edit.
enum class TExitKind { None, Forward, ShiftTab, Esc, Up };

// Where a key moves the focus when no handler consumed it.
enum class TKeyMove { None, Next, Previous };

// A control that can hold the focus and contain other controls.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    // Windowed children in tab order.
    std::vector<TWinControl*> TabChildren() const;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    // Visible and enabled up to the form (the form itself may still be hidden: a screen driven
    // by a task moves its focus without being shown).
    bool CanFocus() const;
    // Holds the focus of an active form.
    bool Focused() const;
    // Throws Error when the control cannot take the focus. Called inside the OnExit of the
    // control being left, it keeps the focus there; called for another control, it sends the
    // focus there instead.
    virtual void SetFocus();

    TExitKind LastExit() const { return lastExit_; }
    // True when the control was left upwards (Esc, Shift+Tab, up arrow): OnExit handlers skip
    // their checks then.
    bool GetExitAcima() const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // A person clicks into the control (the focus moves as with Tab).
    void UserFocus();
    // A person types: the control takes the focus, its text is selected and replaced by the
    // typed characters, each going through the key events and the control's own filter.
    void UserType(std::string_view text);
    // A person presses a key while the control has the focus (it takes the focus first).
    void UserKey(uint16_t key, TShiftState shift = {});

    // Steps of the focus and key handling, in the order the form calls them.
    virtual void DoEnter();
    // Built-in checks of the control, then OnExit. A check that fails calls Abort() after
    // telling the user, which keeps the focus on the control.
    virtual void DoExit();
    // Where an unconsumed key moves the focus from this control.
    virtual TKeyMove KeyMove(uint16_t key, TShiftState shift) const;
    // Control-specific handling of an unconsumed key (a button clicks on Enter); true if done.
    virtual bool HandleKey(uint16_t key, TShiftState shift);
    // A typed character reaching the control after the handlers (8 is the backspace).
    virtual void TypeChar(char32_t ch);
    // A person starts typing into the control: an edit's text is selected and goes with the
    // first key; other controls keep theirs.
    virtual void BeginTyping() {}

protected:
    virtual void ChildAdded(TControl*) {}
    // Takes the focus for a person's action on the control; false when the control left kept it.
    bool TakeFocus();
    // An item index of the control's list of `count` items, or -1 for none; Error otherwise.
    void CheckItemIndex(int index, int count) const;

private:
    friend class TControl;
    friend class TForm;
    void RemoveChild(TControl* child);

    std::vector<TControl*> controls_;
    int tabOrder_ = 0;
    bool tabStop_ = true;
    TExitKind lastExit_ = TExitKind::None;
};

}  // namespace pm
