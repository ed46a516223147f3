/*
 * Shows the stored 13th-salary advances through the consult that also marks leave. The class
 * supplies the data source, the verba dictionary and the starting filter, and leaves the rest to
 * the base. The competence column BDREFA13 is named in kTipoAd13, in the constructor and in
 * GetDicionario, and the three must agree.
 */
#include "records/TfrConsultaAd13Salario_Treeview.h"

#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

const TConsultaCompetencia kTipoAd13{"SPRH_TREEVIEW_CONS_AD13SAL", "BDREFA13", "SPRH_CONS_CALC_AD13SALARIO", true};

class TDCCAd13 : public TDadosConsultaCompetencia {
public:
    TDCCAd13() : TDadosConsultaCompetencia(kTipoAd13) {}
};

}  // namespace

// The base receives the competence column here as well, since it needs to know which field to
// compare with the leave periods.
TfrConsultaAd13Salario_Treeview::TfrConsultaAd13Salario_Treeview(TComponent* owner) : TfrConsultaCalculoComAfastamentos(owner, "BDREFA13") {
    SetCaption("Consulta Cálculos de Adiantamento 13º Salário");
    // an advance is looked for over the years: the consult starts on every competence
    FFiltroConsulta = TReferenciaConsultaCalculo::rccTodosOsMeses;
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaAd13Salario_Treeview::GetDadosConsultaCalculo() { return std::make_unique<TDCCAd13>(); }

std::vector<std::string> TfrConsultaAd13Salario_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAA13", "dmFolhaEmpresaCadastro", "tbVerbaA13", "A13", "BDREFA13");
}

}  // namespace pm
