#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TObject.h"

namespace pm {

// What a node of a grouped tree stands for: the keys of its path (company, employee, competence,
// date...), each under its column's name, so that whoever reads the node never parses its text.
class TNoGrupo : public TObject {
public:
    using Chaves = std::vector<std::pair<std::string, DbValue>>;
    explicit TNoGrupo(Chaves chaves) : chaves_(std::move(chaves)) {}

    const Chaves& GetChaves() const { return chaves_; }
    // The key of the column; a null value when the path has none.
    const DbValue& Chave(std::string_view campo) const;
    bool TemChave(std::string_view campo) const;
    // The keys of this node with one more, or one replaced (a child's).
    Chaves Com(std::string campo, DbValue valor) const;

private:
    Chaves chaves_;
};

}  // namespace pm
