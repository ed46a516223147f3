#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pm {

// What a run of the browser robot answered: the data items under their keys, in the order read,
// the exception text, the robot's exit code and the folder for the exceptions file (empty: none).
template <class TDado>
class TNavegacao_RetornoWeb {
public:
    virtual ~TNavegacao_RetornoWeb() = default;

    std::vector<std::pair<std::string, std::unique_ptr<TDado>>> FListDados;
    std::string FException;
    int FRetorno = 0;
    std::string FCaminhoArqExcecoes;

protected:
    void Adiciona(std::string chave, std::unique_ptr<TDado> dado) { FListDados.emplace_back(std::move(chave), std::move(dado)); }
};

}  // namespace pm
