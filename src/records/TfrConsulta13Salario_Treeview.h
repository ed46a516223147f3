#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculo de 13º salário": the stored 13th salaries by company, employee and competence.
class TfrConsulta13Salario_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsulta13Salario_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
};

}  // namespace pm
