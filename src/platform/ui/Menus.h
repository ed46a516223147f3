#pragma once
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

namespace pm {

class TControl;
class TForm;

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

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    TMenuItem* Items() const { return items_; }
    TMenuItem* FindShortCut(uint16_t key, TShiftState shift) const;

private:
    TMenuItem* items_ = nullptr;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

// The menu of a control's right button. Its shortcuts work while the control has the focus.
class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    TControl* PopupComponent() const { return popupComponent_; }
    TNotifyEvent OnPopup;
    void Popup(TControl* on);
    // A person opens the menu on `on` (its entries are then chosen with UserClick).
    void UserPopup(TControl& on);

private:
    TControl* popupComponent_ = nullptr;
};

}  // namespace pm
