/*
 * Builds the salary advances' tree and the verbas shown for its nodes. SelectListaObj runs first:
 * it issues the root query and keeps the competence and scope code, which SelectSetGroupSQL reads
 * back when an employee is opened. From there each level attaches one more key to the children it
 * adds, BDREF and then BDDATAAD, and the next level down reads that key to filter its own query.
 */
#include "records/TDadosConsultaAdiantamento.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/TTreeNode.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

constexpr const char* kArvoreAdiantamento = "SP_KPX_TREEVIEW_CONS_ADSALARIO";

// The advances' verbas, added up per verba over the rows the condition keeps.
SqlCommand VerbasAdiantamento(const std::string& condicao, DbParams params) {
    // The condition's value has to come third in params, after company and employee. BDDATAAD is
    // not grouped, so a verba of 100.00 in one advance and 50.00 in another of the same competence
    // becomes one row with BDPROVENTO 150.00 and the later date. BDSALBASE and BDDEP take the
    // maximum, since adding them would count them once per advance. A new plain column must go in
    // both the select and the group by.
    return {"select BDCODEMP, BDCODCOL, BDCODVER, BDREF, BDTIPOCODVER, BDORDEMTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER, "
            "BDTIPOREFVER, BDBASESFVER, BDPISVER, BDBASEHEVER, BDBASEMAIORVER, BDRAISVER, BDBASEGPSVER, BDDESCVER, BDCLAVER, "
            "BDREFHOREMP, SUM(BDREFV) BDREFV, SUM(BDREFAUXV) BDREFAUXV, MAX(BDIGNREFV) BDIGNREFV, MAX(BDIGNVALV) BDIGNVALV, "
            "SUM(BDPROVENTO) BDPROVENTO, SUM(BDDESCONTO) BDDESCONTO, MAX(BDDATAAD) BDDATAAD, SUM(BDFGTS) BDFGTS, "
            "MAX(BDSALBASE) BDSALBASE, MAX(BDDEP) BDDEP, SUM(BDINSS) BDINSS, SUM(BDIRRF) BDIRRF from VWRH_AGRUPADADOSADSAL "
            "where BDCODEMP = ? and BDCODCOL = ? and " + condicao +
                " group by BDCODEMP, BDCODCOL, BDCODVER, BDREF, BDTIPOCODVER, BDORDEMTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER, "
                "BDTIPOREFVER, BDBASESFVER, BDPISVER, BDBASEHEVER, BDBASEMAIORVER, BDRAISVER, BDBASEGPSVER, BDDESCVER, BDCLAVER, "
                "BDREFHOREMP order by BDCODEMP, BDCODCOL, BDREF, BDORDEMTIPOCODVER, BDCODVER",
            std::move(params)};
}

}  // namespace

SqlCommand TDadosConsultaAdiantamento::SelectListaObj(const TFiltroConsultaCalculo& filtro) {
    wRef = CodigoEscopo(filtro.escopo);
    wAnoMes13 = filtro.anoMes;
    return ConsultaRaiz(filtro, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL, calc.BDREF, calc.BDDATAAD", kArvoreAdiantamento,
                        {CodigoUnico(filtro.empresas), CodigoUnico(filtro.colaboradores), wAnoMes13, wRef},
                        "calc.BDDATAAD desc");
}

// Children are read only while the node has none, so selecting a node again adds no duplicates.
SqlCommand TDadosConsultaAdiantamento::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) {
    const DbValue &empresa = grupos.Chave("BDCODEMP"), &colaborador = grupos.Chave("BDCODCOL");
    TTreeNode* node = grupos.Node();
    switch (grupos.Nivel()) {
        case 1:  // the employee's competences
            if (!node->HasChildren()) {
                // Uses the stored competence and scope, so the employee lists what the last tree
                // query covered, whatever the screen's filter says by now.
                for (const DbRow& r : tela.Le({std::string("select distinct BDREF from ") + kArvoreAdiantamento + "(?, ?, ?, ?) order by BDREF desc",
                                               {empresa, colaborador, wAnoMes13, wRef}}).rows)
                    tela.AddChild(node, TextoCompetencia(r[0].AsInt32()), grupos.No()->Com("BDREF", r[0]));
                node->Expand();
            }
            break;
        case 2:  // the competence's advances, and their sum
            if (!node->HasChildren()) {
                // The competence comes from the node's own key here, with a fixed scope code of
                // '0' in place of the stored one.
                for (const DbRow& r : tela.Le({std::string("select BDDATAAD from ") + kArvoreAdiantamento + "(?, ?, ?, '0') order by BDDATAAD desc",
                                               {empresa, colaborador, grupos.Chave("BDREF")}}).rows)
                    tela.AddChild(node, r[0].AsDate().GetParseToStr(FmtDate), grupos.No()->Com("BDDATAAD", r[0]));
            }
            return VerbasAdiantamento("BDREF = ?", {empresa, colaborador, grupos.Chave("BDREF")});
        case 3:  // one advance
            return VerbasAdiantamento("BDDATAAD = ?", {empresa, colaborador, grupos.Chave("BDDATAAD")});
        default: break;
    }
    // Companies and employees have no verbas of their own. The same select goes out with default
    // values as keys, so the grid still receives its usual columns.
    return VerbasAdiantamento("BDREF = ?", {DbValue(), DbValue(), DbValue()});
}

}  // namespace pm
