/*
 * Turns the controls of one container into a plan of sections, without creating any widget.
 * LayoutRoleOf sorts a control into a role by its type and, for some types, by whether it holds
 * controls. PlanLayout sets status bars and certain speed buttons aside, then walks the other
 * controls once, choosing a place for each from its role and those of its neighbours, and at last
 * puts the buttons that work on a field beside it. It plans a single level: a container inside is
 * one block of the plan and needs a call of its own. Stretches does look inside containers, at any
 * depth.
 */
#include "app/desktop/FormLayout.h"

#include <algorithm>

#include "platform/ui/TButton.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TCheckListBox.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TProgressBar.h"
#include "platform/ui/TStatusBar.h"
#include "platform/ui/TTabSheet.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/TTreeView.h"

namespace pm {

// The first test that matches decides, so the order of the tests matters for a control that is of
// several of these types.
TLayoutRole LayoutRoleOf(const TControl& control) {
    if (dynamic_cast<const TLabel*>(&control) != nullptr) return TLayoutRole::Label;
    if (dynamic_cast<const TStatusBar*>(&control) != nullptr) return TLayoutRole::StatusBar;
    if (dynamic_cast<const TSpeedButton*>(&control) != nullptr) return TLayoutRole::ToolButton;
    if (dynamic_cast<const TButton*>(&control) != nullptr) return TLayoutRole::Button;
    if (dynamic_cast<const TPageControl*>(&control) != nullptr) return TLayoutRole::Pages;
    // Tested before the containers, so that one of these keeps the whole width as a block even if
    // it holds controls.
    if (dynamic_cast<const TStringGrid*>(&control) != nullptr || dynamic_cast<const TListView*>(&control) != nullptr ||
        dynamic_cast<const TTreeView*>(&control) != nullptr || dynamic_cast<const TRadioGroup*>(&control) != nullptr ||
        dynamic_cast<const TCheckListBox*>(&control) != nullptr ||
        dynamic_cast<const TProgressBar*>(&control) != nullptr) {
        return TLayoutRole::Block;
    }
    if (dynamic_cast<const TToolBar*>(&control) != nullptr || dynamic_cast<const TGroupBox*>(&control) != nullptr) {
        return TLayoutRole::Container;
    }
    if (const auto* win = dynamic_cast<const TWinControl*>(&control)) {
        // A panel without controls shows a value; with controls it holds part of the screen.
        if (dynamic_cast<const TPanel*>(&control) != nullptr || dynamic_cast<const TTabSheet*>(&control) != nullptr) {
            // The role can change as controls are added: an empty panel is a field that may join a
            // row, and the same panel with one label in it is a container.
            return win->ControlCount() > 0 ? TLayoutRole::Container : TLayoutRole::Field;
        }
        // Any other windowed control that holds controls is a container too, except a form, which
        // falls through to Field.
        if (win->ControlCount() > 0 && dynamic_cast<const TForm*>(&control) == nullptr) return TLayoutRole::Container;
    }
    return TLayoutRole::Field;
}

// Works by type first, then by content: a group box holding a panel that holds a grid stretches,
// through two recursive calls. A memo stretches although its role is Field; a radio group or a
// progress bar does not, although its role is Block.
bool Stretches(const TControl& control) {
    if (dynamic_cast<const TStringGrid*>(&control) != nullptr || dynamic_cast<const TListView*>(&control) != nullptr ||
        dynamic_cast<const TTreeView*>(&control) != nullptr || dynamic_cast<const TMemo*>(&control) != nullptr ||
        dynamic_cast<const TPageControl*>(&control) != nullptr) {
        return true;
    }
    const TLayoutRole role = LayoutRoleOf(control);
    if (role != TLayoutRole::Container) return false;
    const auto& container = static_cast<const TWinControl&>(control);
    for (int i = 0; i < container.ControlCount(); ++i) {
        if (Stretches(*container.Controls(i))) return true;
    }
    return false;
}

TLayoutPlan PlanLayout(const TWinControl& container, bool isForm) {
    TLayoutPlan plan;
    std::vector<TControl*> children;
    // Buttons that work on a field of this container go into that field's row, after it.
    std::vector<TControl*> besides;
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* child = container.Controls(i);
        const auto* button = dynamic_cast<const TSpeedButton*>(child);
        // A button whose field has another parent is treated as an ordinary button, since that
        // field cannot be in a row of this plan.
        if (button != nullptr && button->Beside() != nullptr && button->Beside()->Parent() == &container) {
            besides.push_back(child);
        } else if (LayoutRoleOf(*child) == TLayoutRole::StatusBar) {
            plan.statusBars.push_back(child);
        } else if (isForm && LayoutRoleOf(*child) == TLayoutRole::ToolButton) {
            // In a container that is not a form these buttons stay among the children and form
            // toolbar sections where they stand.
            plan.toolBar.push_back(child);
        } else {
            // Kept in creation order; the sort below is stable, so controls with the same Align
            // keep that order.
            children.push_back(child);
        }
    }
    // Aligned controls come after the others: those that fill the rest, then those at the bottom.
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return static_cast<int>(a->Align()) < static_cast<int>(b->Align()); });

    // The row that the next field or display label may join: the last row, while nothing else
    // came after it.
    bool rowOpen = false;
    // Gives the last section if it holds rows, or else starts a new one. The reference lasts only
    // until another section is added.
    auto rows = [&plan]() -> TLayoutSection& {
        if (plan.sections.empty() || plan.sections.back().kind != TLayoutSection::Kind::Rows) {
            plan.sections.push_back(TLayoutSection{TLayoutSection::Kind::Rows, {}, {}});
        }
        return plan.sections.back();
    };
    // With `continues` the control joins the last section if that is of the same kind. Two push
    // buttons in a row share a section; with an edit between them they get one each.
    auto group = [&plan](TLayoutSection::Kind kind, TControl* control, bool continues) {
        if (!continues || plan.sections.empty() || plan.sections.back().kind != kind) {
            plan.sections.push_back(TLayoutSection{kind, {}, {}});
        }
        plan.sections.back().controls.push_back(control);
    };

    TLayoutRole previous = TLayoutRole::Block;
    for (size_t i = 0; i < children.size(); ++i) {
        TControl* child = children[i];
        const TLayoutRole role = LayoutRoleOf(*child);
        const bool hasNext = i + 1 < children.size();
        // The end of the list reads as Block, so the cases that must tell it from a real block
        // look at hasNext as well.
        const TLayoutRole next = hasNext ? LayoutRoleOf(*children[i + 1]) : TLayoutRole::Block;
        switch (role) {
            case TLayoutRole::Label: {
                TLayoutRow* open = rowOpen ? &rows().rows.back() : nullptr;
                // A label before a field starts a new row even when one is open, and leaves it
                // open for that field.
                if (next == TLayoutRole::Field) {
                    rows().rows.push_back(TLayoutRow{child, {}});
                    rowOpen = true;
                } else if (open != nullptr && !open->fields.empty() && (!hasNext || next == TLayoutRole::Label ||
                                                                       next == TLayoutRole::Button ||
                                                                       next == TLayoutRole::ToolButton)) {
                    // For an edit, a label and then a button, the label joins the edit's row. With
                    // a grid in place of the button it becomes the grid's caption line below.
                    open->fields.push_back(child);
                } else {
                    rows().rows.push_back(TLayoutRow{child, {}});
                    rowOpen = false;
                }
                break;
            }
            case TLayoutRole::Field: {
                TLayoutRow* open = rowOpen ? &rows().rows.back() : nullptr;
                const bool checkBox = dynamic_cast<const TCheckBox*>(child) != nullptr;
                // A check box joins only a row whose label came just before it and has no fields
                // yet. Another field joins the open row unless the last control there is a check
                // box: label, edit, panel make one row, while label, check box, edit make two.
                const bool joins = open != nullptr && (checkBox ? previous == TLayoutRole::Label && open->fields.empty()
                                                                : !dynamic_cast<const TCheckBox*>(
                                                                      open->fields.empty() ? nullptr : open->fields.back()));
                // A check box followed by another check box does not lead, so a list of them gives
                // one row each.
                const bool leads = checkBox && !joins && hasNext && next == TLayoutRole::Field &&
                                   dynamic_cast<const TCheckBox*>(children[i + 1]) == nullptr;
                if (joins) {
                    open->fields.push_back(child);
                } else if (leads) {
                    // A check box followed by fields of its own stands where a label would, the
                    // fields beside it: ticking it is what makes them count.
                    rows().rows.push_back(TLayoutRow{child, {}});
                } else {
                    rows().rows.push_back(TLayoutRow{nullptr, {child}});
                }
                rowOpen = true;
                break;
            }
            case TLayoutRole::Button:
                group(TLayoutSection::Kind::Buttons, child, previous == TLayoutRole::Button);
                rowOpen = false;
                break;
            case TLayoutRole::ToolButton:
                // Reached only for a container that is not a form, as a form's speed buttons were
                // set aside above.
                group(TLayoutSection::Kind::ToolBar, child, previous == TLayoutRole::ToolButton);
                rowOpen = false;
                break;
            case TLayoutRole::Pages:
                // Only a string grid directly before the pages pairs with them; after a list or a
                // tree the pages get a block of their own.
                if (previous == TLayoutRole::Block && !plan.sections.empty() &&
                    plan.sections.back().kind == TLayoutSection::Kind::Block &&
                    dynamic_cast<const TStringGrid*>(plan.sections.back().controls.front()) != nullptr) {
                    // The grid's section is changed in place, so its controls become the grid and
                    // then the pages, in that order.
                    plan.sections.back().kind = TLayoutSection::Kind::Beside;
                    plan.sections.back().controls.push_back(child);
                    rowOpen = false;
                    break;
                }
                group(TLayoutSection::Kind::Block, child, false);
                rowOpen = false;
                break;
            case TLayoutRole::Block:
            case TLayoutRole::Container:
            case TLayoutRole::StatusBar:
                group(TLayoutSection::Kind::Block, child, false);
                rowOpen = false;
                break;
        }
        previous = role;
    }
    // Placed after the walk, when the rows exist, so that these buttons never count as a neighbour
    // that closes a row or separates a label from its field.
    for (TControl* button : besides) {
        const TControl* field = static_cast<const TSpeedButton*>(button)->Beside();
        bool placed = false;
        for (TLayoutSection& section : plan.sections)
            for (TLayoutRow& row : section.rows) {
                const auto at = std::find(row.fields.begin(), row.fields.end(), field);
                // Once placed, the button is not inserted again, though the loops run on.
                if (placed || at == row.fields.end()) continue;
                // after the field and the buttons already beside it
                auto after = at + 1;
                while (after != row.fields.end() && std::find(besides.begin(), besides.end(), *after) != besides.end()) ++after;
                // With two buttons for one field, the row {code} becomes {code, first} and then
                // {code, first, second}: the buttons keep their order.
                row.fields.insert(after, button);
                placed = true;
            }
        // a field that is no row's (a grid, a block) keeps its button on the toolbar
        if (!placed && isForm) plan.toolBar.push_back(button);
        // The first such button opens a toolbar section at the end, unless the last section is one
        // already, and the others join it.
        if (!placed && !isForm) group(TLayoutSection::Kind::ToolBar, button, true);
    }
    return plan;
}

}  // namespace pm
