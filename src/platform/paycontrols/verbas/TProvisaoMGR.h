#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <set>
#include <utility>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// Which table of stored accruals a manager reads, and its competence and line-kind columns.
struct TTabelaProvisao {
    const char* tabela = "";
    const char* competencia = "";
    const char* linha = "";
    const char* ordemCentro = "";
    const char* rescisao = "";
    // The balance's line kind, and the line kinds in the order the reports print them.
    int linhaSaldo = 0;
    std::vector<int> ordemLinhas;
    // The payment write-off's line kind, and the kinds that move the balance within the month.
    int linhaBaixa = 0;
    std::vector<int> linhasMovimento;
    // The amounts of a line (written off, summed), and the row's columns that are no amounts.
    std::vector<const char*> medidas;
    std::vector<const char*> outras;
    // The key of a row besides company, employee, competence, share and line (the vacation's
    // acquisition period); nullptr for none.
    const char* periodo = nullptr;
    // The columns a zeroed accrual writes 0 into.
    std::vector<const char*> valores;
};

// What an accrual report prints: the selection, the filters of the employees (code ranges; empty:
// all), the print by cost centre and the order.
struct TFiltroRelatorioProvisao {
    using TFaixas = std::vector<std::pair<int64_t, int64_t>>;
    std::vector<int64_t> empresas, colaboradores;
    int competencia = 0;
    TSituacaoFuncionario situacao = TSituacaoFuncionario::tcTodosFuncionarios;
    TFaixas centros, sindicatos, classes, funcoes;
    // The 13th's advances paid in the year are not written off the balance.
    bool naoBaixarAdiantamento = false;
    bool porCentro = false;
    bool ordemAlfabetica = false;
    // company, employee, competence and line kind only, as the export reads its records
    bool ordemExportacao = false;
    // The columns the caller reads (empty: every one); those the rows are ordered by come always.
    std::vector<std::string> colunas;
};

// The stored accruals of one kind (the 13th salary or the vacation), per company, employee,
// competence and line kind. The selections are code lists bound as parameters (empty: all).
class TProvisaoMGR : public TDAOFactory {
public:
    using TCodigos = std::vector<int64_t>;
    using TColaboradores = std::set<std::pair<int, int>>;

    // The consult's rows with the company's, the employee's and the cost centre's names
    // (BDNOMEMP, BDNOMCOL, BDNOMETOM, BDNOMCTA); competence 0: every competence.
    bool SelectConsulta(const TCodigos& empresas, const TCodigos& colaboradores, int competencia);
    // Deletes an employee's accrual of a competence, every line kind, in one transaction.
    void DeleteApuracao(int empresa, int colaborador, int competencia);
    // The same for the current row's employee and competence, with the manager's other writes
    // (inside a UnitOfWork over the manager, with the unit).
    void DeleteApuracao();
    // The selection's accrual of the competence but that of the employees `manter`, in one
    // transaction; the rows deleted.
    uint64_t DeleteProvisao(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                            const TColaboradores& manter = {});
    // The employees of the selection with a complementary payroll paid in the competence of a
    // termination: BDCODEMP, BDCODCOL and BDREFFN (the termination's competence).
    SqlCommand GetSelect_RescFC(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) const;

    // The report's rows: the accrual columns with BDNOMEMP, BDNOMCOL, BDNOMETOM, BDNOMCTA, the
    // print order of the line kind BDORDEM ("01" ...) and the cost centre's accounting code BDCTALON.
    bool Select_Relatorio_Provisao(const TFiltroRelatorioProvisao& filtro);
    // The same rows handed to the caller rather than held.
    DbRows LinhasRelatorio(const TFiltroRelatorioProvisao& filtro) const;
    // The balance rows (line kind `linhaSaldo`) of the month before the competence.
    bool Select_SaldoProvisoes(const TCodigos& empresas, const TCodigos& colaboradores, int competencia, int linhaSaldo,
                               bool naoBaixarAdiantamento);
    // The opening balance the competence's own rows imply, per employee (and acquisition period and
    // share): the accrual due less the month's movements, in the accrual's columns.
    bool Select_SaldoInicial(const TCodigos& empresas, const TCodigos& colaboradores, int competencia,
                             bool naoBaixarAdiantamento);
    // No row, the table's columns.
    void Select_Vazio();

    // The accruals of the month before `competencia` of the selection, to be zeroed so that the
    // accrual starts again from `competencia`: one row per employee (and acquisition period), with
    // BDPENDENTE the count of its rows that are not already zero.
    bool Select_ParaZeramento(const TCodigos& empresas, const TCodigos& colaboradores, int competencia);
    // The statements that replace the current row's accrual by a zeroed one; none when it is zero.
    std::vector<SqlCommand> GetPostProvisaoZerada() const;

protected:
    TProvisaoMGR(DbContext& db, TComponent* owner, bool cad, const TTabelaProvisao& tabela);
    // The same in the caller's transaction.
    static void DeleteApuracao(Transaction& transacao, const TTabelaProvisao& tabela, int empresa, int colaborador,
                               int competencia);

    const TTabelaProvisao& TabelaProvisao() const { return tabela_; }

private:
    // The row's columns that `lida` takes (the table's key always).
    std::string Colunas(bool semBaixa, int inicio, DbParams& params,
                        const std::function<bool(std::string_view)>& lida = [](std::string_view) { return true; }) const;
    static void ComNomes(Transaction& leitura, DbRows& linhas, int competencia);
    static void ComCentros(Transaction& leitura, DbRows& linhas);

    const TTabelaProvisao& tabela_;
};

}  // namespace pm
