/*
 * Keeps the selection and the expanded state of a tree, for the program and for a person's mouse
 * and keys. Changes go through SetSelected and ExpandNode, which ask the OnChanging, OnExpanding
 * or OnCollapsing handler first and return false when it refuses. The User methods run as
 * application user actions and refuse nodes that a person could not see. The node list and the
 * view share selected_, which has to be cleared before its node is destroyed.
 */
#include "platform/ui/TTreeView.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/EUserActionRefused.h"
#include "platform/ui/TForm.h"

namespace pm {

namespace {

// A node counts as containing itself, so deleting the selected node clears the selection too.
bool Contains(const TTreeNode* ancestor, const TTreeNode* node) {
    for (const TTreeNode* n = node; n != nullptr; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), nodes_(this) {}

TTreeView::~TTreeView() {
    selected_ = nullptr;
    nodes_.roots_.clear();
}

// Reads the node to learn its tree, so it catches null and nodes of another tree, but the pointer
// must still be alive.
void TTreeView::CheckNode(const TTreeNode* node) const {
    if (node == nullptr || node->tree_ != this) throw Error(Name() + ": o nó não é desta árvore");
}

void TTreeView::NodeGoing(TTreeNode* node) {
    if (selected_ != nullptr && Contains(node, selected_)) selected_ = nullptr;
}

// A null node clears the selection. Choosing the current node again returns true without events.
// OnChanging runs while selected_ is still the old node, OnChange once the new one is in place.
bool TTreeView::SetSelected(TTreeNode* node) {
    if (node != nullptr) CheckNode(node);
    if (node == selected_) return true;
    bool allow = true;
    if (OnChanging) OnChanging(this, node, allow);
    if (!allow) return false;
    selected_ = node;
    // A node chosen inside a collapsed branch becomes visible.
    for (TTreeNode* n = node != nullptr ? node->parent_ : nullptr; n != nullptr; n = n->parent_) n->expanded_ = true;
    if (OnChange) OnChange(this, node);
    return true;
}

bool TTreeView::ExpandNode(TTreeNode* node, bool expand) {
    CheckNode(node);
    if (node->expanded_ == expand) return true;
    bool allow = true;
    const auto& handler = expand ? OnExpanding : OnCollapsing;
    if (handler) handler(this, node, allow);
    if (!allow) return false;
    node->expanded_ = expand;
    // Moves the selection out of the branch being hidden, up to the collapsed node. SetSelected
    // opens only the nodes above it, so the collapse stays; OnChanging may still refuse the move.
    if (!expand && selected_ != nullptr && selected_ != node && Contains(node, selected_)) SetSelected(node);
    return true;
}

void TTreeView::FullExpand() {
    // The next node is looked up after the expansion, so children that OnExpanding adds are
    // visited as well. Nodes without children are marked expanded too.
    for (TTreeNode* n = nodes_.GetFirstNode(); n != nullptr; n = n->GetNext()) ExpandNode(n, true);
}

void TTreeView::FullCollapse() {
    // Goes from the top down: with C selected in A > B > C, collapsing A moves the selection to A,
    // and B then has none to move.
    for (TTreeNode* n = nodes_.GetFirstNode(); n != nullptr; n = n->GetNext()) ExpandNode(n, false);
}

void TTreeView::UserSelectNode(TTreeNode* node) {
    TApplication::For(*this).UserAction(*this, [this, node] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        // The focus moves first; if that is refused, the selection stays as it was. A tree that
        // cannot take the focus goes straight on to the selection.
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        SetSelected(node);
        Click();
    });
}

void TTreeView::UserExpandNode(TTreeNode* node, bool expand) {
    TApplication::For(*this).UserAction(*this, [this, node, expand] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        // Leaves the focus where it is, unlike a click on the node.
        ExpandNode(node, expand);
    });
}

void TTreeView::UserDblClickNode(TTreeNode* node) {
    TApplication::For(*this).UserAction(*this, [this, node] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        // Runs the double click only when the selection was accepted, while UserSelectNode calls
        // Click either way.
        if (SetSelected(node)) DblClick();
    });
}

// True means the key was consumed, even if nothing moved. With a modifier held, the key is left
// unhandled.
bool TTreeView::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty()) return false;
    TTreeNode* node = selected_;
    switch (key) {
        case VK_DOWN: {
            // Without a selection, Down starts at the first node; the loop below skips nodes
            // hidden in collapsed branches.
            TTreeNode* next = node == nullptr ? nodes_.GetFirstNode() : node->GetNext();
            while (next != nullptr && !next->IsVisible()) next = next->GetNext();
            if (next != nullptr) SetSelected(next);
            return true;
        }
        case VK_UP: {
            if (node == nullptr) return true;
            TTreeNode* previous = nullptr;
            // There is no backward walk, so it scans from the first node and remembers the last
            // visible one before the current. On the first node nothing is found and the selection
            // stays.
            for (TTreeNode* n = nodes_.GetFirstNode(); n != nullptr && n != node; n = n->GetNext()) {
                if (n->IsVisible()) previous = n;
            }
            if (previous != nullptr) SetSelected(previous);
            return true;
        }
        case VK_RIGHT:
            if (node != nullptr && node->HasChildren()) ExpandNode(node, true);
            return true;
        case VK_LEFT:
            if (node == nullptr) return true;
            // HasChildren is checked because a leaf can be marked expanded; Left on such a leaf
            // goes to its parent.
            if (node->expanded_ && node->HasChildren()) {
                ExpandNode(node, false);
            } else if (node->parent_ != nullptr) {
                SetSelected(node->parent_);
            }
            return true;
        default: return false;
    }
}

TNodeStyle TTreeView::NodeStyle(TTreeNode* node) const {
    TNodeStyle style;
    // The handler adjusts the default style in place; the cast is needed because it takes a
    // non-const sender.
    if (OnCustomDrawItem && node != nullptr) OnCustomDrawItem(const_cast<TTreeView*>(this), node, style);
    return style;
}

}  // namespace pm
