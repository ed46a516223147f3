/*
 * Builds the SQL that calculation consults share: a tree procedure call or a ready derived table
 * becomes a source named "calc", which is then narrowed by the filter and ordered. The procedure
 * overload only assembles the source and delegates to the other, which does the filtering.
 * Placeholders are positional, so values are appended in the order their text enters the
 * statement, source first. The remaining methods supply defaults that a descriptor of one payroll
 * kind can override, and helpers for its procedure arguments.
 */
#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

// The default refuses, so a descriptor whose payroll covers a range of normal-payroll competences
// has to override this.
SqlCommand TDadosConsultaCalculo::SelectListaObjComp(const TFiltroConsultaCalculo&, int, int) {
    throw Error("a consulta deste cálculo não tem limites de competência da folha normal");
}

void TDadosConsultaCalculo::SetGroups(TGroups& itens, std::string& groupSQL) {
    TGroupItem& empresa = itens.Add();
    empresa.SetFieldName("BDCODEMP");
    empresa.SetFieldType(TTipoCampoGrupo::Inteiro);
    empresa.SetFieldDisplay("BDNOMEMP");
    TGroupItem& colaborador = itens.Add();
    colaborador.SetFieldName("BDCODCOL");
    colaborador.SetFieldType(TTipoCampoGrupo::Inteiro);
    colaborador.SetFieldDisplay("BDNOMCOL");
    groupSQL.clear();
}

// The enum's own numbers differ from these codes (rccAnoAtual is 3 but goes out as "1"), so a cast
// would not do. Both rccTodosOsMeses and rccNenhum fall into "2".
std::string TDadosConsultaCalculo::CodigoEscopo(TReferenciaConsultaCalculo escopo) {
    switch (escopo) {
        case TReferenciaConsultaCalculo::rccMesAtual: return "0";
        case TReferenciaConsultaCalculo::rccAnoAtual: return "1";
        default: return "2";
    }
}

DbValue TDadosConsultaCalculo::CodigoUnico(const TSelecaoCodigos& selecao) {
    return selecao.Unica() ? DbValue(selecao.faixas.front().de) : DbValue();
}

SqlCommand TDadosConsultaCalculo::ConsultaRaiz(const TFiltroConsultaCalculo& filtro, std::string_view colunas,
                                               std::string_view procedimento, DbParams argumentos,
                                               std::string_view ordemFinal) {
    SqlCommand fonte{std::string(procedimento) + "(", std::move(argumentos)};
    // One placeholder per argument: three arguments give "procedimento(?, ?, ?) calc".
    for (size_t i = 0; i < fonte.params.size(); ++i) fonte.sql += i == 0 ? "?" : ", ?";
    fonte.sql += ") calc";
    // a tree procedure gives its rows in code order, the competences newest first
    return ConsultaRaiz(filtro, colunas, std::move(fonte), ordemFinal, true);
}

SqlCommand TDadosConsultaCalculo::ConsultaRaiz(const TFiltroConsultaCalculo& filtro, std::string_view colunas, SqlCommand fonte,
                                               std::string_view ordemFinal, bool emOrdem) {
    SqlCommand c;
    c.sql = "select " + std::string(colunas) + " from " + fonte.sql;
    c.params = std::move(fonte.params);
    std::string onde;
    // Skips an empty condition, which would leave a dangling "and", and adds text and values
    // together so that they stay in step.
    auto junta = [&](const SqlCommand& condicao) {
        if (condicao.sql.empty()) return;
        onde += (onde.empty() ? " where " : " and ") + condicao.sql;
        c.params.insert(c.params.end(), condicao.params.begin(), condicao.params.end());
    };
    // A value up to 9999 is taken as a year and stands for its December: 2024 becomes 202412,
    // while 202405 stays as it is.
    const int competencia = filtro.anoMes > 9999 ? filtro.anoMes : filtro.anoMes * 100 + 12;
    if (filtro.situacao == TSituacaoFuncionario::tcAfastadosMesInteiro && competencia > 0) {
        // on leave on the month's last day
        const TDateTime_VEK ultimo = TReferencia_VEK(competencia).GetUltDiaToDate();
        junta({"exists (select 1 from KPX_EMP_TSITCOL Y where Y.BDCODEMP = calc.BDCODEMP and Y.BDCODCOL = calc.BDCODCOL "
               "and Y.BDDATAINISIT <= ? and (Y.BDDATAFIMSIT >= ? or Y.BDDATAFIMSIT is null))",
               {ultimo, ultimo}});
    } else if (filtro.situacao != TSituacaoFuncionario::tcTodosFuncionarios && competencia > 0) {
        // The situation is tested on the employee's contract row through an exists, which adds no
        // rows to the source; its values still come before those of the selections below.
        SqlCommand situacao = CondicaoSituacao(filtro.situacao, "COL", competencia);
        if (!situacao.sql.empty()) {
            situacao.sql = "exists (select 1 from KPX_EMP_TCOLCON COL where COL.BDCODEMP = calc.BDCODEMP and "
                           "COL.BDCODCOL = calc.BDCODCOL and " + situacao.sql + ")";
            junta(situacao);
        }
    }
    // A single code gets no condition here. The source must already have been given it, as
    // CodigoUnico does for a procedure argument; otherwise the rows of other companies or
    // employees come through.
    if (!filtro.empresas.Unica()) junta(filtro.empresas.Condicao("calc.BDCODEMP"));
    if (!filtro.colaboradores.Unica()) junta(filtro.colaboradores.Condicao("calc.BDCODCOL"));
    c.sql += onde;
    // Rows already in code order are left as the source gives them, and ordemFinal is then not
    // applied.
    if (emOrdem && filtro.ordem == TTipoComboOrdenacao::coCodigo) return c;
    c.sql += " order by calc.BDCODEMP, ";
    if (filtro.ordem == TTipoComboOrdenacao::coAlfabetica) c.sql += "calc.BDNOMCOL, ";
    c.sql += "calc.BDCODCOL";
    if (!ordemFinal.empty()) c.sql += ", " + std::string(ordemFinal);
    return c;
}

}  // namespace pm
