/*
 * Sets up the normal-payroll consult: a query source bound to one fixed description, the column
 * dictionary and the grid's titles.
 */
#include "records/TfrConsultaFolhaNormal.h"

#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

// BDREFFN is also given to the base form and to the dictionary below; the three must name the same
// column.
const TConsultaCompetencia kTipoFolhaNormal{"SP_KPX_TREEVIEW_CONS_CALCULO", "BDREFFN", "KPXF_SP_CONS_CALC_FOLHANORMAL", false};

class TDCCFolhaNormal : public TDadosConsultaCompetencia {
public:
    TDCCFolhaNormal() : TDadosConsultaCompetencia(kTipoFolhaNormal) {}
};

}  // namespace

TfrConsultaFolhaNormal::TfrConsultaFolhaNormal(TComponent* owner) : TfrConsultaCalculoComAfastamentos(owner, "BDREFFN") {
    SetCaption("Consulta Cálculos de Folha Normal");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaNormal::GetDadosConsultaCalculo() { return std::make_unique<TDCCFolhaNormal>(); }

std::vector<std::string> TfrConsultaFolhaNormal::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFN", "dmFolhaEmpresaConsulta", "tbVerbaFN", "FN", "BDREFFN");
}

// Six titles, with earnings and discounts in columns of their own.
std::vector<std::string> TfrConsultaFolhaNormal::TitulosGrade() const {
    return {"Códigos", "Descrições", "Referências", "Ref. Auxiliares", "Proventos", "Descontos"};
}

}  // namespace pm
