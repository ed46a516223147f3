#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbValue.h"

namespace pm {

class DbContext;
class TVerbasCalc;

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
    void ClearContabilizacao() { FValor_Debito = FValor_Credito = Currency(); }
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
};

}  // namespace pm
