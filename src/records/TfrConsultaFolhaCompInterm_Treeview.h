#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculos de folha intermitente complementar": the stored complementary intermittent
// payrolls by company, employee, payment date, the normal-payroll competence complemented and the
// contract, which shows its verbas. Opened from a complementary intermittent calculation,
// positions 4 and 5 of the list are the first and last competence it covers.
class TfrConsultaFolhaCompInterm_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaFolhaCompInterm_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    bool UsaLimitesFolhaNormal(int& de, int& ate) const override;
};

}  // namespace pm
