#pragma once
#include <string>

#include "platform/ui/TObject.h"

namespace pm {

class TTreeNode;

// What a node of the tree of mirror verbas stands for: a calculation type, one of its items and,
// on a mirror node, the mirror verba (0 elsewhere); FNodoPai is the item node it hangs under.
class TItemEsp : public TObject {
public:
    TItemEsp(int codCtp, int codCit, std::string classCit, int codVerEsp)
        : FCodCtp(codCtp), FCodCit(codCit), FClassCit(std::move(classCit)), FCodVerEsp(codVerEsp) {}

    int FCodCtp;
    int FCodCit;
    std::string FClassCit;
    int FCodVerEsp;
    TTreeNode* FNodoPai = nullptr;
};

}  // namespace pm
