/*
 * Lists termination previews and opens the verbas of the one selected. SelectListaObj feeds the
 * tree, SetGroups adds the preview date below the inherited groups, and SelectSetGroupSQL answers
 * when a node is opened.
 */
#include "records/TDadosConsultaPrevisaoRescisao.h"

#include "platform/ui/TTreeNode.h"

namespace pm {

SqlCommand TDadosConsultaPrevisaoRescisao::SelectListaObj(const TFiltroConsultaCalculo& filtro) {
    // Scope and month are kept in the members as well as sent to the procedure.
    wRef = CodigoEscopo(filtro.escopo);
    wAnoMesA13 = filtro.anoMes;
    return ConsultaRaiz(filtro, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL, calc.BDDATARESCISAOPREV, calc.BDREFFN",
                        "SP_KPX_TREEVIEW_CONS_CALCULOPR",
                        {CodigoUnico(filtro.empresas), CodigoUnico(filtro.colaboradores), wAnoMesA13, wRef},
                        "calc.BDDATARESCISAOPREV desc");
}

void TDadosConsultaPrevisaoRescisao::SetGroups(TGroups& itens, std::string& groupSQL) {
    // The inherited groups come first, so that the date becomes the deepest one.
    TDadosConsultaCalculo::SetGroups(itens, groupSQL);
    TGroupItem& data = itens.Add();
    data.SetFieldName("BDDATARESCISAOPREV");
    data.SetFieldType(TTipoCampoGrupo::DataHora);
}

SqlCommand TDadosConsultaPrevisaoRescisao::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview&) {
    // Only a node without children at level 1 or 2 is queried; others return an empty command.
    if (grupos.Nivel() < 1 || grupos.Nivel() > 2 || grupos.Node()->HasChildren()) return {};
    // The month comes from the node's own BDREFFN, not from wAnoMesA13.
    return {"select * from KPXF_SP_CONS_CALC_FOLHANORMALPR(?, ?, ?) order by BDCODEMP, BDCODCOL, BDORDEMTIPOCODVER, "
            "BDORDEMVER, BDCODVER",
            {grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), grupos.Chave("BDREFFN")}};
}

}  // namespace pm
