#pragma once
#include <functional>

#include "platform/ui/Cores.h"
#include "platform/ui/TWinControl.h"
#include "platform/ui/TTreeNode.h"
#include "platform/ui/TTreeNodes.h"

namespace pm {

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;

// How a node is drawn: the tree's defaults, then OnCustomDrawItem (a group in red).
struct TNodeStyle {
    int32_t fontColor = clDefault;
    bool bold = false;
};
using TTVCustomDrawItemEvent = std::function<void(TObject* Sender, TTreeNode* Node, TNodeStyle& Style)>;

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
    TTVCustomDrawItemEvent OnCustomDrawItem;

    // What the renderer draws for a node.
    TNodeStyle NodeStyle(TTreeNode* node) const;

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
