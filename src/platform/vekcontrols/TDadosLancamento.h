#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TObject.h"

namespace pm {

// A posting the accounting link hands to the screen that made it: the key values of what it
// posted (BDCODEMP, BDCODCOL, the competence), and, written back by the screen, the condition that
// identifies the stored rows behind it, for the link to read them.
class TDadosLancamento : public TObject {
public:
    bool IsEmpty() const { return valores_.empty(); }
    void SetValor(std::string coluna, DbValue valor) { valores_.emplace_back(std::move(coluna), std::move(valor)); }
    // The value of a key column; null when the posting has none.
    const DbValue& Valor(std::string_view coluna) const {
        static const DbValue nulo;
        for (const auto& [nome, valor] : valores_)
            if (nome == coluna) return valor;
        return nulo;
    }
    const std::string& Condicao() const { return condicao_; }
    void SetCondicao(std::string condicao) { condicao_ = std::move(condicao); }

private:
    std::vector<std::pair<std::string, DbValue>> valores_;
    std::string condicao_;
};

}  // namespace pm
