#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/TStrings.h"

namespace pm {

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
};

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line text edit. It is left forwards by Tab, Enter and the down arrow and upwards by
// Shift+Tab, Esc and the up arrow, as the suite's edits are.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    // Characters, not bytes; 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    // A password edit shows this character in place of each one typed (0: shows the text).
    char32_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char32_t passwordChar) { passwordChar_ = passwordChar; }
    void Clear() { SetText(""); }
    // Blank after trimming.
    bool IsEmpty() const;

    // The suite's inconsistency mark: the value was refused by the edit's own check or by a
    // validation handler; screens test it before using the value.
    bool Inconsistente() const { return inconsistente_; }
    void SetInconsistente(bool inconsistente) { inconsistente_ = inconsistente; }

    TNotifyEvent OnChange;

    TKeyMove KeyMove(uint16_t key, TShiftState shift) const override;
    void TypeChar(char32_t ch) override;
    void BeginTyping() override;

protected:
    // Whether the typed character may go into the text as it is now.
    virtual bool AcceptChar(char32_t ch) const;
    void TextChanged() override;

private:
    int maxLength_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    char32_t passwordChar_ = 0;
    bool inconsistente_ = false;
};

// Several lines; Enter breaks the line, Tab leaves.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    void SetText(std::string text) override;

    TNotifyEvent OnChange;

    void TypeChar(char32_t ch) override;
    bool HandleKey(uint16_t key, TShiftState shift) override;
    void BeginTyping() override;

protected:
    void TextChanged() override;

private:
    TStrings lines_;
    bool syncing_ = false;
};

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

// A container with a caption (the suite shows values in read-only panels).
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);
};

}  // namespace pm
