#pragma once
#include <string>
#include <vector>

namespace pm {

// The instalment keys (worker-credit loans and the like) a calculation touched, for the screen's
// instalment tab.
class TInfoParcelamentoCalculo {
public:
    void Clear() { chaves_.clear(); }
    void Add(std::string chave) { chaves_.push_back(std::move(chave)); }
    int Count() const { return static_cast<int>(chaves_.size()); }
    const std::string& GetItem(int index) const { return chaves_.at(static_cast<size_t>(index)); }

private:
    std::vector<std::string> chaves_;
};

}  // namespace pm
