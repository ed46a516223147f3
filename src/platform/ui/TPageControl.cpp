/*
 * Shows one page of several and switches between them. The pages are not stored apart: they are
 * the TTabSheet children, collected anew on each request, and activePage_ alone tells which one
 * shows. SetActivePage does the switch without events; UserSelectTab wraps it with the checks,
 * OnChanging, OnChange and the repair of the focus.
 */
#include "platform/ui/TPageControl.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { SetTabStop(false); }

// Page indexes follow the order of the child controls; children that are no tab sheets are skipped
// and take no index.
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

// The first page added becomes the active one and later pages start hidden, so just one page
// shows.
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
    // The qualified call picks TControl's own SetVisible. The old page is hidden before the new
    // one shows; a null page leaves none showing.
    if (activePage_ != nullptr) activePage_->TControl::SetVisible(false);
    activePage_ = page;
    if (page != nullptr) page->TControl::SetVisible(true);
}

void TPageControl::UserSelectTab(TTabSheet& page) {
    TApplication::For(*this).UserAction(*this, [this, &page] {
        // Checked inside the action, right before the switch, so that the page's state at that
        // moment counts.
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
            // The control found may lie outside the page, so its chain of parents is followed;
            // unless that leads to the page, the focus is cleared.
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

}  // namespace pm
