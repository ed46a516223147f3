#pragma once
#include <string>
#include <vector>

#include "platform/ui/Control.h"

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

struct TStatusPanel {
    std::string text;
    int width = 50;
    TAlignment alignment = TAlignment::taLeftJustify;
};

class TStatusBar : public TControl {
public:
    explicit TStatusBar(TComponent* owner);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& Panels(int index);
    const TStatusPanel& Panels(int index) const;
    TStatusPanel& AddPanel(int width = 50);
    // With SimplePanel the bar shows SimpleText alone.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple) { simplePanel_ = simple; }
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(std::string text) { simpleText_ = std::move(text); }

private:
    std::vector<TStatusPanel> panels_;
    std::string simpleText_;
    bool simplePanel_ = false;
};

// Position stays within Min..Max.
class TProgressBar : public TControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Step() const { return step_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetPosition(int position);
    void SetStep(int step) { step_ = step; }
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 1;
};

}  // namespace pm
