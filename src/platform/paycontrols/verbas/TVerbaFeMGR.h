#pragma once
#include <memory>
#include <vector>

#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"

namespace pm {

// Manager of the verbas of the stored vacations (KPXF_EMP_TVERBAFE), keyed by company, employee,
// acquisition start and vacation code.
class TVerbaFeMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPXF_EMP_TVERBAFE";

    TVerbaFeMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TVerbaFeMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TVerbaFeMGR>(db, owner, cad);
    }

    // The accounting entries of the stored vacation, as the accounting view keeps them: earnings,
    // deductions, then the net pay.
    std::vector<TLancamentoContabil> ConsultaContabilizacao(int codEmp, int codCol, const TDateTime_VEK& iniPerAquis,
                                                            int codFe) const;
};

}  // namespace pm
