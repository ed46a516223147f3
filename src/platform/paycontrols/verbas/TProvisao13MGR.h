/*
 * Gives the shared accrual manager its 13th-salary table and puts names of this table on the
 * shared selects. The queries themselves are built in the base from the description in `Tabela()`;
 * the getters here read the current row of a select that has been opened.
 */
#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TProvisaoMGR.h"

namespace pm {

// Manager of the stored 13th-salary accruals (KPXF_EMP_TPROVISAO13).
class TProvisao13MGR : public TProvisaoMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPROVISAO13";
    static const TTabelaProvisao& Tabela();

    TProvisao13MGR(DbContext& db, TComponent* owner, bool cad) : TProvisaoMGR(db, owner, cad, Tabela()) {}
    static std::unique_ptr<TProvisao13MGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TProvisao13MGR>(db, owner, cad);
    }

    using TProvisaoMGR::DeleteApuracao;
    // Works in the caller's transaction and does not commit, so the delete lasts only if the
    // caller commits. The using above keeps the base's overloads visible, which this declaration
    // would otherwise hide.
    static void DeleteApuracao(Transaction& transacao, int empresa, int colaborador, int competencia) {
        TProvisaoMGR::DeleteApuracao(transacao, Tabela(), empresa, colaborador, competencia);
    }
    // Only composes the command; unlike the two selects below, it opens nothing.
    SqlCommand GetSelect_Provisao13RescFC(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) const {
        return GetSelect_RescFC(empresas, colaboradores, competencia);
    }

    bool Select_Provisao13ParaZeramento(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
        return Select_ParaZeramento(empresas, colaboradores, competencia);
    }
    bool Select_SaldoProvisoesInicial(const TCodigos& empresas, const TCodigos& colaboradores, int competencia, bool naoBaixarAd13) {
        return Select_SaldoInicial(empresas, colaboradores, competencia, naoBaixarAd13);
    }

    int GetLINHAP13() const { return FN("BDLINHAP13").AsInteger(); }
    int GetREFP13() const { return FN("BDREFP13").AsInteger(); }
    bool GetRESCISAOP13_Bool() const { return FN("BDRESCISAOP13").AsFlag(); }
    bool GetPORTOMADORP13_Bool() const { return FN("BDPORTOMADORP13").AsFlag(); }
};

}  // namespace pm
