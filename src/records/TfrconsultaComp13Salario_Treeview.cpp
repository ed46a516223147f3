#include "records/TfrconsultaComp13Salario_Treeview.h"

#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

const TConsultaCompetencia kTipoComp13{"SP_KPX_TREEVIEW_CONS_COMP13SAL", "BDREFC13", "KPXF_SP_CONS_CALC_COMP13SALARIO", false};

class TDCCComp13 : public TDadosConsultaCompetencia {
public:
    TDCCComp13() : TDadosConsultaCompetencia(kTipoComp13) {}
};

}  // namespace

TfrconsultaComp13Salario_Treeview::TfrconsultaComp13Salario_Treeview(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculo de complemento 13º salário");
}

std::unique_ptr<TDadosConsultaCalculo> TfrconsultaComp13Salario_Treeview::GetDadosConsultaCalculo() { return std::make_unique<TDCCComp13>(); }

std::vector<std::string> TfrconsultaComp13Salario_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAC13", "dmFolhaEmpresaCadastro", "tbVerbaC13", "C13", "BDREFC13");
}

}  // namespace pm
