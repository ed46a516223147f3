#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TTreeNode.h"
#include "platform/ui/TObject.h"

namespace pm {

class TTreeView;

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

}  // namespace pm
