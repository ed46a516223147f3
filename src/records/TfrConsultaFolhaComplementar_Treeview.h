#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/TfrConsultaCalculoComAfastamentos.h"

namespace pm {

// "Consulta Cálculos de Folha Complementar": the stored complementary payrolls by company,
// employee, payroll (its payment date, "(ADC - n)" for an agreement or "(Complementar)") and the
// normal-payroll competence it complements. Opened from a complementary calculation, positions 4
// and 5 of the list are the first and last normal-payroll competence it covers.
class TfrConsultaFolhaComplementar_Treeview : public TfrConsultaCalculoComAfastamentos {
public:
    explicit TfrConsultaFolhaComplementar_Treeview(TComponent* owner);

protected:
    std::unique_ptr<TDadosConsultaCalculo> GetDadosConsultaCalculo() override;
    std::vector<std::string> GetDicionario() override;
    bool UsaLimitesFolhaNormal(int& de, int& ate) const override;
};

}  // namespace pm
