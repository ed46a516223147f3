#pragma once
#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"

namespace pm {

// The descriptor of the collective-vacation consult: company, start of enjoyment, days, employee
// and acquisition period (with the vacation's code), the verbas of a vacation under its period.
// The scope narrows by the collective vacation's start or end: in the month or in the year.
class TDadosConsultaFeriasColetivas : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override;
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;
    void SetGroups(TGroups& itens, std::string& groupSQL) override;
};

}  // namespace pm
