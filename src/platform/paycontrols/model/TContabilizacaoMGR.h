#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;
class Filter;
class Transaction;
class TVerbasCalc;
struct SqlCommand;

// The stored calculation a group of on-line postings comes from (its link, a batch entry of the
// accounting): the payroll table, the employee, the competence and the intermittent call.
struct TLoteOnLine {
    std::string tabela;
    int empresa = 0;
    int colaborador = 0;
    int referencia = 0;
    std::optional<int> contrato;
    std::string descricao;
    int codigo = 0;  // the link's key, given when it is first written
};

// One on-line posting: an amount from the debit account to the credit account of its formula.
struct TLancamentoOnLine {
    std::shared_ptr<TLoteOnLine> lote;
    std::optional<int> ordemTomador;
    TDateTime_VEK data;
    int plano = 0;
    std::string formula;
    int codigoVerba = 0;
    std::string descricao;
    int contaDebito = 0;
    int contaCredito = 0;
    Currency valor;
};

// One entry of a calculation's accounting: an earning on the debit side, a deduction or the net
// pay on the credit side. `codigoVerba` 0 is the net pay.
struct TLancamentoContabil {
    int codigoVerba = 0;
    std::string descricao;
    bool debito = false;
    Currency valor;

    bool operator==(const TLancamentoContabil&) const = default;
};

// The accounting preview of the calculations of a run: the company's expense (earnings) on the
// debit side; what it owes the employees (net pay) and withholds for others (deductions) on the
// credit side. Informative items post nothing.
class TContabilizacaoMGR {
public:
    TContabilizacaoMGR() = default;
    // The on-line integration of kind `tipo` (200: the payroll's postings), whose pending postings
    // are written by the insert statements it gives.
    static std::unique_ptr<TContabilizacaoMGR> Criar_Contabilizacao(DbContext& db, int tipo);

    // The totals of the preview and the pending postings start again.
    void ClearContabilizacao() {
        FValor_Debito = FValor_Credito = Currency();
        FLancamentosPendentes.clear();
    }
    void ClearContabilizacaoLote() { FLotesPendentes.clear(); }
    void SetTipoIntegracaoOnLine(int tipo) { tipoIntegracao_ = tipo; }

    // A new batch (the postings of one stored calculation) and a posting in the current one.
    void NovoLote(TLoteOnLine lote);
    void AddLancamento(TLancamentoOnLine lancamento);
    // The statements that write the pending batches and postings (keys reserved now, one
    // round trip for each kind, in `t` when given); the rows stay pending until cleared.
    std::vector<SqlCommand> GetListaInsertContabilizacao(Transaction* t = nullptr);

    // The consult of the stored postings of a view (BDCODEMPSUC the company they are posted to),
    // narrowed by the filter over the view's columns, aliased `alias`.
    static SqlCommand GetSqlConsultaContabilizacaoSQL(DbContext& db, int tipo, std::string_view view, std::string_view alias,
                                                      const Filter& filtro, int, std::string_view campoEmpresa);

    // Kind of payroll being posted: the physical table of the stored calculations.
    std::string FTipoFol;
    std::vector<TLancamentoOnLine> FLancamentosPendentes;
    std::vector<std::shared_ptr<TLoteOnLine>> FLotesPendentes;
    // Asked after each posting and batch, so that a run can write them in blocks.
    std::function<void()> FDeveExistirContabilizacao;
    std::function<void()> FDeveExistirContabilizacaoLote;

    void Contabiliza(const TVerbasCalc& verbas);
    bool Debito_Credito_Lote_OK() const { return FValor_Debito == FValor_Credito; }
    // The entries the verbas of one calculation post, in their order, the net pay last.
    static std::vector<TLancamentoContabil> ContabilizaLoteVerificacao(const TVerbasCalc& verbas);

    // The day the company's payroll accounting starts (its row of TINICIO_CONTABILIZACAO for the
    // payroll system); empty when the company has none. A calculation paid before it posts nothing.
    static TDateTime_VEK InicioContabilizacao(DbContext& db, int empresa);
    // The stored entries of one calculation as an accounting view of the payroll keeps them (the
    // verba, its description, 'D' or 'C' and the amount of each row of `sql`), in their order.
    static std::vector<TLancamentoContabil> LancamentosGravados(DbContext& db, std::string_view sql, const DbParams& chave);

    // The payroll among the suite's systems that post to the accounting.
    static constexpr int kSistemaFolha = 2;

    // The caption of the net pay's entry.
    static constexpr const char* kLiquido = "Líquido a pagar";

    Currency FValor_Debito;
    Currency FValor_Credito;

private:
    DbContext* db_ = nullptr;
    int tipoIntegracao_ = 0;
    std::shared_ptr<TLoteOnLine> loteAtual_;
};

}  // namespace pm
