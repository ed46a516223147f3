#pragma once
#include <vector>

#include "platform/ui/TWinControl.h"
#include "platform/ui/TTabSheet.h"

namespace pm {

// Setting the active page by program runs no event; a person's choice asks OnChanging and
// then runs OnChange.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return activePage_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index) { SetActivePage(index < 0 ? nullptr : Pages(index)); }

    TNotifyEvent OnChange;
    TAllowChangeEvent OnChanging;

    void UserSelectTab(TTabSheet& page);

protected:
    void ChildAdded(TControl* child) override;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> PageList() const;
    TTabSheet* activePage_ = nullptr;
};

}  // namespace pm
