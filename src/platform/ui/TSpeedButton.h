#pragma once
#include <string>

#include "platform/ui/TControl.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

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
    // The picture of the suite's image library the button shows beside its text ("spEtiquetaLocked");
    // empty for none.
    const std::string& ImageName() const { return imageName_; }
    void SetImageName(std::string name) { imageName_ = std::move(name); }

    void Click() override;

    // A drop-down button: a click opens this menu under the button (after its own OnClick, if
    // any); the entries do the work.
    TPopupMenu* DropdownMenu() const { return dropdown_.Get(); }
    void SetDropdownMenu(TPopupMenu* menu) { dropdown_ = TWeakRef<TPopupMenu>(menu); }

    // The field the button works on (the search that fills it): a screen shows the button beside
    // that field rather than among the toolbar's. Null for a button of its own.
    TControl* Beside() const { return beside_.Get(); }
    void SetBeside(TControl* field) { beside_ = TWeakRef<TControl>(field); }

    // What a toolbar shows on the button: its caption, else the short part of its hint (before
    // "|"); empty when it has neither.
    std::string ShownCaption() const;

protected:
    // A button that toggles when clicked (a check button of a toolbar).
    virtual bool Toggles() const { return groupIndex_ != 0; }

private:
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    bool allowAllUp_ = false;
    bool down_ = false;
    std::string imageName_;
    TWeakRef<TControl> beside_;
    TWeakRef<TPopupMenu> dropdown_;
};

}  // namespace pm
