#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/TWinControl.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TButton;
class TMainMenu;

struct TBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A screen. It owns every control declared in its constructor (Add<T>), keeps the focus and
// the tab order, routes keys (KeyPreview lets the form see them before the focused control),
// and goes through the steps FormCreate (once built), FormShow, FormActivate, FormClose,
// FormDestroy. Overrides of the steps call the base step first.
//
// Focus: the form remembers its ActiveControl even while hidden or behind another screen; the
// focused control's OnEnter/OnExit run only while the form is active (a screen driven by a
// task without being shown moves its focus silently, as the task calls the handlers itself).
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // A component of this form named `name`; a control goes on `parent` (the form when null).
    template <class T>
    T* Add(std::string_view name, TWinControl* parent = nullptr) {
        T* made = Create<T>(this);
        made->SetName(name);
        if constexpr (std::is_base_of_v<TControl, T>) made->SetParent(parent != nullptr ? parent : this);
        return made;
    }

    void Show();
    // Runs through the application's modal runner; the other screens are disabled meanwhile
    // and enabled again when it ends, also when it ends by an exception.
    int ShowModal();
    // Asks FormCloseQuery, runs FormClose (default action: hide) and acts on the answer. On a
    // modal screen it only sets ModalResult to mrCancel: the modal run then closes it.
    void Close();
    void Hide();
    // Destroys the form once the current handler has returned.
    void Release();
    void SetVisible(bool visible) override;

    bool Modal() const { return modal_; }
    bool Active() const { return active_; }
    int ModalResult() const { return modalResult_; }
    // On a modal screen a result other than mrNone ends the modal run when the current
    // handler returns.
    void SetModalResult(int result) { modalResult_ = result; }

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // The control that has the focus now; nullptr while the form is not active.
    TWinControl* FocusedControl() const { return active_ ? focused_ : nullptr; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    TBorderIcons& BorderIcons() { return borderIcons_; }
    const TBorderIcons& BorderIcons() const { return borderIcons_; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state) { windowState_ = state; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu) { menu_ = menu; }

    // Every windowed control of the form in tab order, each before its own children, whether it
    // can take the focus now or not.
    std::vector<TWinControl*> TabOrderControls() const;
    // The next (or previous) control of the tab order that can take the focus, wrapping: `from`
    // itself when it is the only one, nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* from, bool forward) const;
    // Moves the focus there as Tab or Shift+Tab does.
    bool SelectNext(TWinControl* from, bool forward);

    // Focus and key routing, used by the controls and the application.
    // Moves the focus, running the exit of the control left (which may keep the focus: answer
    // false) and the enter of the new one.
    bool MoveFocus(TWinControl* target, TExitKind how);
    void RequestFocus(TWinControl* target);
    // A key as the suite sees it: menu shortcuts, the form (KeyPreview), the control, the
    // typed character, then the default move. `withKeyUp` also sends the key release.
    void DispatchKey(TWinControl& target, uint16_t key, TShiftState shift, bool withKeyUp, char32_t typed = 0);
    // One typed character: a letter, digit or blank as its key, anything else as a character.
    void DispatchChar(TWinControl& target, char32_t ch);
    void ControlGone(TWinControl* control);

    // A person's actions on the window itself.
    void UserKey(uint16_t key, TShiftState shift = {});
    void UserClose();
    void UserActivate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool& /*canClose*/) {}
    virtual void FormClose(TCloseAction& /*action*/) {}
    virtual void FormDestroy() {}
    // Seen before the focused control when KeyPreview is on.
    virtual void FormKeyDown(uint16_t& /*key*/, TShiftState /*shift*/) {}
    virtual void FormKeyPress(char32_t& /*key*/) {}
    virtual void FormKeyUp(uint16_t& /*key*/, TShiftState /*shift*/) {}

    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    friend class TApplication;
    void Activate();
    void Deactivate();
    void SyncFocus();
    bool CloseQuery();
    bool CloseModal();
    void HideWindow();
    bool HandleShortCut(TWinControl& target, uint16_t& key, TShiftState shift);
    void DefaultKey(TWinControl& target, uint16_t key, TShiftState shift);
    TButton* FindButton(bool defaultButton) const;

    TWinControl* activeControl_ = nullptr;
    TWinControl* focused_ = nullptr;
    TWinControl* exitInProgress_ = nullptr;
    TWinControl* redirect_ = nullptr;
    // The field the screen started on each time it was shown: Esc there, or above it, leaves it.
    TWeakRef<TWinControl> entry_;
    TMainMenu* menu_ = nullptr;
    TBorderIcons borderIcons_;
    TWindowState windowState_ = TWindowState::wsNormal;
    int modalResult_ = mrNone;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool active_ = false;
    bool shown_ = false;
};

}  // namespace pm
