/*
 * Creates, finds and removes the nodes of one tree. Each add method ends in Insert, which gives
 * ownership to the parent's children or to roots_ and returns a plain pointer that is valid until
 * the node is deleted. Count, Item and FindText walk the tree with GetNext, so their cost grows
 * with the number of nodes.
 */
#include "platform/ui/TTreeNodes.h"
#include "platform/core/Error.h"
#include "platform/ui/TTreeView.h"

#include <algorithm>

namespace pm {

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, size_t position, std::string text, std::shared_ptr<TObject> data) {
    if (parent != nullptr) tree_->CheckNode(parent);
    auto& list = parent != nullptr ? parent->children_ : roots_;
    // Uses new directly because the constructor is private and std::make_unique has no access to
    // it.
    auto node = std::unique_ptr<TTreeNode>(new TTreeNode(tree_, parent, std::move(text)));
    node->data_ = std::move(data);
    TTreeNode* raw = node.get();
    // The position is clamped to the list size, so SIZE_MAX appends: in a list of 3 it becomes 3,
    // while 0 puts the node first.
    list.insert(list.begin() + static_cast<long>(std::min(position, list.size())), std::move(node));
    return raw;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, std::string text) { return AddObject(sibling, std::move(text), nullptr); }

// The sibling only selects the list; the new node goes to its end, not right after the sibling.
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
    // Must come before the erase, because it climbs the parent links of the selected node, which
    // may lie in the branch about to be destroyed.
    tree_->NodeGoing(node);
    auto& list = node->Siblings();
    list.erase(std::remove_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; }), list.end());
}

void TTreeNodes::Clear() {
    // Dropped before the nodes die so that it never dangles; OnChange is not called.
    tree_->selected_ = nullptr;
    roots_.clear();
}

int TTreeNodes::Count() const {
    int count = 0;
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) ++count;
    return count;
}

// Walks from the first node on each call, so a loop over all indexes is quadratic. A negative
// index matches nothing and throws as well.
TTreeNode* TTreeNodes::Item(int index) const {
    int i = 0;
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext(), ++i) {
        if (i == index) return n;
    }
    throw Error("Nó " + std::to_string(index) + " fora da árvore de " + std::to_string(Count()) + " nós");
}

TTreeNode* TTreeNodes::FindText(std::string_view text) const {
    for (TTreeNode* n = GetFirstNode(); n != nullptr; n = n->GetNext()) {
        // An exact comparison: case matters here, unlike in TStrings::IndexOf.
        if (n->Text() == text) return n;
    }
    return nullptr;
}

}  // namespace pm
