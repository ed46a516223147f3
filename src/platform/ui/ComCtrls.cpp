#include "platform/ui/ComCtrls.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiErrors.h"

namespace pm {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

TTabSheet::~TTabSheet() {
    if (TPageControl* pages = PageControl(); pages != nullptr && pages->activePage_ == this) pages->activePage_ = nullptr;
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

int TTabSheet::PageIndex() const {
    TPageControl* pages = PageControl();
    if (pages == nullptr) return -1;
    const auto list = pages->PageList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

std::vector<TTabSheet*> TPageControl::PageList() const {
    std::vector<TTabSheet*> pages;
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* page = dynamic_cast<TTabSheet*>(Controls(i))) pages.push_back(page);
    }
    return pages;
}

int TPageControl::PageCount() const { return static_cast<int>(PageList().size()); }

TTabSheet* TPageControl::Pages(int index) const {
    const auto pages = PageList();
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        throw Error("Página " + std::to_string(index) + " fora de " + Name());
    }
    return pages[static_cast<size_t>(index)];
}

int TPageControl::ActivePageIndex() const { return activePage_ == nullptr ? -1 : activePage_->PageIndex(); }

void TPageControl::ChildAdded(TControl* child) {
    auto* page = dynamic_cast<TTabSheet*>(child);
    if (page == nullptr) return;
    if (activePage_ == nullptr) {
        activePage_ = page;
        page->TControl::SetVisible(true);
    } else {
        page->TControl::SetVisible(false);
    }
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page != nullptr && page->PageControl() != this) throw Error("A página " + page->Name() + " não é de " + Name());
    if (page == activePage_) return;
    if (activePage_ != nullptr) activePage_->TControl::SetVisible(false);
    activePage_ = page;
    if (page != nullptr) page->TControl::SetVisible(true);
}

void TPageControl::UserSelectTab(TTabSheet& page) {
    TApplication::For(*this).UserAction(*this, [this, &page] {
        if (page.PageControl() != this || !page.TabVisible()) {
            throw EUserActionRefused("A aba " + page.Name() + " não está disponível em " + Name());
        }
        if (&page == activePage_) return;
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        if (!allow) return;
        SetActivePage(&page);
        if (OnChange) OnChange(this);
        // The focus cannot stay on a control of the page that went away.
        TForm* form = ParentForm();
        TWinControl* focused = form != nullptr ? form->FocusedControl() : nullptr;
        if (focused != nullptr && !focused->CanFocus()) {
            TWinControl* next = form->FindNextControl(&page, true);
            for (TControl* c = next; c != nullptr; c = c->Parent()) {
                if (c == &page) {
                    form->MoveFocus(next, TExitKind::Forward);
                    return;
                }
            }
            form->MoveFocus(nullptr, TExitKind::Forward);
        }
    });
}

TStatusBar::TStatusBar(TComponent* owner) : TControl(owner) {}

TStatusPanel& TStatusBar::Panels(int index) {
    return const_cast<TStatusPanel&>(static_cast<const TStatusBar&>(*this).Panels(index));
}

const TStatusPanel& TStatusBar::Panels(int index) const {
    if (index < 0 || index >= PanelCount()) throw Error("Painel " + std::to_string(index) + " fora de " + Name());
    return panels_[static_cast<size_t>(index)];
}

TStatusPanel& TStatusBar::AddPanel(int width) {
    panels_.push_back(TStatusPanel{{}, width, TAlignment::taLeftJustify});
    return panels_.back();
}

TProgressBar::TProgressBar(TComponent* owner) : TControl(owner) {}

void TProgressBar::SetMin(int min) {
    min_ = min;
    if (max_ < min_) max_ = min_;
    SetPosition(position_);
}

void TProgressBar::SetMax(int max) {
    max_ = max;
    if (min_ > max_) min_ = max_;
    SetPosition(position_);
}

void TProgressBar::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

}  // namespace pm
