#pragma once
#include <functional>
#include <memory>

#include "platform/ui/TWeakRef.h"
#include "platform/ui/TControl.h"

class QWidget;

namespace pm {

class TQtFormView;
class TTabSheet;

// The Qt widget of one model control. The model is the truth: Sync copies its state onto the
// widget, and what a person does on the widget goes back to the model as the model's person
// actions (through Person, which lets the host follow every screen afterwards).
class TControlBinding {
public:
    TControlBinding(TQtFormView& view, TControl& control);
    virtual ~TControlBinding();
    TControlBinding(const TControlBinding&) = delete;
    TControlBinding& operator=(const TControlBinding&) = delete;

    // nullptr once the model destroyed the control.
    TControl* Control() const { return control_.Get(); }
    // The widget placed in the layout.
    virtual QWidget* Widget() const = 0;
    // The widget that takes the Qt focus when the model focuses the control.
    virtual QWidget* FocusWidget() const { return Widget(); }
    // Where the controls placed on a container go; nullptr for a control that holds none.
    virtual QWidget* ChildArea() const { return nullptr; }
    // A page control takes the page of each of its sheets.
    virtual void AddPage(TTabSheet& /*sheet*/, QWidget& /*page*/) {}

    // Visible, enabled and hint, then the control's own state.
    void Sync();
    // The model's focus has just come to the control (an edit selects its text, so that typing
    // replaces it, as in the model).
    virtual void FocusEntered() {}

protected:
    virtual void SyncState(TControl& control) = 0;
    // A tab sheet's visibility belongs to its page control.
    virtual bool FollowsVisible() const { return true; }
    // Runs a person's action on the model; nothing once the screen's window is going.
    void Person(const std::function<void()>& action) const;
    TQtFormView& View() const { return view_; }
    // Set while Sync writes into the widgets, whose signals must not go back to the model.
    bool Syncing() const { return syncing_; }

private:
    TQtFormView& view_;
    TWeakRef<TControl> control_;
    bool syncing_ = false;
};

// The binding of any control of the model, its widget created under `parent`.
std::unique_ptr<TControlBinding> MakeBinding(TQtFormView& view, TControl& control, QWidget* parent);

}  // namespace pm
