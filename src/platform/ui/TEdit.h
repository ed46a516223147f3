#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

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

}  // namespace pm
