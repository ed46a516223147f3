/*
 * Keeps a text and the list of its lines in step, whichever of the two is changed.
 */
#pragma once
#include <string>

#include "platform/ui/TWinControl.h"
#include "platform/ui/TStrings.h"

namespace pm {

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
    // Set while SetText refills lines_, so the list's change callback does not write the text a
    // second time.
    bool syncing_ = false;
};

}  // namespace pm
