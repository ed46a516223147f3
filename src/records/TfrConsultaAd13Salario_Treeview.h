#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/TfrConsultaCalculoComAfastamentos.h"

namespace pm {

// "Consulta Cálculos de Adiantamento 13º Salário": the stored 13th-salary advances by company,
// employee and competence, the competences of an employee on leave in the month marked.
class TfrConsultaAd13Salario_Treeview : public TfrConsultaCalculoComAfastamentos {
public:
    explicit TfrConsultaAd13Salario_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
};

}  // namespace pm
