#pragma once
#include "platform/ui/TWinControl.h"

namespace pm {

class TPageControl;

// A page of a TPageControl: only the active page is visible, so the controls of the other
// pages cannot take the focus.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const;
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible) { tabVisible_ = visible; }
    // The image beside the caption (the calculation screens mark a tab holding data of the month).
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }

private:
    int imageIndex_ = -1;
    bool tabVisible_ = true;
};

}  // namespace pm
