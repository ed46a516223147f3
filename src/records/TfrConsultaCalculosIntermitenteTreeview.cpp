/*
 * Supplies the calculation tree with what is particular to intermittent payrolls: the query chosen
 * by kConsultaIntermitente and the dictionary of the table its items come from, while the grid
 * titles are the shared ones of TitulosItens and loading stays with the base.
 */
#include "records/TfrConsultaCalculosIntermitenteTreeview.h"

#include "records/TConsultasPorChamado.h"

namespace pm {

TfrConsultaCalculosIntermitenteTreeview::TfrConsultaCalculosIntermitenteTreeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos intermitentes");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaCalculosIntermitenteTreeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPorChamado>(kConsultaIntermitente);
}

std::vector<std::string> TfrConsultaCalculosIntermitenteTreeview::GetDicionario() {
    return DicionarioItens("PHYSICTABLE=KPXF_EMP_TVERBAINT", "DATAMODULE=dmFolhaEmpresaConsulta", "TABLE=tbKPXF_EMP_TVERBAINT");
}

std::vector<std::string> TfrConsultaCalculosIntermitenteTreeview::TitulosGrade() const { return TitulosItens(); }

}  // namespace pm
