#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Cores.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/Events.h"

namespace pm {

class TWinControl;
class TForm;
class TPopupMenu;

enum class TCursor { crDefault, crHandPoint, crHourGlass };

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
    bool FontUnderline() const { return fontUnderline_; }
    void SetFontUnderline(bool underline) { fontUnderline_ = underline; }
    // The colour of the control's text (0xRRGGBB); clDefault the renderer's own.
    int32_t FontColor() const { return fontColor_; }
    void SetFontColor(int32_t color) { fontColor_ = color; }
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
    bool fontUnderline_ = false;
    int32_t fontColor_ = clDefault;
};

// Appends one UTF-8 character; the editing helpers of the edits use these.
void AppendUtf8(std::string& text, char32_t ch);
// Removes the last UTF-8 character.
void PopUtf8(std::string& text);
// A typed character applied to a text: backspace removes the last character, a printable one is
// appended; false (text unchanged) for any other control character.
bool TypeUtf8(std::string& text, char32_t ch);
// The code points of a UTF-8 text (invalid bytes pass as themselves).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace pm
