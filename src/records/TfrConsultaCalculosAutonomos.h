#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculos de autônomos": the calculated services of the self-employed contributors by
// company, contributor, INSS competence (its services added up, each reference of a verba on its
// own row) and service ("Data: 05/03/2026. Serviço: 12").
class TfrConsultaCalculosAutonomos : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaCalculosAutonomos(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    std::vector<std::string> TitulosGrade() const override;
};

}  // namespace pm
