/*
 * Sets up the complementary intermittent consult: the base tree form gets its queries, its
 * dictionary and the range of competences from the overrides here.
 */
#include "records/TfrConsultaFolhaCompInterm_Treeview.h"

#include "records/TDadosConsultaFolhaComplementar.h"

namespace pm {

namespace {

// The query class is shared with the other complementary consult; the views and the two flags make
// the difference.
const TConsultaComplementar kComplementarIntermitente{"VWRH_UNION_FCI_FCTI_MESFN_BASES", "VWRH_UNION_FCI_FCTI_MES", false, true};

}  // namespace

TfrConsultaFolhaCompInterm_Treeview::TfrConsultaFolhaCompInterm_Treeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de folha intermitente complementar");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaCompInterm_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaFolhaComplementar>(kComplementarIntermitente);
}

// Earnings and discounts both map to BDVALVFC, since one column holds either value.
std::vector<std::string> TfrConsultaFolhaCompInterm_Treeview::GetDicionario() {
    return {"PHYSICTABLE=KPXF_EMP_TVERBAFCINT", "DATAMODULE=dmFolhaEmpresaCadastro", "TABLE=tbVerbaFC",
            "BDIGNREFV=BDIGNREFVFC", "BDIGNVALV=BDIGNVALVFC", "BDREFV=BDREFVFC", "BDREFAUXV=BDREFAUXVFC",
            "BDPROVENTO=BDVALVFC", "BDDESCONTO=BDVALVFC", "BDREF=BDREFFC"};
}

// Fills de and ate from the list the form was opened with.
bool TfrConsultaFolhaCompInterm_Treeview::UsaLimitesFolhaNormal(int& de, int& ate) const {
    return LimitesDaLista(FListaObj, de, ate);
}

}  // namespace pm
