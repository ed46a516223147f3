/*
 * Answers questions of place and order for one node by walking parent_ links and the list that
 * owns it. What can touch the selection or needs the view's events, such as expanding or deleting,
 * is handed to the tree, so the node never changes expanded_ itself.
 */
#include "platform/ui/TTreeNode.h"
#include "platform/core/Error.h"
#include "platform/ui/TTreeView.h"

#include <algorithm>

namespace pm {

// The list that owns this node: the parent's children, or the tree's roots for a node without a
// parent.
std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : tree_->nodes_.roots_;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) throw Error("Nó " + std::to_string(index) + " fora de \"" + text_ + "\"");
    return children_[static_cast<size_t>(index)].get();
}

// Searches the sibling list, so the cost grows with its length; the sibling getters pay it too.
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

TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front().get();
    // Without children, climbs until some ancestor has a next sibling. With roots A (children B,
    // C) and D, the order is A, B, C, D, then nullptr.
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

void TTreeNode::Expand(bool recurse) {
    tree_->ExpandNode(this, true);
    // Goes on to the children even when a handler refused this node, since the result of
    // ExpandNode is not looked at.
    if (recurse) {
        for (auto& child : children_) child->Expand(true);
    }
}

void TTreeNode::Collapse(bool recurse) {
    tree_->ExpandNode(this, false);
    if (recurse) {
        for (auto& child : children_) child->Collapse(true);
    }
}

bool TTreeNode::Selected() const { return tree_->selected_ == this; }

bool TTreeNode::IsVisible() const {
    for (const TTreeNode* n = parent_; n != nullptr; n = n->parent_) {
        if (!n->expanded_) return false;
    }
    return true;
}

// The node is destroyed inside this call, so nothing of it may be used afterwards.
void TTreeNode::Delete() { tree_->nodes_.Delete(this); }

// Deletes each child through the tree's node list, so that a selection inside it is dropped first;
// taking the last one avoids shifting the rest.
void TTreeNode::DeleteChildren() {
    while (!children_.empty()) tree_->nodes_.Delete(children_.back().get());
}

}  // namespace pm
