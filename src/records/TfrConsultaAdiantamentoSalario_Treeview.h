#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"

namespace pm {

// "Consulta cálculos de adiantamentos salariais": the stored salary advances by company, employee,
// competence (the month's advances added up) and advance date (one advance). The IRRF base of the
// month takes the employee's other payments taxed in it.
class TfrConsultaAdiantamentoSalario_Treeview : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    explicit TfrConsultaAdiantamentoSalario_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    void AfterCarregaVerbas(int empresa, int colaborador, int competencia, TListBases& bases) override;
};

}  // namespace pm
