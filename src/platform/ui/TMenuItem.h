#pragma once
#include <string>
#include <vector>

#include "platform/ui/TComponent.h"
#include "platform/ui/Events.h"

namespace pm {

// A menu entry; entries nest. The entries belong to the form (as components), the menu tree
// only links them.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    void SetShortCut(uint16_t key, TShiftState shift = {});
    uint16_t ShortCutKey() const { return shortCutKey_; }
    TShiftState ShortCutShift() const { return shortCutShift_; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // Enabled and visible with every entry above it.
    bool Reachable() const;
    // The reachable entry at or under this one with that shortcut, or nullptr.
    TMenuItem* FindShortCut(uint16_t key, TShiftState shift);

    TNotifyEvent OnClick;
    virtual void Click();

    // A person chooses the entry (refused when disabled or hidden).
    void UserClick();

private:
    std::string caption_;
    std::string hint_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    uint16_t shortCutKey_ = 0;
    TShiftState shortCutShift_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
};

}  // namespace pm
