#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TObject.h"

namespace pm {

class TTreeView;

// A node: text, images, an attached object the screen keeps with it, children.
class TTreeNode {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index) { stateIndex_ = index; }
    TObject* Data() const { return data_.get(); }
    const std::shared_ptr<TObject>& DataPtr() const { return data_; }
    void SetData(std::shared_ptr<TObject> data) { data_ = std::move(data); }

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !children_.empty(); }
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
    TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in the whole tree (children first), or nullptr.
    TTreeNode* GetNext() const;
    int Index() const;
    int Level() const;
    TTreeView* TreeView() const { return tree_; }

    bool Expanded() const { return expanded_; }
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);
    bool Selected() const;
    // Visible when every node above it is expanded.
    bool IsVisible() const;

    // Removes this node (and its children) from the tree; the pointer dies.
    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;
    friend class TTreeView;
    TTreeNode(TTreeView* tree, TTreeNode* parent, std::string text) : tree_(tree), parent_(parent), text_(std::move(text)) {}
    std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;

    TTreeView* tree_;
    TTreeNode* parent_;
    std::string text_;
    std::shared_ptr<TObject> data_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool expanded_ = false;
};

}  // namespace pm
