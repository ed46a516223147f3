/*
 * Builds the node tree and the grid statement for payroll kinds whose competence holds several
 * calculations. SelectSetGroupSQL is driven by the level of the opened group: level 1 adds
 * competences, level 2 adds the calculations and queries the whole competence, level 3 queries one
 * calculation. Grade assembles the SQL from the description in chamado_, which is held by
 * reference and so must outlive this object.
 */
#include "records/TDadosConsultaPorChamado.h"

#include "platform/db/DbRows.h"
#include "platform/screens/paycontrols/TfrConsulta_Padrao_Calculos_Treeview.h"
#include "platform/ui/TTreeNode.h"

namespace pm {

namespace {

// The consult row's columns that the competence keeps as they are (grouping by them); the
// references, values and bases are added up or taken from the competence's bases.
constexpr const char* kAgrupadas =
    "C.BDCODVER, C.BDDESCVER, C.BDIGNREFV, C.BDIGNVALV, C.BDTIPOCODVER, C.BDORDEMTIPOCODVER, C.BDORDEMVER, C.BDINSSVER, "
    "C.BDFGTSVER, C.BDIRVER, C.BDTIPOREFVER, C.BDBASESFVER, C.BDPISVER, C.BDBASEHEVER, C.BDBASEMAIORVER, C.BDRAISVER, "
    "C.BDBASEGPSVER, C.BDCLAVER, C.BDREF, C.BDCODEMP, C.BDCODCOL, C.BDREFHOREMP, B.BDSALBASE, B.BDDEP, B.BDINSS, "
    "B.BDINSS13, B.BDIRRF, B.BDFGTS";
constexpr const char* kOrdem = " order by BDCODEMP, BDCODCOL, BDREF, BDORDEMTIPOCODVER, BDORDEMVER, BDCODVER";

}  // namespace

// The first three entries are positional; the rest pair a grid column with the item column behind
// it. BDPROVENTO and BDDESCONTO both point to BDVALOR, so earnings and deductions are two views of
// one stored column.
std::vector<std::string> DicionarioItens(const char* tabela, const char* modulo, const char* dataset) {
    return {tabela, modulo, dataset,
            "BDIGNREFV=BDIGNFORREF", "BDIGNVALV=BDIGNFORVAL", "BDREFV=BDREFERENCIA", "BDREFAUXV=BDREFAUXILIAR",
            "BDPROVENTO=BDVALOR", "BDDESCONTO=BDVALOR", "BDREF=BDREFFN"};
}

std::vector<std::string> TitulosItens() {
    return {"Cód. Verba", "Descrição", "Referência", "Referência Auxiliar", "Proventos", "Descontos"};
}

void TDadosConsultaPorChamado::ExpandeChamados(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) const {
    TTreeNode* node = grupos.Node();
    // Existing children mean the level was already filled; without this test, reopening the
    // competence would add its calculations twice.
    if (node->HasChildren()) return;
    DbParams params;
    // The query takes its three keys once per repetition, in this order: with `repeticoes` 2 it
    // receives six values, company, employee, competence and the same again.
    for (int i = 0; i < chamado_.repeticoes; ++i)
        params.insert(params.end(),
                      {grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), grupos.Chave(tipo_.colunaCompetencia)});
    const DbRows linhas = tela.Le({chamado_.chamados, std::move(params)});
    // The first column of the `chamados` query has to be the calculation's key, because linha[0]
    // is what level 3 later reads back through `colunaChave`.
    for (const DbRow& linha : linhas.rows)
        tela.AddChild(node, chamado_.texto(linha), grupos.No()->Com(chamado_.colunaChave, linha[0]));
    node->Expand();
}

SqlCommand TDadosConsultaPorChamado::Grade(const DbParams& chave, const DbValue& calculo) const {
    const bool umCalculo = !calculo.IsNull();
    SqlCommand c;
    // With somaReferencia, a verba found with references 10 and 20 gives one row of 30; without it
    // BDREFV also joins the group by, and the verba keeps two rows. The cross join needs `bases`
    // to yield a single row: none would empty the grid, and two equal ones would double the sums.
    // `bases` must also end inside a where clause, since " and " is glued to it.
    c.sql = std::string("select ") + kAgrupadas + ", " + (chamado_.somaReferencia ? "sum(C.BDREFV) BDREFV" : "C.BDREFV") +
            ", max(C.BDREFAUXV) BDREFAUXV, sum(C.BDPROVENTO) BDPROVENTO, sum(C.BDDESCONTO) BDDESCONTO from " +
            tipo_.procedimentoGrade + "(?, ?, ?) C cross join (" + chamado_.bases +
            (umCalculo ? std::string(" and ") + chamado_.colunaChaveBases + " = ?" : std::string()) + ") B" +
            (umCalculo ? std::string(" where C.") + chamado_.colunaChave + " = ?" : std::string()) + " group by " + kAgrupadas +
            (chamado_.somaReferencia ? "" : ", C.BDREFV") + kOrdem;
    c.params = chave;
    // Parameters follow the question marks from left to right: three for the procedure, three for
    // `bases`, then the calculation once for the bases and once for the outer where, eight in all
    // for a single calculation.
    c.params.insert(c.params.end(), chave.begin(), chave.end());
    if (umCalculo) c.params.insert(c.params.end(), {calculo, calculo});
    return c;
}

SqlCommand TDadosConsultaPorChamado::SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) {
    if (grupos.Nivel() == 1) ExpandeCompetencias(grupos, tela);
    const DbParams chave{grupos.Chave("BDCODEMP"), grupos.Chave("BDCODCOL"), grupos.Chave(tipo_.colunaCompetencia)};
    if (grupos.Nivel() == 2) {
        ExpandeChamados(grupos, tela);
        // The null value leaves out both calculation conditions, so the verbas of all the
        // competence's calculations are added up.
        return Grade(chave, DbValue());
    }
    // a calculation: its verbas with its own bases, those of the rows it holds added up
    if (grupos.Nivel() == 3) return Grade(chave, grupos.Chave(chamado_.colunaChave));
    // a company, or an employee: no verbas, the grid keeps its columns
    return {};
}

}  // namespace pm
