#pragma once
#include <string>
#include <string_view>

#include "platform/dao/TDAOFactory.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"
#include "platform/vekcontrols/TGroups.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class TComponent;
class TfrConsulta_Padrao_Calculos_Treeview;

// The competences a calculation consult lists, chosen in its competence menu.
enum class TReferenciaConsultaCalculo { rccNenhum = 0, rccMesAtual = 1, rccTodosOsMeses = 2, rccAnoAtual = 3 };
// The order of the employees under each company.
enum class TTipoComboOrdenacao { coCodigo = 0, coAlfabetica = 1 };

// What the consult's filters select: the companies and employees chosen (empty: all), the
// competence YYYYMM, its scope, the employees' situation and their order.
struct TFiltroConsultaCalculo {
    TSelecaoCodigos empresas;
    TSelecaoCodigos colaboradores;
    int anoMes = 0;
    TReferenciaConsultaCalculo escopo = TReferenciaConsultaCalculo::rccMesAtual;
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    TTipoComboOrdenacao ordem = TTipoComboOrdenacao::coCodigo;
};

// The descriptor of one payroll kind's calculation consult: the query of the tree, the levels the
// consult groups its rows into, and the query of the grid of the node selected (adding, on the
// way, the children of a node opened the first time). Every value it hands the database is bound.
class TDadosConsultaCalculo {
public:
    virtual ~TDadosConsultaCalculo() = default;

    virtual SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) = 0;
    virtual SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) = 0;
    // With the first and last normal-payroll competence a complementary payroll covers (0: none).
    virtual SqlCommand SelectListaObjComp(const TFiltroConsultaCalculo& filtro, int anoMesDe, int anoMesAte);
    // Company and employee levels, keyed by BDCODEMP and BDCODCOL and titled by their names.
    virtual void SetGroups(TGroups& itens, std::string& groupSQL);

    // The scope as the tree procedures take it: "0" the month, "1" its year, "2" every competence.
    static std::string CodigoEscopo(TReferenciaConsultaCalculo escopo);

    TListaObj FListaObj;
    TComponent* FOwner = nullptr;

protected:
    // The procedure's company or employee argument: the code when one alone is chosen, else null
    // (the rows are then narrowed by Restricao).
    static DbValue CodigoUnico(const TSelecaoCodigos& selecao);
    // "select <colunas> from <procedimento>(?, ...) calc", restricted to the selected companies and
    // employees and the situation, ordered by company, (name,) employee and then `ordemFinal`.
    static SqlCommand ConsultaRaiz(const TFiltroConsultaCalculo& filtro, std::string_view colunas, std::string_view procedimento,
                                   DbParams argumentos, std::string_view ordemFinal);
    // The same over any source that names its rows "calc" (a derived table with its own values);
    // `emOrdem`: its rows come in the order of the codes already, sorted again only by name.
    static SqlCommand ConsultaRaiz(const TFiltroConsultaCalculo& filtro, std::string_view colunas, SqlCommand fonte,
                                   std::string_view ordemFinal, bool emOrdem = false);
};

}  // namespace pm
