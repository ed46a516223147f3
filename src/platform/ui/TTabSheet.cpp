/*
 * Ties a page to the TPageControl that is its parent, looked up afresh on each call and possibly
 * absent.
 */
#include "platform/ui/TTabSheet.h"

#include <algorithm>

#include "platform/ui/TPageControl.h"

namespace pm {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

TTabSheet::~TTabSheet() {
    // Keeps the page control from pointing at a destroyed page; no other page is activated here.
    if (TPageControl* pages = PageControl(); pages != nullptr && pages->activePage_ == this) pages->activePage_ = nullptr;
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

// Gives -1 without a page control, or when its PageList() lacks this page.
int TTabSheet::PageIndex() const {
    TPageControl* pages = PageControl();
    if (pages == nullptr) return -1;
    const auto list = pages->PageList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace pm
