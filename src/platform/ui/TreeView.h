#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"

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

// The nodes of a tree view. Add puts the new node beside `sibling` (at the root when null),
// AddChild under `parent` (at the root when null).
class TTreeNodes {
public:
    TTreeNode* Add(TTreeNode* sibling, std::string text);
    TTreeNode* AddObject(TTreeNode* sibling, std::string text, std::shared_ptr<TObject> data);
    TTreeNode* AddChild(TTreeNode* parent, std::string text);
    TTreeNode* AddChildObject(TTreeNode* parent, std::string text, std::shared_ptr<TObject> data);
    TTreeNode* AddChildFirst(TTreeNode* parent, std::string text);
    void Delete(TTreeNode* node);
    void Clear();
    // Every node, counted in tree order.
    int Count() const;
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // The first node, in tree order, whose text is `text`; or nullptr.
    TTreeNode* FindText(std::string_view text) const;

private:
    friend class TTreeView;
    friend class TTreeNode;
    explicit TTreeNodes(TTreeView* tree) : tree_(tree) {}
    TTreeNode* Insert(TTreeNode* parent, size_t position, std::string text, std::shared_ptr<TObject> data);

    TTreeView* tree_;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;

// Changing the selection, by program or by a person, asks OnChanging and then runs OnChange.
class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes& Items() { return nodes_; }
    const TTreeNodes& Items() const { return nodes_; }
    TTreeNode* Selected() const { return selected_; }
    // False when OnChanging refused.
    bool SetSelected(TTreeNode* node);
    void FullExpand();
    void FullCollapse();

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandingEvent OnCollapsing;

    void UserSelectNode(TTreeNode* node);
    void UserExpandNode(TTreeNode* node, bool expand);
    void UserDblClickNode(TTreeNode* node);

    bool HandleKey(uint16_t key, TShiftState shift) override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    void NodeGoing(TTreeNode* node);
    void CheckNode(const TTreeNode* node) const;
    bool ExpandNode(TTreeNode* node, bool expand);

    TTreeNodes nodes_;
    TTreeNode* selected_ = nullptr;
};

}  // namespace pm
