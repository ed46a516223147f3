#pragma once
#include <string>

#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"

namespace pm {

// The descriptor of the salary advances' consult (SP_KPX_TREEVIEW_CONS_ADSALARIO): company and
// employee levels from the tree procedure, the employee's competences added when the employee is
// first opened, each competence's advances (by date) when it is first opened; a competence shows
// its advances' verbas added up, a date its advance's.
class TDadosConsultaAdiantamento : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override;
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;

    // The competence and the scope code of the last tree query, which the employees' expansions list.
    int wAnoMes13 = 0;
    std::string wRef = "0";
};

}  // namespace pm
