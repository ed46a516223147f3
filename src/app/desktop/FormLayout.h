#pragma once
#include <vector>

namespace pm {

class TControl;
class TWinControl;

// What a control is to the layout. The model has no coordinates: a screen is laid out from its
// parents and the creation order of their controls.
enum class TLayoutRole {
    Label,       // a caption, beside the fields that follow it
    Field,       // edits, combos, check boxes, value panels, memos: in a row after their label
    Button,      // push buttons: a row of their own, to the right
    ToolButton,  // speed and tool buttons: a toolbar
    Block,       // grids, lists, trees, radio groups, progress bars: the whole width
    Container,   // panels and group boxes with controls, toolbars: laid out in their turn
    Pages,       // a page control: one tab per sheet, each laid out in its turn
    StatusBar,   // the bottom of the window
};

TLayoutRole LayoutRoleOf(const TControl& control);
// Grows with the window: grids, lists, trees, memos, pages, and containers holding one of these.
bool Stretches(const TControl& control);

// A row of the form grid: a label beside its fields, a label alone (a caption line), or fields
// without a label.
struct TLayoutRow {
    TControl* label = nullptr;  // a label, or the check box the fields belong to
    std::vector<TControl*> fields;
};

struct TLayoutSection {
    // Beside: a grid and the page control that follows it, side by side (a calculation's verbas
    // and its bases), the grid taking the room the tabs leave.
    enum class Kind { Rows, Buttons, ToolBar, Block, Beside };
    Kind kind = Kind::Rows;
    std::vector<TLayoutRow> rows;      // Rows
    std::vector<TControl*> controls;   // Buttons, ToolBar: the buttons; Block: the one control; Beside: the grid, the pages
};

struct TLayoutPlan {
    std::vector<TLayoutSection> sections;
    // Speed buttons placed straight on a form: the window's toolbar, above everything.
    std::vector<TControl*> toolBar;
    std::vector<TControl*> statusBars;
};

// The plan of the controls placed on `container`, in creation order. `isForm` gathers the speed
// buttons placed straight on a form into the window's toolbar.
//
// A label followed by fields gets a row with them; fields without a label of their own join the
// row before them (a code edit and the panel with its name), except check boxes, which stand on
// their own row unless a label comes just before; a check box followed by fields leads their row
// as their label does. A label that follows the fields of a row and
// precedes no field shows beside them (the name of the code typed); a label before a grid, a list
// or a container is its caption line. A page control right after a grid stands beside it. A speed
// button that works on a field of the container (TSpeedButton::Beside) stands in that field's
// row, right after it.
TLayoutPlan PlanLayout(const TWinControl& container, bool isForm);

}  // namespace pm
