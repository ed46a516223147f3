#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/ScreenModel.h"

namespace pm {

// Works a form as a person does, through the model's own person actions (the same ones the
// desktop forwards): focus, type, leave forwards or backwards, press keys, click, pick. Controls
// are found by name; a missing control or one of another class fails the test and stops the
// scenario with an Error. Reading state goes through Get<T>(name).
class FormDriver {
public:
    explicit FormDriver(TForm& form) : form_(&form) {}
    TForm& Form() const { return *form_; }

    template <class T = TControl>
    T& Get(std::string_view name) const {
        TComponent* found = Find(name);
        auto* typed = dynamic_cast<T*>(found);
        if (typed == nullptr) Missing(name, found);
        return *typed;
    }

    FormDriver& Focus(std::string_view name);
    // Focus, then the text replaces what the control held, key by key.
    FormDriver& Type(std::string_view name, std::string_view text);
    // Type, then leave forwards with Tab.
    FormDriver& Fill(std::string_view name, std::string_view text);
    // A key for the control that has the focus (the form when none).
    FormDriver& Key(uint16_t key, TShiftState shift = {});
    FormDriver& KeyOn(std::string_view name, uint16_t key, TShiftState shift = {});
    FormDriver& Tab() { return Key(VK_TAB); }
    FormDriver& ShiftTab() { return Key(VK_TAB, ssShift); }
    FormDriver& Enter() { return Key(VK_RETURN); }
    FormDriver& Esc() { return Key(VK_ESCAPE); }
    FormDriver& Up() { return Key(VK_UP); }
    FormDriver& Down() { return Key(VK_DOWN); }
    FormDriver& Click(std::string_view name);
    FormDriver& DblClick(std::string_view name);
    // Clicks the check box when its state differs.
    FormDriver& Check(std::string_view name, bool checked);
    // A combo box or radio group item by its text, or by position.
    FormDriver& Pick(std::string_view name, std::string_view item);
    // Ticks or unticks one item of a check list as a click on it does.
    FormDriver& Tick(std::string_view list, std::string_view item, bool checked);
    FormDriver& PickIndex(std::string_view name, int index);
    FormDriver& SelectCell(std::string_view grid, int col, int row);
    FormDriver& EditCell(std::string_view grid, int col, int row, std::string_view text);
    FormDriver& SelectNode(std::string_view tree, std::string_view nodeText);
    FormDriver& SelectItem(std::string_view list, int index);
    FormDriver& SelectTab(std::string_view pageControl, std::string_view sheet);
    FormDriver& Menu(std::string_view item);
    FormDriver& Popup(std::string_view control, std::string_view item);
    FormDriver& Close();

    std::string Text(std::string_view name) const { return Get(name).Text(); }
    std::string Caption(std::string_view name) const { return Get(name).Caption(); }
    bool Enabled(std::string_view name) const { return Get(name).Enabled(); }
    bool Visible(std::string_view name) const { return Get(name).Visible(); }
    bool Checked(std::string_view name) const { return Get<TCheckBox>(name).Checked(); }
    bool Ticked(std::string_view list, std::string_view item) const;
    std::string Cell(std::string_view grid, int col, int row) const { return Get<TStringGrid>(grid).Cells(col, row); }
    // The name of the control with the focus ("" when none).
    std::string FocusedName() const;

private:
    TComponent* Find(std::string_view name) const;
    [[noreturn]] void Missing(std::string_view name, const TComponent* found) const;

    TForm* form_;
};

// The modal runner of tests: for each screen class (case-insensitive), what a person does there.
// A modal screen without a script fails the test with its class and caption, and is cancelled.
// A script that leaves its screen open fails the test too. Installs itself on the application
// and puts the previous runner back when destroyed.
class ModalScripts : public IModalRunner {
public:
    using Script = std::function<void(FormDriver&)>;
    explicit ModalScripts(TApplication& app);
    ~ModalScripts() override;
    ModalScripts(const ModalScripts&) = delete;
    ModalScripts& operator=(const ModalScripts&) = delete;

    ModalScripts& On(std::string_view className, Script script);
    // How many times screens of the class ran modal.
    int Runs(std::string_view className) const;

    void RunModal(TForm& form) override;

private:
    TApplication& app_;
    IModalRunner* previous_;
    std::map<std::string, Script> scripts_;
    std::map<std::string, int> runs_;
};

}  // namespace pm
