#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pm {

class DbContext;

// The messages the pay slips of a run print: each employee's for the competence and the kind of
// slip, then his company's for the competence.
class TMensagensRecibo {
public:
    // The kind of slip messages are entered for, by the position of the slip's payroll kind
    // ("Folha normal" 0, "Adiantamento 13º salário" 2, "13º salário" and its complement 3 ...).
    static int TipoMensagem(int posicaoTipoFolha);

    // The messages of the companies (every company when empty) in the competence.
    void Carrega(DbContext& db, const std::vector<int>& empresas, int competencia, int tipoMensagem);
    // The employee's messages and then the company's, one a line.
    std::string Texto(int empresa, int colaborador) const;

private:
    std::map<std::pair<int, int>, std::vector<std::string>> colaboradores_;
    std::map<int, std::vector<std::string>> empresas_;
};

}  // namespace pm
