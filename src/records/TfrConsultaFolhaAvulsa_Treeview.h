#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculos de folhas avulsas": the stored loose payrolls by company, employee,
// competence (its payrolls added up) and payroll date, each date showing its own verbas.
class TfrConsultaFolhaAvulsa_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFolhaAvulsa_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
};

}  // namespace pm
