/*
 * Builds, walks and edits a tree of nodes, and keeps the selection and the open branches in step
 * with it. Each node owns its children and the root list owns the top level, while parent_ and
 * tree_ are plain back pointers. Additions meet in Insert and single removals in
 * TTreeNodes::Delete, which has the view drop a selection about to die. SetSelected and ExpandNode
 * ask their handlers before changing anything, and the User methods and HandleKey work through
 * these two.
 */
#include "platform/ui/TreeView.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiErrors.h"

namespace pm {

namespace {

// A node counts as containing itself. NodeGoing relies on that to drop a selected node that is
// being deleted; ExpandNode excludes that case on its own.
bool Contains(const TTreeNode* ancestor, const TTreeNode* node) {
    for (const TTreeNode* n = node; n != nullptr; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

// Root nodes have no parent, so their siblings are the tree's root list. The reference is to the
// live list, and Delete erases through it.
std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : tree_->nodes_.roots_;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) throw Error("Nó " + std::to_string(index) + " fora de \"" + text_ + "\"");
    return children_[static_cast<size_t>(index)].get();
}

// Positions are not stored, so inserting or deleting needs no renumbering; the price is a linear
// search here and in every sibling step.
int TTreeNode::Index() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = Siblings();
    const size_t i = static_cast<size_t>(Index());
    return i + 1 < siblings.size() ? siblings[i + 1].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const int i = Index();
    return i > 0 ? Siblings()[static_cast<size_t>(i - 1)].get() : nullptr;
}

// With roots A (children B and C) and D, the order is A, B, C, D: C has no child or next sibling,
// so the climb reaches A, whose next sibling is D. Nodes in collapsed branches are included, and
// callers that want only visible ones filter with IsVisible.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front().get();
    for (const TTreeNode* n = this; n != nullptr; n = n->parent_) {
        if (TTreeNode* next = n->GetNextSibling()) return next;
    }
    return nullptr;
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* n = parent_; n != nullptr; n = n->parent_) ++level;
    return level;
}

// The loop starts after OnExpanding has run, so children added by that handler are expanded too. A
// refusal stops this node only; its children are still asked.
void TTreeNode::Expand(bool recurse) {
    tree_->ExpandNode(this, true);
    if (recurse) {
        for (auto& child : children_) child->Expand(true);
    }
}

// This node goes first, so a selection deep inside moves here in one step, if OnChanging allows
// it, instead of climbing one level per collapse.
void TTreeNode::Collapse(bool recurse) {
    tree_->ExpandNode(this, false);
    if (recurse) {
        for (auto& child : children_) child->Collapse(true);
    }
}

bool TTreeNode::Selected() const { return tree_->selected_ == this; }

// The node's own expanded_ does not count, and a root is visible whatever its state.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* n = parent_; n != nullptr; n = n->parent_) {
        if (!n->expanded_) return false;
    }
    return true;
}

void TTreeNode::Delete() { tree_->nodes_.Delete(this); }

// Each child goes through TTreeNodes::Delete, so a selection inside it is dropped. Taking the last
// one each time leaves the others in place.
void TTreeNode::DeleteChildren() {
    while (!children_.empty()) tree_->nodes_.Delete(children_.back().get());
}

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, size_t position, std::string text, std::shared_ptr<TObject> data) {
    if (parent != nullptr) tree_->CheckNode(parent);
    auto& list = parent != nullptr ? parent->children_ : roots_;
    // The constructor is private, which std::make_unique could not reach.
    auto node = std::unique_ptr<TTreeNode>(new TTreeNode(tree_, parent, std::move(text)));
    node->data_ = std::move(data);
    TTreeNode* raw = node.get();
    // The position is clamped to the list's size, so SIZE_MAX appends and 0 puts the node first.
    // The raw pointer stays valid because only the owning pointer moves.
    list.insert(list.begin() + static_cast<long>(std::min(position, list.size())), std::move(node));
    return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, std::string text) { return AddObject(sibling, std::move(text), nullptr); }

// The sibling only tells the parent: adding beside A in A, B, C gives A, B, C, new.
TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, std::string text, std::shared_ptr<TObject> data) {
    if (sibling != nullptr) tree_->CheckNode(sibling);
    TTreeNode* parent = sibling != nullptr ? sibling->parent_ : nullptr;
    return Insert(parent, SIZE_MAX, std::move(text), std::move(data));
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, std::string text) { return AddChildObject(parent, std::move(text), nullptr); }

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, std::string text, std::shared_ptr<TObject> data) {
    return Insert(parent, SIZE_MAX, std::move(text), std::move(data));
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, std::string text) { return Insert(parent, 0, std::move(text), nullptr); }

void TTreeNodes::Delete(TTreeNode* node) {
    tree_->CheckNode(node);
    // Must come before the erase, because it climbs from the selection through nodes that are
    // about to be destroyed. The selection becomes null without OnChanging or OnChange.
    tree_->NodeGoing(node);
    auto& list = node->Siblings();
    list.erase(std::remove_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; }), list.end());
}

