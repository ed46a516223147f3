#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/TfrConsultaCalculoComAfastamentos.h"

namespace pm {

// "Consulta Cálculos de Folha Normal": the stored normal payrolls by company, employee
// and competence, the competences of an employee on leave in the month marked.
class TfrConsultaFolhaNormal : public TfrConsultaCalculoComAfastamentos {
public:
    explicit TfrConsultaFolhaNormal(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    std::vector<std::string> TitulosGrade() const override;
};

}  // namespace pm
