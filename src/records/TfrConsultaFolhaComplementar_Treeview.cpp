/*
 * Sets up the complementary-payroll consult on the base that knows about leaves, supplying its
 * queries, dictionary and range of competences.
 */
#include "records/TfrConsultaFolhaComplementar_Treeview.h"

#include "records/TDadosConsultaCompetencia.h"
#include "records/TDadosConsultaFolhaComplementar.h"

namespace pm {

namespace {

const TConsultaComplementar kComplementar{"VWRH_UNION_FC_FCT_MES_BASES", "VWRH_UNION_FC_FCT_MES", true, false};

}  // namespace

TfrConsultaFolhaComplementar_Treeview::TfrConsultaFolhaComplementar_Treeview(TComponent* owner)
    : TfrConsultaCalculoComAfastamentos(owner, "") {
    SetCaption("Consulta Cálculos de Folha Complementar");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaComplementar_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaFolhaComplementar>(kComplementar);
}

// Builds the dictionary from the table, data module, dataset, the suffix "FC" and the competence
// column.
std::vector<std::string> TfrConsultaFolhaComplementar_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFC", "dmFolhaEmpresaCadastro", "tbVerbaFC", "FC", "BDREFFC");
}

// The result of LimitesDaLista is passed on unchanged, with de and ate as its outputs.
bool TfrConsultaFolhaComplementar_Treeview::UsaLimitesFolhaNormal(int& de, int& ate) const {
    return LimitesDaLista(FListaObj, de, ate);
}

}  // namespace pm
