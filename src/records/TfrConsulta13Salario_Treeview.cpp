/*
 * Shows the stored 13th salaries through the common calculation consult, which asks this class for
 * its data source and its verba dictionary. Both rest on the competence column BDREF13, named once
 * in kTipo and once in GetDicionario, so a change to one must be made to the other.
 */
#include "records/TfrConsulta13Salario_Treeview.h"

#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

const TConsultaCompetencia kTipo{"SPRH_TREEVIEW_CONS_13SAL", "BDREF13", "SPRH_CONS_CALC_13SALARIO", true};

class TDCC : public TDadosConsultaCompetencia {
public:
    TDCC() : TDadosConsultaCompetencia(kTipo) {}
};

}  // namespace

TfrConsulta13Salario_Treeview::TfrConsulta13Salario_Treeview(TComponent* owner) : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculo de 13º salário");
}

// A new data source is built on each call and passes to the caller, so nothing is shared between
// calls.
std::unique_ptr<TDadosConsultaCalculo> TfrConsulta13Salario_Treeview::GetDadosConsultaCalculo() { return std::make_unique<TDCC>(); }

std::vector<std::string> TfrConsulta13Salario_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBA13", "dmFolhaEmpresaCadastro", "tbVerba13Sal", "13", "BDREF13");
}

}  // namespace pm
