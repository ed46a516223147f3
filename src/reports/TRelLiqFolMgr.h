#pragma once
#include <memory>
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"
#include "platform/vekcontrols/TSelecaoCodigos.h"

namespace pm {

class DbContext;

// The net pay of a stored payroll of one kind, one row per employee and payroll: the company
// (its head office when the branches are unified), the employee, the bank account he is paid into
// at the competence, the cost centre he is allocated to at the month's end and the net pay as the
// calculation stored it. The rows come by company, then bank (when separated by bank), then cost
// centre (when grouped by it), then employee by code or name. The normal payroll also lists each
// self-employed contributor's net per service of its INSS competence, first in its company (no
// bank, no cost centre). What the run asks is typed, never SQL text.
class TRelLiqFolMgr {
public:
    // The payroll kinds by the net-payroll screen's codes.
    enum TTipoFolha {
        tfFolhaNormal = 1,
        tfFerias = 2,
        tfAdiantamento13 = 3,
        tf13Salario = 4,
        tfComplemento13 = 5,
        tfAdiantamentoSalarial = 6,
        tfComplementar = 7,
        tfAvulsa = 8,
        tfIntermitente = 15,
    };

    struct TFiltros {
        int tipoFolha = tfFolhaNormal;
        int competencia = 0;               // YYYYMM
        TDateTime_VEK dataInicial, dataFinal;  // the period of the vacation and of the loose payroll
        TDateTime_VEK pagamento;           // empty: any payment date
        TSelecaoCodigos empresas, colaboradores, bancos, sindicatos, classes, funcoes, tiposAvulsa, centrosCusto;
        TSituacaoFuncionario situacao = TSituacaoFuncionario::tcTodosFuncionarios;
        bool ordemAlfabetica = false;
        bool separaBanco = false;
        bool contaEmBranco = true;         // also the employees without an account
        bool agrupaCentroCusto = false;
        bool detalhaFiliais = false;       // the branches of the companies chosen come too
        bool unificaFiliais = false;       // and are printed under their head office
        bool colaboradores_on = true;      // employees switched off: nobody is listed
        TSelecaoCodigos autonomos;         // the self-employed of the normal payroll (none: all)
        bool autonomos_on = true;          // self-employed switched off: none is listed
    };

    explicit TRelLiqFolMgr(DbContext& db) : db_(db) {}
    static std::unique_ptr<TRelLiqFolMgr> CreateMgr(DbContext& db) { return std::make_unique<TRelLiqFolMgr>(db); }

    // Every kind but the vacation; true when rows were found.
    bool GetSQlLiquidoFolha(const TFiltros& filtros);
    // The vacations whose enjoyment starts in the period; true when rows were found.
    bool GetSqlLiquidoFerias(const TFiltros& filtros);

    // The rows of the last selection: BDCODEMP, BDCODEMPCOL, BDNOMEMP, BDCODCOL, BDNOMCOL, BDREF,
    // BDDATAPGTO, BDCODBAN, BDNOMBAN, BDCODAG, BDCTADEPCOL, BDDIGCTADEPCOL, BDCODCENTRO,
    // BDCODTPCC, BDNOMCTA, BDLIQUIDO.
    const DbRows& Dados() const { return dados_; }

    // The kind has stored payrolls this report reads.
    static bool TipoDisponivel(int tipoFolha);

private:
    bool Seleciona(const TFiltros& filtros);
    void SelecionaColaboradores(const TFiltros& filtros);
    // The self-employed services of the competence, each put first in its company's rows.
    void JuntaAutonomos(const TFiltros& filtros);

    DbContext& db_;
    DbRows dados_;
};

}  // namespace pm
