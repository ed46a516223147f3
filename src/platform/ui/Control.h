#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

namespace pm {

class TForm;
class TPopupMenu;
class TWinControl;

enum class TCursor { crDefault, crHandPoint, crHourGlass };

// How a windowed control lost the focus last. Forward: Tab, Enter, down arrow, a click
// elsewhere or a move made by the program. The other three are the upward exits that skip the
// checks of an edit.
enum class TExitKind { None, Forward, ShiftTab, Esc, Up };

// Anything placed on a form. Caption and Text are one text, as in the suite: a label shows it
// as caption, an edit holds it as text.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // The form the control stands on (a form is its own), or nullptr.
    TForm* ParentForm() const;

    const std::string& Caption() const { return text_; }
    void SetCaption(std::string caption) { SetText(std::move(caption)); }
    const std::string& Text() const { return text_; }
    virtual void SetText(std::string text);

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold) { fontBold_ = bold; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // Visible itself and every parent up to a form that is shown.
    bool Showing() const;
    // Enabled itself and every parent up to, not including, the form.
    bool EnabledInTree() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // What the program calls (the suite's Click): runs the click whatever the state.
    virtual void Click();
    void DblClick();

    // A person's actions; EUserActionRefused when a person could not do them.
    void UserClick();
    void UserDblClick();

protected:
    // What a person's click does; by default the plain click.
    virtual void PersonClick() { Click(); }
    virtual void TextChanged() {}

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    TPopupMenu* popupMenu_ = nullptr;
    std::string text_;
    std::string hint_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TAlign align_ = TAlign::alNone;
    TCursor cursor_ = TCursor::crDefault;
    bool enabled_ = true;
    bool visible_ = true;
    bool readOnly_ = false;
    bool fontBold_ = false;
};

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

private:
    friend class TControl;
    friend class TForm;
    void RemoveChild(TControl* child);

    std::vector<TControl*> controls_;
    int tabOrder_ = 0;
    bool tabStop_ = true;
    TExitKind lastExit_ = TExitKind::None;
};

// Appends one UTF-8 character; the editing helpers of the edits use these.
void AppendUtf8(std::string& text, char32_t ch);
// Removes the last UTF-8 character.
void PopUtf8(std::string& text);
// The code points of a UTF-8 text (invalid bytes pass as themselves).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace pm
