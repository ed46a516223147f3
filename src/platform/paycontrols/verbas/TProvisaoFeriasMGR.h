/*
 * Binds the shared accrual manager to the vacation table. Selects and deletes are forwarded to the
 * base, which works from the description in `Tabela()`, and the getters read the row a select
 * stands on.
 */
#pragma once
#include <memory>

#include "platform/paycontrols/verbas/TProvisaoMGR.h"

namespace pm {

// Manager of the stored vacation accruals (KPXF_EMP_TPROVISAOFERIAS): rows per acquisition period,
// cost-centre share and line kind.
class TProvisaoFeriasMGR : public TProvisaoMGR {
public:
    static constexpr const char* kTable = "KPXF_EMP_TPROVISAOFERIAS";
    static const TTabelaProvisao& Tabela();

    TProvisaoFeriasMGR(DbContext& db, TComponent* owner, bool cad) : TProvisaoMGR(db, owner, cad, Tabela()) {}
    static std::unique_ptr<TProvisaoFeriasMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TProvisaoFeriasMGR>(db, owner, cad);
    }

    using TProvisaoMGR::DeleteApuracao;
    // The caller owns the transaction and commits it. All acquisition periods of the employee at
    // the competence go, since the delete has no period in its condition.
    static void DeleteApuracao(Transaction& transacao, int empresa, int colaborador, int competencia) {
        TProvisaoMGR::DeleteApuracao(transacao, Tabela(), empresa, colaborador, competencia);
    }
    SqlCommand GetSelect_ProvisaoFeriasRescFC(const TCodigos& empresas, const TCodigos& colaboradores,
                                              int competencia) const {
        return GetSelect_RescFC(empresas, colaboradores, competencia);
    }

    bool Select_ProvisaoFeriasParaZeramento(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
        return Select_ParaZeramento(empresas, colaboradores, competencia);
    }
    // Passes false, so no write-offs of the year are taken out. The base sums those by company and
    // employee only, and with true the same whole sum would come off the row of each acquisition
    // period.
    bool Select_SaldoInicialProvisoes(const TCodigos& empresas, const TCodigos& colaboradores, int competencia) {
        return Select_SaldoInicial(empresas, colaboradores, competencia, false);
    }

    int GetLINHAPFER() const { return FN("BDLINHAPFER").AsInteger(); }
    int GetREFPFER() const { return FN("BDREFPFER").AsInteger(); }
    bool GetRESCISAOPFER_Bool() const { return FN("BDRESCISAOPFER").AsFlag(); }
    bool GetPORTOMADORPFER_Bool() const { return FN("BDPORTOMADORPFER").AsFlag(); }
};

}  // namespace pm
