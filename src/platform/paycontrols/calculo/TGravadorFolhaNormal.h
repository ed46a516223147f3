#pragma once
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/paycontrols/calculo/GravaFolhaNormal.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {

class Transaction;

// Writes calculated normal payrolls as GravaFolhaNormal does. Its statements are the connection's
// prepared ones (Transaction::Prepared): a run that commits in many small batches prepares them once.
class TGravadorFolhaNormal {
public:
    // The tables a normal payroll is stored in: the real ones, or a termination preview's.
    struct TTabelas {
        const char* folha;
        const char* verbas;
        const char* detalhes;
    };
    static constexpr TTabelas kFolhaNormal{"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TVERBAFN_DET"};
    static constexpr TTabelas kPreviaRescisao{"KPXF_EMP_TFOLHANORMAL_PREV_RESC", "KPXF_EMP_TVERBAFN_PREV_RESC",
                                              "KPXF_EMP_TVERBAFN_PREV_RESC_DET"};

    explicit TGravadorFolhaNormal(TTabelas tabelas = kFolhaNormal) : tabelas_(tabelas) {}
    void Grava(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos);

private:
    // The batch's employees of one company and month whose codes a read takes together.
    struct TFaixa {
        int empresa, referencia, de, ate;
    };
    // One range per company and month of the batch; a sparse selection (employees far apart in
    // code) one per employee, so that a read by range stays within a few times the batch.
    static std::vector<TFaixa> Faixas(const std::vector<TFolhaNormalCalculada>& calculos);
    // Company, employee and month of the batch's calculations that have something stored to replace.
    using Armazenados = std::set<std::tuple<int, int, int>>;
    // Those with a header, and those with rows of the month in the IR sheet: read in the writing
    // transaction, so that the others are only inserted.
    void LeArmazenados(Transaction& transacao, const std::vector<TFaixa>& faixas, Armazenados& folhas,
                       Armazenados& fichasIR);
    // The consigned-loan instalments due in the month of each calculation (code, number, amount),
    // by company, employee and month, in the order the loans were taken.
    using ParcelasConsignadas = std::map<std::tuple<int, int, int>, std::vector<DbRow>>;
    ParcelasConsignadas LeParcelasConsignadas(Transaction& transacao, const std::vector<TFaixa>& faixas);
    // What the month's consigned-loan deductions paid of each instalment due in it.
    void GravaDescontoConsignado(Transaction& transacao, const TFolhaNormalCalculada& calculo,
                                 const std::vector<DbRow>& parcelas);

    // A termination preview writes nothing in the IR record sheet.
    bool EscreveFichaIR() const { return std::string_view(tabelas_.folha) == kFolhaNormal.folha; }
    // The month's payments in the IR record sheet: the month's own and, with a termination, its
    // 13th salary taxed apart; `armazenada`: the month has rows there to replace.
    void GravaFichaIR(Transaction& transacao, const TFolhaNormalCalculada& calculo, bool armazenada);

    TTabelas tabelas_;
    TGravadorFichaIRRF fichaIR_;
};

}  // namespace pm
