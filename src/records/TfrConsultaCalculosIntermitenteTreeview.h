#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculos intermitentes": the stored intermittent payrolls by company, employee,
// competence (its calls added up) and call ("Contrato: 3. Data: 02/03/2026 até 06/03/2026.
// Pagamento: 10/03/2026"; the termination as "Contrato: (Rescisão)").
class TfrConsultaCalculosIntermitenteTreeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaCalculosIntermitenteTreeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    std::vector<std::string> TitulosGrade() const override;
};

}  // namespace pm
