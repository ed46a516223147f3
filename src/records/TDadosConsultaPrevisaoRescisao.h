#pragma once
#include <string>

#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"

namespace pm {

// The descriptor of the termination previews' consult (SP_KPX_TREEVIEW_CONS_CALCULOPR): company,
// employee and preview date levels; a preview date opens the preview stored for its month,
// whatever the host's competence is.
class TDadosConsultaPrevisaoRescisao : public TDadosConsultaCalculo {
public:
    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override;
    void SetGroups(TGroups& itens, std::string& groupSQL) override;
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;

    int wAnoMesA13 = 0;
    std::string wRef = "0";
};

}  // namespace pm
