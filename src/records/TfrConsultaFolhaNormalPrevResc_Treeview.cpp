/*
 * Sets up the consult of termination previews, whose nodes are told apart by a preview date;
 * besides queries and dictionary it supplies the text of those date nodes.
 */
#include "records/TfrConsultaFolhaNormalPrevResc_Treeview.h"

#include "platform/core/TDateTime_VEK.h"
#include "records/TDadosConsultaCompetencia.h"
#include "records/TDadosConsultaPrevisaoRescisao.h"

namespace pm {

TfrConsultaFolhaNormalPrevResc_Treeview::TfrConsultaFolhaNormalPrevResc_Treeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta Cálculos Previsão para Rescisão");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaFolhaNormalPrevResc_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaPrevisaoRescisao>();
}

std::vector<std::string> TfrConsultaFolhaNormalPrevResc_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAFN_PREV_RESC", "dmFolhaEmpresaCadastro", "tbVerbaFN_PREV_RESC", "FNPR", "BDREFFNPR");
}

// The base sets the text first, so the label made here replaces it and every other field keeps the
// base's text. A null date also keeps it, because the date is formatted only after the null test.
void TfrConsultaFolhaNormalPrevResc_Treeview::fOnFieldDisplay(const std::string& campo, std::string& texto, const TNoGrupo& no) {
    TfrConsulta_Padrao_Calculos_Treeview::fOnFieldDisplay(campo, texto, no);
    const DbValue& data = no.Chave("BDDATARESCISAOPREV");
    if (campo == "BDDATARESCISAOPREV" && !data.IsNull()) texto = "Data da rescisão: " + data.AsDate().GetParseToStr(FmtDate);
}

}  // namespace pm
