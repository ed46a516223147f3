/*
 * Serves the kinds that have one calculation per employee and competence, with the procedures and
 * the competence column taken from a TConsultaCompetencia. SelectListaObj stores the competence
 * and scope code that ExpandeCompetencias later sends to the same tree procedure, so it has to run
 * before an employee is opened. tipo_ is a reference, so the descriptor given to the constructor
 * must outlive the object.
 */
#include "records/TDadosConsultaCompetencia.h"

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/TTreeNode.h"

namespace pm {

// With the suffix "FN", for instance, BDREFV maps to BDREFVFN. BDPROVENTO and BDDESCONTO both map
// to the one value column, BDVALVFN.
std::vector<std::string> DicionarioVerbas(const char* tabela, const char* modulo, const char* dataset, const char* sufixo,
                                          const char* competencia) {
    const std::string s = sufixo;
    return {std::string("PHYSICTABLE=") + tabela, std::string("DATAMODULE=") + modulo, std::string("TABLE=") + dataset,
            "BDIGNREFV=BDIGNREFV" + s, "BDIGNVALV=BDIGNVALV" + s, "BDREFV=BDREFV" + s, "BDREFAUXV=BDREFAUXV" + s,
            "BDPROVENTO=BDVALV" + s, "BDDESCONTO=BDVALV" + s, std::string("BDREF=") + competencia};
}

// 202403 gives 3, padded to "03", and then 2024: "03/2024".
std::string TextoCompetencia(int anoMes) {
    const std::string mes = std::to_string(anoMes % 100);
    return (mes.size() < 2 ? "0" + mes : mes) + "/" + std::to_string(anoMes / 100);
}

SqlCommand TDadosConsultaCompetencia::SelectListaObj(const TFiltroConsultaCalculo& filtro) {
    wRef = CodigoEscopo(filtro.escopo);
    // For a kind that scopes by year, any scope code but "0" sends the year alone, so 202403
    // becomes 2024.
    wAnoMes = tipo_.escopoPorAno && wRef != "0" ? filtro.anoMes / 100 : filtro.anoMes;
    const std::string coluna = tipo_.colunaCompetencia;
    return ConsultaRaiz(filtro, "calc.BDCODEMP, calc.BDNOMEMP, calc.BDCODCOL, calc.BDNOMCOL, calc." + coluna,
                        tipo_.procedimentoArvore,
                        {CodigoUnico(filtro.empresas), CodigoUnico(filtro.colaboradores), wAnoMes, wRef},
                        "calc." + coluna + " desc");
}

SqlCommand TDadosConsultaCompetencia::Grade(const DbValue& empresa, const DbValue& colaborador,
                                            const DbValue& competencia) const {
    return {std::string("select * from ") + tipo_.procedimentoGrade +
                "(?, ?, ?) order by BDCODEMP, BDCODCOL, BDREF, BDORDEMTIPOCODVER, BDORDEMVER, BDCODVER",
            {empresa, colaborador, competencia}};
}

void TDadosConsultaCompetencia::ExpandeCompetencias(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) const {
    TTreeNode* node = grupos.Node();
    // Leaves an employee already opened as it is, which keeps his competences from being added
    // twice.
    if (node->HasChildren()) return;
    const std::string coluna = tipo_.colunaCompetencia;
    const DbRows linhas = tela.Le({"select distinct " + coluna + " from " + tipo_.procedimentoArvore + "(?, ?, ?, ?) order by " +
                                       coluna + " desc",
                                   {grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), wAnoMes, wRef}});
    for (const DbRow& linha : linhas.rows)
        tela.AddChild(node, TextoCompetencia(linha[0].AsInt32()), grupos.No()->Com(coluna, linha[0]));
    node->Expand();
}

// Opening an employee only adds nodes; the call then falls through to the empty command.
SqlCommand TDadosConsultaCompetencia::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) {
    if (grupos.Nivel() == 1) ExpandeCompetencias(grupos, tela);
    if (grupos.Nivel() == 2)
        return Grade(grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), grupos.Chave(tipo_.colunaCompetencia));
    // a company, or an employee: no verbas, the grid keeps its columns
    return {};
}

}  // namespace pm