// Drops the selection before its node dies, again without running the selection events.
void TTreeNodes::Clear() {
    tree_->selected_ = nullptr;
    roots_.clear();
}

int TTreeNodes::Count() const {
    int count = 0;
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) ++count;
    return count;
}

// Counts from the first node at each call, collapsed branches included, so a loop over all indexes
// is costly on a big tree; GetNext suits that better. A negative index matches nothing and throws.
TTreeNode* TTreeNodes::Item(int index) const {
    int i = 0;
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext(), ++i) {
        if (i == index) return n;
    }
    throw Error("Nó " + std::to_string(index) + " fora da árvore de " + std::to_string(Count()) + " nós");
}

TTreeNode* TTreeNodes::FindText(std::string_view text) const {
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) {
        if (n->Text() == text) return n;
    }
    return nullptr;
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), nodes_(this) {}

TTreeView::~TTreeView() {
    selected_ = nullptr;
    nodes_.roots_.clear();
}

// Reads the node's tree_, so the node must still exist. Null throws as well, which is why
// SetSelected, where null means no selection, tests it first.
void TTreeView::CheckNode(const TTreeNode* node) const {
    if (node == nullptr || node->tree_ != this) throw Error(Name() + ": o nó não é desta árvore");
}

void TTreeView::NodeGoing(TTreeNode* node) {
    if (selected_ != nullptr && Contains(node, selected_)) selected_ = nullptr;
}

bool TTreeView::SetSelected(TTreeNode* node) {
    if (node != nullptr) CheckNode(node);
    // Selecting the current node again succeeds without running either event.
    if (node == selected_) return true;
    bool allow = true;
    if (OnChanging) OnChanging(this, node, allow);
    if (!allow) return false;
    // Stored before OnChange, so a handler that reads Selected() gets the new node. The ancestors
    // are opened directly, without asking OnExpanding.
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
    // Collapsing would hide a selection below this node, so it moves up to the node, with the
    // usual selection events.
    if (!expand && selected_ != nullptr && selected_ != node && Contains(node, selected_)) SetSelected(node);
    return true;
}

// Each node is expanded before GetNext looks for its children, so those added by OnExpanding are
// visited too.
void TTreeView::FullExpand() {
    for (TTreeNode* n = nodes_.GetFirstNode(); n != nullptr; n = n->GetNext()) ExpandNode(n, true);
}

// Parents come before children, so a selection inside an open root moves straight to that root.
void TTreeView::FullCollapse() {
    for (TTreeNode* n = nodes_.GetFirstNode(); n != nullptr; n = n->GetNext()) ExpandNode(n, false);
}

void TTreeView::UserSelectNode(TTreeNode* node) {
    TApplication::For(*this).UserAction(*this, [this, node] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        // The focus moves first, so the exit checks of the control being left can stop the click
        // before the selection changes.
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        SetSelected(node);
        Click();
    });
}

void TTreeView::UserExpandNode(TTreeNode* node, bool expand) {
    TApplication::For(*this).UserAction(*this, [this, node, expand] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        ExpandNode(node, expand);
    });
}

void TTreeView::UserDblClickNode(TTreeNode* node) {
    TApplication::For(*this).UserAction(*this, [this, node] {
        if (node == nullptr || node->tree_ != this) throw EUserActionRefused(Name() + ": nó inexistente");
        if (!node->IsVisible()) throw EUserActionRefused(Name() + ": o nó \"" + node->Text() + "\" está recolhido");
        if (CanFocus() && !ParentForm()->MoveFocus(this, TExitKind::Forward)) return;
        // Needs the node to end up selected, as it does when it already was; a single click runs
        // Click() even if OnChanging refused.
        if (SetSelected(node)) DblClick();
    });
}

// An arrow key without modifiers counts as handled even when there is nowhere to go.
bool TTreeView::HandleKey(uint16_t key, TShiftState shift) {
    if (!shift.Empty()) return false;
    TTreeNode* node = selected_;
    switch (key) {
        case VK_DOWN: {
            TTreeNode* next = node == nullptr ? nodes_.GetFirstNode() : node->GetNext();
            while (next != nullptr && !next->IsVisible()) next = next->GetNext();
            if (next != nullptr) SetSelected(next);
            return true;
        }
        case VK_UP: {
            if (node == nullptr) return true;
            TTreeNode* previous = nullptr;
            // There is no backward step, so the walk starts at the first node and keeps the last
            // visible one before the selection: with A collapsed over B, Up from D lands on A.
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
            // A leaf can be marked expanded, for instance by FullExpand, so HasChildren is tested
            // too; Left on such a leaf goes to its parent.
            if (node->expanded_ && node->HasChildren()) {
                ExpandNode(node, false);
            } else if (node->parent_ != nullptr) {
                SetSelected(node->parent_);
            }
            return true;
        default: return false;
    }
}

}  // namespace pm
