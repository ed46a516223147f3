#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/staff/TItemEsp.h"

namespace pm {

// The item records of a tree of mirror verbas: the list owns them (the nodes share them), so a
// record lives as long as the tree that shows it is kept.
class TListVEsp : public TObject {
public:
    // A new record the list keeps.
    std::shared_ptr<TItemEsp> Add(int codCtp, int codCit, std::string classCit, int codVerEsp) {
        itens_.push_back(std::make_shared<TItemEsp>(codCtp, codCit, std::move(classCit), codVerEsp));
        return itens_.back();
    }
    void Clear() { itens_.clear(); }
    int Count() const { return static_cast<int>(itens_.size()); }
    TItemEsp* Items(int index) const { return itens_.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<std::shared_ptr<TItemEsp>> itens_;
};

}  // namespace pm
