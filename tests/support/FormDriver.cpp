/*
 * Turns control names into the model's person actions and answers modal screens from a table of
 * scripts. A FormDriver method looks up its control, calls the matching action and returns the
 * driver so that steps can be chained. ModalScripts takes the application's modal runner slot;
 * when a screen runs modal, it wraps the form in a FormDriver and hands that to the script
 * registered for the class.
 */
#include "support/FormDriver.h"

#include <gtest/gtest.h>

#include "platform/core/Texts.h"

namespace pm {

TComponent* FormDriver::Find(std::string_view name) const { return form_->FindComponentDeep(name); }

// Records the test failure before throwing, so the test still fails if something on the way
// catches the Error. A null found means that no component has the name; otherwise the component
// exists but has another class. It must never return, because Get dereferences its pointer right
// after the call.
void FormDriver::Missing(std::string_view name, const TComponent* found) const {
    const std::string where = form_->ClassName() + " \"" + form_->Caption() + "\"";
    const std::string message = found == nullptr ? "Controle " + std::string(name) + " não existe em " + where
                                                 : "Controle " + std::string(name) + " de " + where + " é " + found->ClassName() +
                                                       ", não da classe pedida";
    ADD_FAILURE() << message;
    throw Error(message);
}

FormDriver& FormDriver::Focus(std::string_view name) {
    Get<TWinControl>(name).UserFocus();
    return *this;
}

FormDriver& FormDriver::Type(std::string_view name, std::string_view text) {
    Get<TWinControl>(name).UserType(text);
    return *this;
}

// The Tab goes through the form to whichever control has the focus, so this depends on Type having
// left the focus on the named control.
FormDriver& FormDriver::Fill(std::string_view name, std::string_view text) {
    Type(name, text);
    return Tab();
}

FormDriver& FormDriver::Key(uint16_t key, TShiftState shift) {
    form_->UserKey(key, shift);
    return *this;
}

// Sends the key straight to the named control, where Key leaves the form to route it.
FormDriver& FormDriver::KeyOn(std::string_view name, uint16_t key, TShiftState shift) {
    Get<TWinControl>(name).UserKey(key, shift);
    return *this;
}

FormDriver& FormDriver::Click(std::string_view name) {
    Get(name).UserClick();
    return *this;
}

FormDriver& FormDriver::DblClick(std::string_view name) {
    Get(name).UserDblClick();
    return *this;
}

FormDriver& FormDriver::Check(std::string_view name, bool checked) {
    auto& box = Get<TCheckBox>(name);
    // A click toggles the box, so one already in the wanted state must be left alone.
    if (box.Checked() != checked) box.UserClick();
    return *this;
}

FormDriver& FormDriver::Tick(std::string_view list, std::string_view item, bool checked) {
    // Ticked runs first and refuses an unknown item, so even a request to untick an item that is
    // not in the list throws.
    if (Ticked(list, item) != checked) Get<TCheckListBox>(list).UserToggle(item);
    return *this;
}

bool FormDriver::Ticked(std::string_view list, std::string_view item) const {
    const auto& box = Get<TCheckListBox>(list);
    const int index = box.Items().IndexOf(item);
    if (index < 0) throw EUserActionRefused(std::string(list) + " não tem o item \"" + std::string(item) + "\"");
    return box.Checked(index);
}

// Uses Find instead of Get because two unrelated classes are accepted. A combo box takes the text
// itself, while a radio group needs it turned into an index first. With an unknown name both casts
// give null and Missing reports it.
FormDriver& FormDriver::Pick(std::string_view name, std::string_view item) {
    TComponent* found = Find(name);
    if (auto* combo = dynamic_cast<TComboBox*>(found)) {
        combo->UserSelect(item);
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(found)) {
        const int index = radio->Items().IndexOf(item);
        if (index < 0) throw EUserActionRefused(std::string(name) + " não tem o item \"" + std::string(item) + "\"");
        radio->UserSelect(index);
    } else {
        Missing(name, found);
    }
    return *this;
}

FormDriver& FormDriver::PickIndex(std::string_view name, int index) {
    TComponent* found = Find(name);
    if (auto* combo = dynamic_cast<TComboBox*>(found)) {
        combo->UserSelect(index);
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(found)) {
        radio->UserSelect(index);
    } else {
        Missing(name, found);
    }
    return *this;
}

FormDriver& FormDriver::SelectCell(std::string_view grid, int col, int row) {
    Get<TStringGrid>(grid).UserSelectCell(col, row);
    return *this;
}

FormDriver& FormDriver::EditCell(std::string_view grid, int col, int row, std::string_view text) {
    Get<TStringGrid>(grid).UserEditCell(col, row, text);
    return *this;
}

FormDriver& FormDriver::SelectNode(std::string_view tree, std::string_view nodeText) {
    auto& view = Get<TTreeView>(tree);
    TTreeNode* node = view.Items().FindText(nodeText);
    // Refused by exception alone, without recording a test failure as Missing does, so a test can
    // expect the refusal.
    if (node == nullptr) throw EUserActionRefused(std::string(tree) + " não tem o nó \"" + std::string(nodeText) + "\"");
    view.UserSelectNode(node);
    return *this;
}

FormDriver& FormDriver::SelectItem(std::string_view list, int index) {
    Get<TListView>(list).UserSelectItem(index);
    return *this;
}

FormDriver& FormDriver::SelectTab(std::string_view pageControl, std::string_view sheet) {
    Get<TPageControl>(pageControl).UserSelectTab(Get<TTabSheet>(sheet));
    return *this;
}

FormDriver& FormDriver::Menu(std::string_view item) {
    Get<TMenuItem>(item).UserClick();
    return *this;
}

// Opens the context menu on the control first, then clicks the item. The item is looked up by name
// in the whole form, not only in the menu just opened.
FormDriver& FormDriver::Popup(std::string_view control, std::string_view item) {
    auto& target = Get(control);
    if (target.PopupMenu() == nullptr) throw EUserActionRefused(std::string(control) + " não tem menu de contexto");
    target.PopupMenu()->UserPopup(target);
    return Menu(item);
}

FormDriver& FormDriver::Close() {
    form_->UserClose();
    return *this;
}

std::string FormDriver::FocusedName() const {
    TWinControl* focused = form_->FocusedControl();
    return focused == nullptr ? std::string() : focused->Name();
}

// The previous runner is read in the initializer list, before this object takes its place. The
// application must outlive this object, whose destructor writes to it.
ModalScripts::ModalScripts(TApplication& app) : app_(app), previous_(app.ModalRunner()) { app.SetModalRunner(this); }

ModalScripts::~ModalScripts() { app_.SetModalRunner(previous_); }

// A second script for the same class replaces the first. Names are upper-cased here, in Runs and
// in RunModal, so all three must keep the same folding to meet on one key.
ModalScripts& ModalScripts::On(std::string_view className, Script script) {
    scripts_[ToUpper(className)] = std::move(script);
    return *this;
}

int ModalScripts::Runs(std::string_view className) const {
    const auto it = runs_.find(ToUpper(className));
    return it == runs_.end() ? 0 : it->second;
}

void ModalScripts::RunModal(TForm& form) {
    const std::string key = ToUpper(form.ClassName());
    // Counted before the script is looked up, so a screen without a script counts as well.
    ++runs_[key];
    const auto it = scripts_.find(key);
    if (it == scripts_.end()) {
        ADD_FAILURE() << "Tela modal sem roteiro: " << form.ClassName() << " \"" << form.Caption() << "\"";
        form.SetModalResult(mrCancel);
        return;
    }
    // The script may destroy the form, so the reference is tested before anything else is asked of
    // it afterwards.
    TWeakRef<TForm> alive(&form);
    FormDriver driver(form);
    // Run from a copy, since a script that registers a new one for its own class would otherwise
    // overwrite the function being executed.
    const Script script = it->second;  // a script may register others while it runs
    script(driver);
    // A form that is hidden or has a modal result counts as closed. Otherwise the failure is
    // recorded and the result set to mrCancel, so the modal call does not end without a result.
    if (alive.Get() != nullptr && form.Visible() && form.ModalResult() == mrNone) {
        ADD_FAILURE() << "O roteiro de " << form.ClassName() << " \"" << form.Caption() << "\" não fechou a tela";
        form.SetModalResult(mrCancel);
    }
}

}  // namespace pm
