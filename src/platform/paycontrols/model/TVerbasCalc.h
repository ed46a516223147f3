#pragma once
#include <vector>

#include "platform/paycontrols/model/TVerbaCalc.h"

namespace pm {

// The calculated pay items of one employee's month, in print order (earnings first).
class TVerbasCalc {
public:
    TVerbasCalc() = default;
    explicit TVerbasCalc(std::vector<TVerbaCalc> verbas) : verbas_(std::move(verbas)) {}

    void Clear() { verbas_.clear(); }
    int Count() const { return static_cast<int>(verbas_.size()); }
    const TVerbaCalc& GetItem(int index) const { return verbas_.at(static_cast<size_t>(index)); }
    // The item of the code; null when the month has none.
    const TVerbaCalc* GetVerba(int codigo) const;
    const std::vector<TVerbaCalc>& Itens() const { return verbas_; }

private:
    std::vector<TVerbaCalc> verbas_;
};

}  // namespace pm
